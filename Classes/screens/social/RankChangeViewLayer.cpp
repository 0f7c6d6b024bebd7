/*
 * Shows the player and a passed friend on two panels that move in opposite directions, then lights
 * up the player's panel with a badge, a glow and a turning light. The resting heights are read
 * once at init, and entering the screen puts the panels back on them. Loading a friend fills both
 * sides and starts the movement at once. It therefore has to come after onEnter, which would stop
 * the actions and hide the effects. The end of the player's rise triggers the final effects.
 */
#include "screens/social/RankChangeViewLayer.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/PYLKManager.h"

using namespace engine;

namespace {
constexpr const char* kAnimationFile = "animation/ui_main.chr";
// Lets onRiseEnded stop the light's spin alone, without touching other actions on that panel.
constexpr int kSpinTag = 7302;

// A listener that does nothing, on a widget with touch enabled, makes the widget take the touch
// instead of leaving it to what lies beneath. Null is accepted, so a layout without the widget
// still loads.
void swallowTouches(ui::Widget* w) {
  if (!w) return;
  w->setTouchEnabled(true);
  w->addTouchEventListener([](Ref*, ui::TouchEventType) {});
}
}  // namespace

RankChangeViewLayer::~RankChangeViewLayer() { safeRelease(m_friend); }

// Finds one side's widgets by prefix: "my" gives "my_head_img", "my_name_text" and so on. It
// returns false if one is missing, since loadData uses all five unchecked. The rank gets no stroke
// here because init gives each side its own colour and width.
bool RankChangeViewLayer::bindSide(Side& side, const char* prefix) {
  std::string p(prefix);
  side.head = getWidget<ui::ImageView>(p + "_head_img");
  side.name = getWidget<ui::Label>(p + "_name_text");
  side.level = getWidget<ui::Label>(p + "_level_text");
  side.combat = getWidget<ui::Label>(p + "_combat_val_text");
  side.rank = getWidget<ui::Label>(p + "_rank_text");
  if (!side.head || !side.name || !side.level || !side.combat || !side.rank) return false;
  UIUtil::setUILabelBasicAttr(side.name, "hanti.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelStroke(side.name, Color3B(1, 1, 1), 2);
  UIUtil::setUILabelBasicAttr(side.level, "Arial Black.ttf", 24, Color3B(255, 255, 255));
  UIUtil::setUILabelStroke(side.level, Color3B(0, 0, 0), 2);
  UIUtil::setUILabelBasicAttr(side.combat, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeGold));
  UIUtil::setUILabelStroke(side.combat, Color3B(0, 0, 0), 2);
  UIUtil::setUILabelBasicAttr(side.rank, "comic sans ms.ttf", 48, Color3B(255, 255, 255));
  return true;
}

