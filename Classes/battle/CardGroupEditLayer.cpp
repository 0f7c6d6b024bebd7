// The deck editor: pages of card groups, the finish and change-captain
// buttons, the saves and their replies.
#include "battle/CardGroupEditLayer.h"

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleEnergyBar.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"

namespace {

const char* text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Shows nothing when there is no screen host.
void toast(const char* key) {
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->showMsg(text(key));
}

LadderCardGroupData* ladderGroup() { return GetGameData()->getLadderData()->getLadderCardGroup(); }

}  // namespace

CardGroupEditLayer::CardGroupEditLayer() = default;

// The finish button is built first because its width places the captain button: a width of 150
// puts that one's right edge 20 + 150 + 10 = 180 points from the window's. Without a panel both
// pointers stay null and init still succeeds.
bool CardGroupEditLayer::init() {
  if (!BattleBaseLayer::init()) return false;
  m_finishButton = addPanelButton("EditCardGroup_Finish", 20, &CardGroupEditLayer::onFinishTouched);
  float finishWidth = m_finishButton ? m_finishButton->getSize().width : 0;
  m_captainButton =
      addPanelButton("EditCardGroup_ChangeLead", 20 + finishWidth + 10, &CardGroupEditLayer::onChangeCaptainTouched);
  return true;
}

// A button on the panel whose right edge stands `right` points from the window's.
engine::ui::Button* CardGroupEditLayer::addPanelButton(const char* key, float right,
                                                       void (CardGroupEditLayer::*handler)(engine::Ref*,
                                                                                           engine::ui::TouchEventType)) {
  engine::ui::Widget* panel = getWidgetByName("panel");
  if (!panel) return nullptr;
  auto* button = engine::ui::Button::create();
  const char* picture = "UI/cardset_960/mycard_button_bg.png";
  button->loadTextures(picture, picture, picture);
  button->setName(key);
  button->setTitleFontName("Arial Black.ttf");
  button->setTitleFontSize(24);
  button->setTitleColor(UIUtil::getColorByType(3));
  UIUtil::setUIButtonBold(button, 1);
  engine::Size size = button->getSize();
  auto* label = engine::ui::LabelBMFont::create();
  label->setFntFile("UI/font/greenbtn.fnt");
  label->setText(text(key));
  // Raised a little over the plate's centre, as on the other green buttons.
  label->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 4));
  button->addChild(label);
  // The place is the window's; the panel may stand anywhere.
  float width = engine::Director::getInstance()->getWinSize().width;
  // In a window 960 wide, a button 140 wide with a right distance of 20 is centred at 960 - 20 -
  // 70 = 870, so its edge stands at 940.
  engine::Vec2 at(width - right - size.width / 2, 10 + size.height / 2);
  // The point is in this layer's space; it goes through world space into the panel's, since the
  // button is the panel's child.
  button->setPosition(panel->convertToNodeSpace(convertToWorldSpace(at)));
  button->setTouchEnabled(true);
  button->addTouchEventListener([this, handler](engine::Ref* sender, engine::ui::TouchEventType phase) {
    (this->*handler)(sender, phase);
  });
  panel->addChild(button, 10);
  return button;
}

// The ladder reply has its own handler because it also clears the ladder group's dirty mark; the
// two other replies only need counting.
void CardGroupEditLayer::addNotificationListener() {
  auto* center = engine::NotificationCenter::getInstance();
  center->addObserver(this, [this](engine::Ref* o) { onReceiveSaveLadderCardGroup(o); }, kSaveLadderRoute);
  // The editor leaves only once the server has taken every save it sent.
  center->addObserver(this, [this](engine::Ref* o) { onSaveReply(o); }, kSaveGroupRoute);
  center->addObserver(this, [this](engine::Ref* o) { onSaveReply(o); }, kSaveUsingRoute);
}

