/*
 * Draws one ladder opponent on a tile and turns touches on it into actions. init mounts the
 * template, fails if a needed child is missing and hooks up the head and the fight button. load
 * keeps a reference to the opponent and calls refresh, which rewrites the whole tile from it. The
 * head opens a card detail directly, while the fight button goes through the user data, which the
 * owner must set to a PvpLayer.
 */
#include "screens/social/PvpEnemyView.h"

#include "app/GameScene.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/CardData.h"
#include "data/model/LadderEnemy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/social/CardHead.h"
#include "screens/social/PvpLayer.h"

using namespace engine;

PvpEnemyView* PvpEnemyView::create() {
  auto* view = new PvpEnemyView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

PvpEnemyView::~PvpEnemyView() { safeRelease(m_enemy); }

bool PvpEnemyView::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/PvpEnemyView.json");
  if (!m_root) return false;
  // Placed by its lower left corner, as the rows and tiles are laid out.
  setAnchorPoint(Vec2(0, 0));
  m_rank = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_root, "rank");
  m_level = ui::Helper::requireWidgetAs<ui::Label>(m_root, "lv");
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name");
  m_combat = ui::Helper::requireWidgetAs<ui::Label>(m_root, "combat");
  m_headBg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "headbg");
  m_fight = ui::Helper::requireWidgetAs<ui::Button>(m_root, "fight");
  if (!m_rank || !m_level || !m_name || !m_combat || !m_headBg || !m_fight) return false;
  UIUtil::setLabelBMFontColor(m_rank, UIUtil::getColorByType(kColorTypeGold));
  UIUtil::setUILabelBasicAttr(m_name, "hanti.ttf", 20, Color3B(255, 255, 255));
  UIUtil::setUILabelBasicAttr(m_combat, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  m_head = CardHead::attach(m_headBg);
  // The head's background takes the touch for the picture attached to it, so touch is switched on
  // here explicitly.
  m_headBg->setTouchEnabled(true);
  m_headBg->addTouchEventListener(this, ui::toucheventselector(&PvpEnemyView::onHeadTouched));
  m_fight->addTouchEventListener(this, ui::toucheventselector(&PvpEnemyView::onFightTouched));
  if (auto* label = ui::Helper::requireWidgetAs<ui::Label>(m_root, "fight_label")) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    label->setText(LocalizationUtil::getInstance()->getDataByKey("Pvp_Challenge"));
  }
  return true;
}

void PvpEnemyView::load(LadderEnemy* enemy) {
  // A null opponent leaves the previous one held and drawn; it does not clear the tile. The owner
  // has to disable or fade a tile that is no longer filled.
  if (!enemy) return;
  safeAssign(m_enemy, enemy);
  refresh();
}

void PvpEnemyView::refresh() {
  if (!m_enemy) return;
  m_rank->setText(std::to_string(m_enemy->getRank()));
  m_level->setText(StringUtil::stringWithFormat("Lv%d", m_enemy->getLv()));
  m_name->setText(m_enemy->getNick());
  m_combat->setText(DialogText::format("Pvp_CombatValue", m_enemy->getCombatValue()));
  CardHead::show(m_headBg, m_head, m_enemy->getCardType());
}

void PvpEnemyView::onHeadTouched(Ref*, ui::TouchEventType event) {
  // Until load has supplied an opponent, a touch on the head does nothing and plays no sound.
  if (event != ui::TOUCH_EVENT_ENDED || !m_enemy) return;
  PopUpAnimationLayer::playButtonSound();
  // The opponent carries only a card type and level, so a temporary card is built from these two
  // for the detail view.
  CardData* card = CardData::create();
  card->loadWithData(0, 0, m_enemy->getCardType(), m_enemy->getCardLv(), 0, 0, 100000);
  GameScene::getInstance()->showCardDetail(card, 0);
}

void PvpEnemyView::onFightTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // The cast is unchecked: user data of another type would be called as a PvpLayer. With none set,
  // the touch only plays the sound.
  if (auto* screen = static_cast<PvpLayer*>(getUserData())) screen->tryFightEnemy(m_enemy);
}