bool RankChangeViewLayer::init() {
  if (!BaseLayer::init() || !loadLayout("RankChangeView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  swallowTouches(getWidgetByName("panel"));
  swallowTouches(getWidgetByName("bg_img"));
  m_myPanel = getWidgetByName("my_view_panel");
  m_friendPanel = getWidgetByName("friend_view_panel");
  m_lightPanel = getWidgetByName("my_view_light_panel");
  m_rankUp = getWidget<ui::ImageView>("rankup_img");
  auto* next = getWidget<ui::Button>("next_btn");
  auto* share = getWidget<ui::Button>("share_btn");
  // These are required because later methods use them without a test; the two button captions
  // below are optional.
  if (!m_myPanel || !m_friendPanel || !m_lightPanel || !m_rankUp || !next || !share) return false;
  if (!bindSide(m_mine, "my") || !bindSide(m_theirs, "friend")) return false;
  UIUtil::setUILabelStroke(m_mine.rank, Color3B(73, 101, 0), 5);
  UIUtil::setUILabelStroke(m_theirs.rank, Color3B(109, 58, 0), 4);
  next->addTouchEventListener(this, ui::toucheventselector(&RankChangeViewLayer::onNextTouched));
  share->addTouchEventListener(this, ui::toucheventselector(&RankChangeViewLayer::onShareTouched));
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (auto* t = getWidget<ui::Label>("share_text")) t->setText(l->getDataByKey("Share_Txt"));
  if (auto* t = getWidget<ui::Label>("next_text")) t->setText(l->getDataByKey("NEXTTIME"));
  m_rankUp->setVisible(false);
  // Must be read before anything moves: onEnter and onRiseEnded reckon from these heights, not
  // from where the panels happen to stand.
  m_myY = m_myPanel->getPosition().y;
  m_friendY = m_friendPanel->getPosition().y;
  m_lightY = m_lightPanel->getPosition().y;

  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  // The glow is a child of the player's panel at z -1, so it rises with the panel and is drawn
  // behind its contents. It is already playing but stays hidden until onRiseEnded. Without it the
  // screen still works, as each use tests for null.
  m_loopAni = manager->createInstanceOfId(kAnimationFile, nullptr);
  if (m_loopAni) {
    const Size& s = m_myPanel->getContentSize();
    m_loopAni->setPosition(Vec2(s.width / 2, s.height / 2));
    m_loopAni->setVisible(false);
    m_myPanel->addChild(m_loopAni, -1);
    m_loopAni->playAniByName("ui_rankup_b", true);
  }
  // The shine hangs on the label's inner renderer, whose size follows the text; loadData centres
  // it there once the name is known.
  if (Node* renderer = m_mine.name->getVirtualRenderer()) {
    m_nameShine = manager->createInstanceOfId(kAnimationFile, nullptr);
    if (m_nameShine) {
      renderer->addChild(m_nameShine);
      m_nameShine->playAniByName("ui_rankup_a", false);
    }
  }
  return true;
}

// Makes the layer ready to be shown again. The actions are stopped before the heights are
// restored, or a move under way would carry the panels off again. Stopping the player's panel also
// cancels a pending call to onRiseEnded.
void RankChangeViewLayer::onEnter() {
  BaseLayer::onEnter();
  m_myPanel->stopAllActions();
  m_friendPanel->stopAllActions();
  m_lightPanel->stopAllActions();
  m_myPanel->setPosition(Vec2(m_myPanel->getPosition().x, m_myY));
  m_friendPanel->setPosition(Vec2(m_friendPanel->getPosition().x, m_friendY));
  m_lightPanel->setPosition(Vec2(m_lightPanel->getPosition().x, m_lightY));
  m_rankUp->setVisible(false);
  m_lightPanel->setVisible(false);
  if (m_loopAni) m_loopAni->setVisible(false);
}

// A null friend changes nothing and starts no animation. If the player's own record is missing,
// his side keeps its earlier contents, while the friend's side is filled and the panels move all
// the same.
void RankChangeViewLayer::loadData(FriendData* friendData) {
  if (!friendData) return;
  safeAssign(m_friend, friendData);
  PYLKManager* sdk = PYLKManager::getInstance();
  GameData* data = GetGameData();
  if (FriendMineData* mine = data->getFriendsData()->getFriendMineData()) {
    m_mine.name->setText(sdk->getPersonInfo(mine->getOpenId()).nickName);
    // The shine runs over the middle of the name, whatever its length.
    if (m_nameShine) {
      // Measured after setText, since the parent's size depends on the new name.
      const Size& s = m_nameShine->getParent()->getContentSize();
      m_nameShine->setPosition(Vec2(s.width / 2, s.height / 2));
    }
    m_mine.head->loadTexture(sdk->getIconPath(mine->getOpenId()));
    m_mine.level->setText(StringUtil::stringWithFormat("Lv %d", mine->getLevel()));
    // Combat value and rank come from the user data, while name, head and level come from the
    // player's entry in the friends data.
    m_mine.combat->setText(std::to_string(data->getUserData()->getHighestCombatVal()));
    m_mine.rank->setText(std::to_string(data->getUserData()->getCurrentRank()));
  }
  m_theirs.name->setText(sdk->getPersonInfo(friendData->getOpenId()).nickName);
  m_theirs.head->loadTexture(sdk->getIconPath(friendData->getOpenId()));
  m_theirs.level->setText(StringUtil::stringWithFormat("Lv %d", friendData->getLevel()));
  m_theirs.combat->setText(std::to_string(friendData->getHighestCombatValue()));
  m_theirs.rank->setText(std::to_string(friendData->getCloseFriendRank()));
  playAnimation();
}

// The moves are relative, so each call adds to where the panels stand; that is why onEnter resets
// them first. With panels at 100 and 300, they wait 0.2 seconds and then take one second to reach
// 150 and 250. Only the player's sequence carries the callback, so onRiseEnded runs once per call,
// after about 1.2 seconds.
void RankChangeViewLayer::playAnimation() {
  m_myPanel->runAction(Sequence::create({DelayTime::create(0.2f), MoveBy::create(1, Vec2(0, kRise)),
                                         CallFunc::create([this] { onRiseEnded(); })}));
  m_friendPanel->runAction(Sequence::create({DelayTime::create(0.2f), MoveBy::create(1, Vec2(0, -kRise))}));
}

// The light doesn't travel with the panel: it stays hidden during the rise and is then set
// straight to its resting height plus 50. Because this counts from m_lightY, a second run doesn't
// lift it further.
void RankChangeViewLayer::onRiseEnded() {
  m_lightPanel->setPosition(Vec2(m_lightPanel->getPosition().x, m_lightY + kRise));
  m_lightPanel->setVisible(true);
  m_rankUp->setVisible(true);
  m_rankUp->setScale(0.2f);
  m_rankUp->runAction(EaseBounceInOut::create(ScaleTo::create(0.2f, 1)));
  if (m_loopAni) m_loopAni->setVisible(true);
  // An older spin is stopped first, or the two would add up and turn the light faster. One spin
  // makes a full turn in 6 seconds, 60 degrees a second.
  m_lightPanel->stopActionByTag(kSpinTag);
  Action* spin = RepeatForever::create(RotateBy::create(6, 360));
  spin->setTag(kSpinTag);
  m_lightPanel->runAction(spin);
}

void RankChangeViewLayer::onNextTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // False means no cleanup, so the actions are not removed with the layer; onEnter stops those of
  // the three panels if it is shown again.
  removeFromParentAndCleanup(false);
}

void RankChangeViewLayer::onShareTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // Sharing leaves this layer open; only the next button removes it.
  GameScene::getInstance()->showShareView();
}