// Sets up the pages that m_index walks through. Ordinary groups take 0 to m_groupCount - 1 and the
// ladder group, if it has cards, comes after them: three groups and a ladder page give pages 0 to
// 3, with 3 the ladder.
void CardGroupEditLayer::customInitData() {
  BattleBaseLayer::customInitData();
  m_pendingSaves = 0;
  m_saveFailed = false;
  if (m_mode == kCardGroupEditNormal) {
    CardBagData* bag = GetGameData()->getCardBagData();
    m_index = bag->getUsingGroupId();
    m_groupCount = bag->getCardGroupNum();
    LadderCardGroupData* ladder = ladderGroup();
    m_ladderPage = ladder && ladder->getCards()->count() > 0 ? 1 : 0;
    UIDataSharer* sharer = UIDataSharer::getInstance();
    int last = sharer->getLastGroupIndexInDefaultEditLayer();
    // beforeChangeCaptainInDefault leaves the page number here so that the player returns to the
    // same page. It is used once and then reset to -1, which means none is stored; a number beyond
    // the pages is not used.
    if (last != -1 && last >= 0 && last < m_groupCount + m_ladderPage) {
      m_index = last;
      sharer->setLastGroupIndexInDefaultEditLayer(-1);
    }
    // A using group beyond the pages there are starts on the first.
    if (m_index < 0 || m_index >= m_groupCount + m_ladderPage) m_index = 0;
  } else {
    // The ladder defence has its own group as its single page, with no ordinary groups to turn to.
    m_ladderPage = 1;
    m_index = 0;
    m_groupCount = 0;
  }
}

void CardGroupEditLayer::customInitUI() {
  BattleBaseLayer::customInitUI();
  loadMapId(2);
  // The layout is shared with the battle screen, so the controls of a battle are hidden and also
  // disabled, or they could still take touches. Names the layout lacks are skipped.
  for (const char* name : {"forbid_bar", "bubble_panel", "countdown_bar", "menu_button", "view_button", "speed_button",
                           "auto_btn", "dropbgimg", "exit_btn", "start_button", "skill_bg", "auto_embattle_btn",
                           "friend_super"}) {
    if (engine::ui::Widget* w = getWidgetByName(name)) {
      w->setVisible(false);
      w->setEnabled(false);
      w->setTouchEnabled(false);
    }
  }
  if (m_energyBar) m_energyBar->setVisible(false);
  // The group title and its arrows stand where the finish buttons go on
  // the battle screen's layout: here they move left of them.
  constexpr float kTitleShift = 260;
  for (const char* name : {"cardset_panel", "left_button", "right_button"}) {
    engine::ui::Widget* w = getWidgetByName(name);
    if (!w) continue;
    // The arrows are the title panel's children and move with it.
    if (!m_titleShifted && w->getName() == "cardset_panel") w->setPositionX(w->getPositionX() - kTitleShift);
    // The title and arrows serve paging, so they show only in normal mode; the ladder defence has
    // one page.
    w->setVisible(m_mode == kCardGroupEditNormal);
    w->setEnabled(m_mode == kCardGroupEditNormal);
  }
  // customInitUI runs on every entry; the pieces move once.
  m_titleShifted = true;
}

void CardGroupEditLayer::onEnter() {
  BattleBaseLayer::onEnter();
  refreshCardView();
}

void CardGroupEditLayer::onExit() {
  stopAllActions();
  unscheduleAllSelectors();
  BattleBaseLayer::onExit();
}

void CardGroupEditLayer::update(float dt) { BattleBaseLayer::update(dt); }

void CardGroupEditLayer::updateCardLabels() { BattleBaseLayer::updateCardLabels(); }

// The ladder page is the one right after the ordinary groups, so its index equals their count.
bool CardGroupEditLayer::isCurLadderGroup() {
  if (m_mode == kCardGroupEditLadderDefence) return true;
  return m_mode == kCardGroupEditNormal && m_ladderPage == 1 && m_index == m_groupCount;
}

