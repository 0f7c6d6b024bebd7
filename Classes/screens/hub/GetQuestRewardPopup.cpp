/*
 * Shows one quest's texts and rewards and sends the player on when the go-to button is touched.
 * initWithFile finds the widgets and keeps the layout positions of the reward boxes, so load must
 * come after it and can then place the boxes from those positions. A finished touch on either
 * button ends in hideAnimation, and onPopUpDidHide then clears the popup state shared through the
 * game data. m_noRecheck carries the outcome of the touch to that last step: when it is false, the
 * game scene looks for a completed main quest.
 */
#include "screens/hub/GetQuestRewardPopup.h"

#include <string>

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/GameData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "screens/hub/QuestGoTo.h"

using namespace engine;

bool GetQuestRewardPopup::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  m_title = getWidget<ui::Label>("title_label");
  if (auto* go = getWidget<ui::Button>("button")) {
    go->addTouchEventListener(this, ui::toucheventselector(&GetQuestRewardPopup::onGotoTouched));
  }
  m_okLabel = getWidget<ui::Label>("ok_label");
  if (m_okLabel) m_okLabel->setText(loc->getDataByKey("Goto_Text"));
  if (auto* exit = getWidget<ui::Button>("exit_btn")) {
    exit->addTouchEventListener(this, ui::toucheventselector(&GetQuestRewardPopup::onButtonTouched));
  }
  m_desc = getWidget<ui::Label>("desc_label");
  m_rewardTitle = getWidget<ui::Label>("reward_title");
  if (m_rewardTitle) {
    UIUtil::setUILabelBasicAttr(m_rewardTitle, "hanti.ttf", 36, Color3B(242, 186, 41));
    UIUtil::setUILabelStroke(m_rewardTitle, Color3B(60, 30, 0), 2);
    UIUtil::setUILabelShadow(m_rewardTitle, Size(0, -2));
  }
  m_name = getWidget<ui::Label>("name");
  m_container = getWidgetByName("container");
  getWidgetByName("one_card_panel");
  getWidgetByName("multi_panel");
  // The positions are read here because refreshMultiRewardLayout moves the boxes later; reading
  // them after a load would make the shifts add up. A box missing from the layout leaves its icon
  // null, which loadRewardImg accepts.
  for (int i = 0; i < 3; ++i) {
    m_containers[i] = getWidgetByName("reward_container" + std::to_string(i));
    if (m_containers[i]) {
      m_keptPositions[i] = m_containers[i]->getPosition();
      m_icons[i] = ObjView::create();
      m_icons[i]->setPosition(Vec2(m_containers[i]->getSize().width / 2, m_containers[i]->getSize().height / 2));
      m_containers[i]->addChild(m_icons[i]);
    }
    m_nums[i] = getWidget<ui::Label>("reward_num" + std::to_string(i));
  }
  return true;
}

void GetQuestRewardPopup::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(
      this, [this](Ref* o) { onEventQuestComplete(dynamic_cast<Dictionary*>(o)); },
      "gamelogic.questHandler.questGainReward");
}

void GetQuestRewardPopup::onEnter() {
  // Set again on entering, so a false left by an earlier touch on the go-to button can't trigger a
  // recheck this time.
  m_noRecheck = true;
  PopUpAnimationLayer::onEnter();
}

void GetQuestRewardPopup::onExit() {
  if (m_container) m_container->removeAllChildrenWithCleanup(true);
  PopUpAnimationLayer::onExit();
}

void GetQuestRewardPopup::onPopUpWillShow() {
  if (isOnTopPopUpLayer() && m_touchGroup) m_touchGroup->setTouchPriority(kTopTouchPriority);
}

void GetQuestRewardPopup::setHideName(bool hide) {
  if (m_name) m_name->setVisible(!hide);
}

void GetQuestRewardPopup::loadRewardImg(ObjView* view, ui::Label* label, int objId, int count) {
  if (view) view->load(objId);
  if (label) label->setText("x" + std::to_string(count));
}

void GetQuestRewardPopup::load(QuestDat* row) {
  // The row is kept even when null: texts and boxes then stay as they were, and onGotoTouched
  // stops at its own null check.
  m_row = row;
  if (!row) return;
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  if (m_title) m_title->setText(row->getQuestName());
  if (m_desc) m_desc->setText(row->getQuestDesc());
  if (auto* one = getWidgetByName("one_card_panel")) one->setEnabled(false), one->setVisible(false);
  if (auto* multi = getWidgetByName("multi_panel")) multi->setEnabled(true), multi->setVisible(true);
  int n = 0;
  // Rewards without a positive count are skipped and the rest close up, since i walks the row and
  // n the boxes. Counts of 5, 0 and 2 fill boxes 0 and 1 and leave n at 2.
  for (int i = 0; i < 3; ++i) {
    int count = row->getRewardNumByIndex(i);
    if (count <= 0) continue;
    loadRewardImg(m_icons[n], m_nums[n], row->getRewardIdByIndex(i), count);
    ++n;
  }
  refreshMultiRewardLayout(n);
  if (m_rewardTitle) m_rewardTitle->setText(loc->getDataByKey("GainQuestReward_SubTitle"));
  if (m_okLabel) m_okLabel->setText(loc->getDataByKey("Goto_Text"));
}

