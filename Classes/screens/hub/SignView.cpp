/*
 * Builds a sign-in tile from a layout template, fills it from a table row, and reacts to touches
 * and to signing. create() runs init(), which looks up the widgets once; load() then stores the
 * row that the touch handler and the reward display read, and without a row both do nothing.
 * playAnimation() starts the check stamp and shows the reward straight away. The signed mask
 * follows later, when the stamp reports its end to actionOnAnimationEnd().
 */
#include "screens/hub/SignView.h"

#include <map>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/util/StringUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/SignInDat.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/VipData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/hub/ChallengeLootPopUp.h"

using namespace engine;
using zr::animation::ZRCharaInst;

namespace {
// Without VIP data the level counts as 0, so callers need no null check of their own.
int vipLevel() {
  VipData* vip = GetGameData()->getVipData();
  return vip ? vip->getVipLv() : 0;
}
}  // namespace

// Returns null if init() fails. A successful tile is autoreleased, so the caller must add it to a
// parent or retain it to keep it.
SignView* SignView::create() {
  auto* view = new SignView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool SignView::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf(kLayoutFile);
  if (!model) return false;
  // The template is cloned so that this tile's texts and visibility stay its own.
  ui::Widget* root = model->clone();
  root->setPosition(Vec2());
  // The root takes no touches itself; the background widget below is the one that listens.
  root->setTouchEnabled(false);
  addChild(root);
  setAnchorPoint(Vec2());
  setSize(root->getSize());
  m_bg = ui::Helper::requireWidget(root, "bg");
  if (m_bg) {
    m_bg->setTouchEnabled(true);
    m_bg->addTouchEventListener(this, ui::toucheventselector(&SignView::onBgTouched));
    m_icon = ObjView::create();
    m_icon->setScale(kIconScale);
    m_icon->setPosition(Vec2(m_bg->getSize().width / 2, m_bg->getSize().height / 2));
    m_bg->addChild(m_icon);
  }
  m_mask = ui::Helper::requireWidget(root, "mask");
  m_selected = ui::Helper::requireWidget(root, "selected");
  m_num = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "num"));
  m_double = ui::Helper::requireWidget(root, "doubleimg");
  m_doubleValue = dynamic_cast<ui::ImageView*>(ui::Helper::requireWidget(root, "doublevalueimg"));
  // The mask's size, when there is a mask, replaces the root's size set above, and playAnimation()
  // centres the stamp by it.
  if (m_mask) setSize(m_mask->getSize());
  return true;
}

// A null row detaches the tile from its data but leaves the old picture and count showing. The
// signed state is not touched here, so it has to be set separately through setIsSigned().
void SignView::load(SignInDat* row) {
  m_row = row;
  if (!row) return;
  if (m_icon) m_icon->load(row->getObjId());
  if (m_num) m_num->setText(StringUtil::stringWithFormat("x%d", row->getCount()));
  if (!m_double) return;
  m_double->setVisible(row->getDoubleVip() != 0);
  if (row->getDoubleVip() != 0 && m_doubleValue) {
    // The texture is picked by the VIP level in the row: level 3 loads
    // "UI/reward_960/vip3double.png".
    m_doubleValue->loadTexture(StringUtil::stringWithFormat("UI/reward_960/vip%ddouble.png", row->getDoubleVip()));
  }
}

void SignView::setIsSigned(bool isSigned) {
  if (m_mask) m_mask->setVisible(isSigned);
  if (m_selected) m_selected->setVisible(isSigned);
}

// The mask's visibility is the record of the signed state; there is no separate flag, and without
// a mask the answer is false.
bool SignView::isSigned() const { return m_mask && m_mask->isVisible(); }

void SignView::onBgTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_row) return;
  int id = m_row->getObjId();
  GameScene* scene = GameScene::getInstance();
  if (ResourceHelper::isCard(id)) {
    // A card object is made just for the detail display, from the row's id and fixed values, not
    // from a card the player holds.
    CardData* card = CardData::create();
    card->loadWithData(0, 0, id, 1, 1, 1, 100000);
    scene->showCardDetail(card, 0);
  } else if (ResourceHelper::isItem(id)) {
    scene->showItemDetail(id, kItemPopUpPlain, -1, 0);
  }
  // Currencies have no detail.
}

void SignView::playAnimation() {
  ZRCharaInst* check = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kCheckFile, nullptr);
  if (check) {
    check->setPosition(Vec2(getSize().width / 2, getSize().height / 2));
    addChild(check, 10);
    // Set before playing starts, so that the end of the animation reaches actionOnAnimationEnd(),
    // which marks the tile.
    check->setDelegate(this);
    check->playAniByName(kCheckAnimation, false);
  } else {
    setIsSigned(true);  // without the stamp's file the tile is marked at once
  }
  showReward();
}

void SignView::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst* instance) {
  if (instance) {
    instance->setDelegate(nullptr);
    // Removal drops the parent's reference while the instance is still reporting to us; the retain
    // with autorelease keeps it alive until the pool is drained.
    instance->retain();
    instance->autorelease();
    instance->removeFromParentAndCleanup(true);
  }
  setIsSigned(true);
}

void SignView::showReward() {
  if (!m_row) return;
  int id = m_row->getObjId();
  // The count already takes the VIP level into account, so it goes into the dialog unchanged.
  int count = m_row->getRealNum(vipLevel());
  GameScene* scene = GameScene::getInstance();
  CardInfoDat* card = ResourceHelper::isCard(id) ? GetCardInfoConfig()->getDatByID(id) : nullptr;
  // A card of more than three stars is the gained-card dialog's alone
  // (that dialog is not built yet), never the reward dialog's.
  if (card && card->needShowInPopUpWhenGain()) return;
  auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot));
  if (!loot) return;
  loot->showInParent(scene->getTopPopUpLayer(), 0);
  loot->loadReward({{id, count}});
  loot->setVipPlay(m_row->isVipAvailable(vipLevel()));
}
