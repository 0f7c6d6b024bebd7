/*
 * Runs a menu of three entries, of which the first two lead to the upgrade and evolution states
 * and the third is greyed out. init fills and wires the entries, whose tags tell onEntryTouched
 * which one was tapped. checkTutorial runs on entering and on each next-step notification, and
 * matches the hint to the current tutorial step. The touch handlers advance the tutorial when the
 * tapped widget is the one it points at, then switch the game state.
 */
#include "screens/cards/StrengthenLayer.h"

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {
const char* loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

bool StrengthenLayer::init() {
  if (!BaseLayer::init() || !loadLayout("StrengthenView")) return false;
  const char* titles[kEntries] = {"Upgrade_Title", "Main_Evo", ""};
  const char* subs[kEntries] = {"Upgrade_Sub_Title", "Evolution_Sub_Title", "Talent_Sub_Title"};
  const char* descs[kEntries] = {"Upgrade_Sub_Des", "Evolution_Sub_Des", "Talent_Sub_Des"};
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    auto* title = getWidget<ui::Label>("strengthen_title_label_" + n);
    auto* sub = getWidget<ui::Label>("strengthen_sub_label_" + n);
    auto* desc = getWidget<ui::Label>("strengthen_des_label_" + n);
    m_entries[i] = getWidgetByName("bg_img_" + n);
    // These widgets are required: if one is missing, init fails before its row is styled or wired.
    if (!title || !sub || !desc || !m_entries[i]) return false;
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 30, Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(title, Size(1.5f, -1.5f));
    UIUtil::setUILabelBasicAttr(desc, "Arial Black.ttf", 20, UIUtil::getColorByType(12));
    UIUtil::setUILabelShadow(desc, Size(1.5f, -1.5f));
    title->setText(loc(titles[i]));
    sub->setText(loc(subs[i]));
    desc->setText(loc(descs[i]));
    // The tag is the entry's index, which onEntryTouched reads back. Entries 0 and 1 accept
    // touches; 2 gets the same listener but stays untouchable.
    m_entries[i]->setTag(i);
    m_entries[i]->setTouchEnabled(i < 2);
    if (auto* b = dynamic_cast<ui::Button*>(m_entries[i])) b->setPressedActionEnabled(false);
    m_entries[i]->addTouchEventListener(this, ui::toucheventselector(&StrengthenLayer::onEntryTouched));
  }
  // The talent entry has no screen.
  for (ui::Widget* w : {getWidgetByName("strengthen_title_label_2"), getWidgetByName("strengthen_sub_label_2"),
                        getWidgetByName("strengthen_des_label_2")}) {
    if (w) w->setVisible(false);
  }
  m_entries[2]->setBright(false);
  if (ui::Widget* flag = getWidgetByName("flag_img_2")) flag->setBright(false);
  // The typed lookups yield null when the widget is not an ImageView, in which case the greyscale
  // is skipped and setBright alone dims it.
  if (auto* flag = getWidget<ui::ImageView>("flag_img_2")) UIUtil::setUIImageViewGrayscaleEnable(flag, true);
  if (auto* bg = getWidget<ui::ImageView>("bg_img_2")) UIUtil::setUIImageViewGrayscaleEnable(bg, true);
  ui::Widget* exit = getWidgetByName("exit_btn");
  if (!exit) return false;
  exit->addTouchEventListener(this, ui::toucheventselector(&StrengthenLayer::onExitTouched));
  return true;
}

void StrengthenLayer::onEnter() {
  BaseLayer::onEnter();
  checkTutorial();
}

void StrengthenLayer::onExit() { BaseLayer::onExit(); }

void StrengthenLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter::getInstance()->addObserver(this, [this](Ref*) { checkTutorial(); },
                                                 HubTutorial::kNextStepNotification);
}

// Picks one hint for the step and substep and turns the tutorial display off for any other pair.
// It needs the entries found in init, as the arrows point at them.
void StrengthenLayer::checkTutorial() {
  const int step = HubTutorial::step(), sub = HubTutorial::subStep();
  if (step == 2 && sub == 22) {
    HubTutorial::arrow(m_entries[0], HubTutorial::kPointerClick);
  } else if (step == 3 && sub == 31) {
    HubTutorial::text("NewPlayer_Dialogue11");
  } else if (step == 3 && (sub == 32 || sub == 33)) {
    HubTutorial::arrow(m_entries[1], HubTutorial::kPointerClick);
    // Substep 32 is moved to 33 as soon as the arrow shows, because onEntryTouched advances on 33
    // only. Coming back at 33 shows the same arrow again.
    HubTutorial::setSubStep(33);
  } else if (step == 4 && sub == 41) {
    HubTutorial::arrow(getWidgetByName("exit_btn"), HubTutorial::kPointerClick02);
  } else {
    HubTutorial::deactivate();
  }
}

void StrengthenLayer::onEntryTouched(Ref* sender, ui::TouchEventType event) {
  auto* entry = dynamic_cast<ui::Widget*>(sender);
  if (event != ui::TOUCH_EVENT_ENDED || !entry) return;
  PopUpAnimationLayer::playButtonSound();
  const int i = entry->getTag();
  // The substep is read once, before moveOn can change it. Entry 0 advances at 22 and entry 1 at
  // 33; a tap at any other substep just opens the screen.
  const int sub = HubTutorial::subStep();
  if ((i == 0 && sub == 22) || (i == 1 && sub == 33)) HubTutorial::moveOn();
  if (i == 0) GameScene::getInstance()->setNextState(kGameStateUpgrade, 0);
  else if (i == 1) GameScene::getInstance()->setNextState(kGameStateEvolution, 0);
}

void StrengthenLayer::onExitTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // Matches the arrow that checkTutorial puts on the exit button at substep 41; at other substeps
  // leaving does not touch the tutorial.
  if (HubTutorial::subStep() == 41) HubTutorial::moveOn();
  GameScene::getInstance()->setNextState(kGameStateTown, 0);
}