// May give null, for an unknown mode or a ladder group that does not exist.
CardGroupData* CardGroupEditLayer::getCardGroupData() {
  if (m_mode == kCardGroupEditLadderDefence) return ladderGroup();
  if (m_mode != kCardGroupEditNormal) return nullptr;
  if (isCurLadderGroup()) return ladderGroup();
  return GetGameData()->getCardBagData()->getCardGroup(m_index);
}

void CardGroupEditLayer::leftGroup() {
  if (m_index - 1 < 0) return;
  --m_index;
  refreshCardView();
}

// The last page is the group count plus the ladder page minus one: three groups and a ladder page
// stop at 3. At either end the arrows' calls do nothing.
void CardGroupEditLayer::rightGroup() {
  if (m_index + 1 > m_groupCount + m_ladderPage - 1) return;
  ++m_index;
  refreshCardView();
}

void CardGroupEditLayer::refreshCardSet() {
  // This limit holds for the ladder group in both modes; only an ordinary group takes the player's
  // own column limit.
  int limit = 4;
  if (m_mode == kCardGroupEditNormal) {
    auto* left = getWidget<engine::ui::Button>("left_button");
    auto* right = getWidget<engine::ui::Button>("right_button");
    int last = m_groupCount + m_ladderPage - 1;
    for (engine::ui::Button* arrow : {left, right}) {
      if (!arrow) continue;
      // The same bounds as in leftGroup and rightGroup, so an arrow that would do nothing is dark
      // and takes no touch.
      bool lit = arrow == left ? m_index > 0 : m_index < last;
      arrow->setTouchEnabled(lit);
      arrow->setBright(lit);
    }
    auto* title = getWidget<engine::ui::Label>("cardset_label");
    if (isCurLadderGroup()) {
      if (title) title->setText(text("Pvp_DefenseTitle"));
    } else {
      // Pages count from 0, while the title counts from 1.
      if (title) title->setText(LocalizationUtil::getInstance()->getFormattedDataByKey("Battle_CardGroup", m_index + 1));
      limit = GetGameData()->getPlayerData()->getBattleColumnLimit();
    }
  }
  showLimitArea(limit);
}

void CardGroupEditLayer::showCardDetailWhenTouchCardView(CardData* card) {
  if (!card) return;
  if (isCurLadderGroup()) {
    GameScene::getInstance()->showCardDetail(card, 5);
    return;
  }
  CardBagData* bag = GetGameData()->getCardBagData();
  // Opening a card's details from an ordinary page makes that group the using one first. The
  // ladder page returns earlier because its index is no group id.
  if (bag->getUsingGroupId() != m_index) bag->setUsingGroupId(m_index);
  GameScene::getInstance()->showCardDetail(card, 3);
}

// ---- finishing ----

int CardGroupEditLayer::nextState() const {
  return m_mode == kCardGroupEditLadderDefence ? kGameStatePvp : kGameStateCardSet;
}

// The ladder group must exist; both callers have checked it. A result of 0 or less means that
// nothing went out and no reply will come, so the save is marked as failed instead of being
// counted as pending.
bool CardGroupEditLayer::sendLadderGroup() {
  LadderCardGroupData* ladder = ladderGroup();
  if (NetManager::getInstance()->requestLadderSaveCardGroup(ladder->getCards(), ladder->getCaptainId()) <= 0) {
    m_saveFailed = true;
    return false;
  }
  ++m_pendingSaves;
  return true;
}