void GetQuestRewardPopup::refreshMultiRewardLayout(ui::Widget* const boxes[3], const Vec2 kept[3], int n) {
  for (int i = 0; i < 3; ++i) {
    if (boxes[i]) boxes[i]->setVisible(i < n);
  }
  // One box takes the middle slot and two sit halfway between neighbouring slots: kept x values of
  // 100, 200 and 300 give 200 for one box, and 150 and 250 for two.
  if (n == 1) {
    if (boxes[0]) boxes[0]->setPosition(kept[1]);
  } else if (n == 2) {
    if (boxes[0]) boxes[0]->setPosition(Vec2((kept[0].x + kept[1].x) / 2, kept[0].y));
    if (boxes[1]) boxes[1]->setPosition(Vec2((kept[1].x + kept[2].x) / 2, kept[0].y));
  } else {
    // The positions are set back because an earlier load with one or two rewards may have moved
    // the boxes.
    for (int i = 0; i < 3; ++i) {
      if (boxes[i]) boxes[i]->setPosition(kept[i]);
    }
  }
}

void GetQuestRewardPopup::onButtonTouched(Ref*, ui::TouchEventType event) {
  // Touches during the hide animation are dropped, so a second touch can't start another closing.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  GetGameData()->setForeverHideRewardPopupState(1);
  playButtonSound();
  hideAnimation();
}

void GetQuestRewardPopup::onGotoTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  if (!m_row) return;
  // The quest may have been completed by the time of the touch. Then there is nowhere to go:
  // closing with m_noRecheck false makes onPopUpDidHide run the game scene's check instead.
  QuestData* held = GetGameData()->getQuestsData()->getQuestById(m_row->getQuestId());
  if (held && held->isComplete()) {
    m_noRecheck = false;
    hideAnimation();
    return;
  }
  NotificationCenter::getInstance()->postNotification("notify_challenge_loot_popup_close");
  hideAnimation();
  gotoNextLayer();
  m_noRecheck = true;
}

void GetQuestRewardPopup::gotoNextLayer() {
  // The target comes from the current main quest, not from m_row. The guide is started before the
  // target is tested, so it also starts when the quest leads nowhere or to the state already
  // shown.
  QuestData* main = GetGameData()->getQuestsData()->getCurMainQuest();
  if (!main) return;
  int target = QuestGoTo::dialogTarget(GetQuestConfig()->getDatById(main->getQuestId()));
  checkFreewillTutorial();
  if (target == kGameStateNone) return;
  GameScene* scene = GameScene::getInstance();
  if (target == scene->m_currentState) return;
  scene->setNextState(target, 0);
  NotificationCenter::getInstance()->postNotification("notify.gotoNext.goto");
}

void GetQuestRewardPopup::checkFreewillTutorial() {
  QuestData* main = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = GetGameData()->getFwTutorialData();
  if (!main || !guide || main->getQuestState() > kQuestStateComplete) return;
  int id = main->getQuestId();
  // Ids 1000 to 1006 map to tutorials 1 to 7, so quest 1003 starts tutorial 4. The later ids also
  // name the sub-tutorial to begin with, and other ids start nothing.
  if (id >= 1000 && id <= 1006) {
    guide->startTutorial(id - 999);
  } else if (id == 1020) {
    guide->startTutorial(8), guide->starSubTutorial(14);
  } else if (id == 1021) {
    guide->startTutorial(9), guide->starSubTutorial(20);
  } else if (id == 1027) {
    guide->startTutorial(10), guide->starSubTutorial(26);
  }
}

void GetQuestRewardPopup::onPopUpDidHide() {
  removeSelf();
  // The shared state is cleared before the recheck, so a dialog opened by that check doesn't have
  // its own marks wiped afterwards.
  GameData* data = GetGameData();
  data->setLastQuestRewardID(0);
  data->setInQuestGetRewardPopupView(false);
  if (!m_noRecheck) GameScene::getInstance()->checkIfHasCompleteMainQuest();
}

void GetQuestRewardPopup::onEventQuestComplete(Dictionary* reply) {
  // A reply without a "response" dictionary leaves the dialog open.
  if (reply && dynamic_cast<Dictionary*>(reply->objectForKey(std::string("response"))) && !isHiding()) hideAnimation();
}