void CardGroupEditLayer::onFinishTouched(engine::Ref*, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // A second tap while the saves are out sends nothing more.
  if (m_pendingSaves > 0) return;
  // Each new attempt starts without the failure of the last one.
  m_saveFailed = false;
  LadderCardGroupData* ladder = ladderGroup();
  if (m_mode == kCardGroupEditLadderDefence) {
    // An unchanged defence group needs no save, so the editor leaves at once.
    if (!ladder || !ladder->getIsDirty()) {
      GameScene::getInstance()->setNextState(kGameStatePvp, 0);
      return;
    }
    if (!ladder->isAllRowHasCard()) {
      toast("PVPEveryRow");
      return;
    }
    sendLadderGroup();
    // Needed even right after sending: if the request failed, nothing is pending and the failure
    // is shown now. Otherwise this returns and the reply calls it again.
    leaveWhenSaved();
    return;
  }
  if (m_ladderPage == 1 && ladder && ladder->getIsDirty()) {
    if (!ladder->isAllRowHasCard()) {
      // Turns to the ladder page before the message, so the player sees which group has an empty
      // row. Nothing has been sent yet at this point.
      m_index = m_groupCount;
      refreshCardView();
      toast("PVPEveryRow");
      return;
    }
    sendLadderGroup();
  }
  CardBagData* bag = GetGameData()->getCardBagData();
  // Must come before the count below, because a changed using id may itself need a save. The
  // ladder page's index is never used as a group id.
  if (!isCurLadderGroup() && bag->getUsingGroupId() != m_index) bag->setUsingGroupId(m_index);
  // What the sync will send (nothing in the tutorial): the using group's id
  // and every dirty group.
  if (!GetGameData()->getTutorialData()->isInTutorial()) {
    // Counted before the sync sends them, and the count has to match what it sends: too high and
    // the editor waits for replies that do not come, too low and it leaves early. A dirty using
    // id, two dirty groups and a sent ladder group make 4.
    if (bag->getIsUsingGroupIdDirty()) ++m_pendingSaves;
    for (int id = 0; id < CardBagData::kSyncedGroupCount; ++id) {
      CardGroupData* group = bag->getCardGroup(id);
      if (group && group->getIsDirty()) ++m_pendingSaves;
    }
  }
  bag->syncCardGroups();
  leaveWhenSaved();
}

// Called after sending and after each counted reply, but decides only when no save is out. After a
// failure the editor stays open, and another tap on finish tries again.
void CardGroupEditLayer::leaveWhenSaved() {
  if (m_pendingSaves > 0) return;
  if (m_saveFailed) {
    toast("EditCardGroup_SaveFail");
    return;
  }
  GameScene::getInstance()->setNextState(nextState(), 0);
}

void CardGroupEditLayer::onSaveReply(engine::Ref* reply) {
  // A reply that arrives while no save is counted is ignored, so the count cannot go below 0.
  if (m_pendingSaves <= 0) return;
  --m_pendingSaves;
  // One failed save marks the whole attempt, even if later replies succeed.
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<engine::Dictionary*>(reply))) m_saveFailed = true;
  leaveWhenSaved();
}

void CardGroupEditLayer::onReceiveSaveLadderCardGroup(engine::Ref* reply) {
  if (m_pendingSaves <= 0) return;
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<engine::Dictionary*>(reply))) {
    // Done before the reply is counted, since counting may leave the editor. After a failure the
    // mark stays, so the next finish sends the group again.
    if (LadderCardGroupData* ladder = ladderGroup()) ladder->setIsDirty(false);
  }
  onSaveReply(reply);
}

// ---- the captain ----

void CardGroupEditLayer::beforeChangeCaptainInDefault() {
  CardBagData* bag = GetGameData()->getCardBagData();
  if (!isCurLadderGroup() && bag->getUsingGroupId() != m_index) bag->setUsingGroupId(m_index);
  // Stored for the ladder page as well; customInitData reads it on the way back.
  UIDataSharer::getInstance()->setLastGroupIndexInDefaultEditLayer(m_index);
}

void CardGroupEditLayer::onChangeCaptainTouched(engine::Ref*, engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (m_mode == kCardGroupEditLadderDefence) {
    // The second argument tells the card set screen which captain is being chosen: 8 for the
    // ladder defence, 7 for the ladder page of the normal editor and 6 for an ordinary group.
    GameScene::getInstance()->setNextState(kGameStateCardSet, 8);
    return;
  }
  // Must run before the state change, so that the using group and the page to return to are
  // already set.
  beforeChangeCaptainInDefault();
  GameScene::getInstance()->setNextState(kGameStateCardSet, isCurLadderGroup() ? 7 : 6);
}
