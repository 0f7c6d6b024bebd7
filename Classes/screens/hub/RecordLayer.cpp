/*
 * Shows the clear records of the current map in six fixed rows. init() puts one RecordSubView into
 * each container, and refresh() later only fills and shows or hides them. Entering draws whatever
 * records are already held and may request new ones, whose arrival runs refresh() again.
 */
#include "screens/hub/RecordLayer.h"
#include "app/GameState.h"
#include "data/model/TutorialData.h"

#include "app/UIDataSharer.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/NormalMapRecordData.h"
#include "data/model/Records.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/social/RecordSubView.h"

using namespace engine;

namespace {
// The index is also the record kind passed to getRecordData(): 0 is the first pass, 1 the lowest
// combat value and 2 to 5 the recent ones. The order must stay in step with it.
const char* const kContainers[RecordLayer::kRowCount] = {
    "first_pass_container",   "lowest_combat_container", "recent_pass_container0",
    "recent_pass_container1", "recent_pass_container2",  "recent_pass_container3",
};
}  // namespace

bool RecordLayer::init() {
  if (!BaseLayer::init() || !loadLayout("RecordView")) return false;
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  auto* back = getWidget<ui::Button>("return_btn");
  if (!back) return false;
  back->addTouchEventListener(this, ui::toucheventselector(&RecordLayer::onReturnBtnTouched));
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (auto* t = getWidget<ui::Label>("first_pass")) t->setText(l->getDataByKey("Record_FirstPass"));
  if (auto* t = getWidget<ui::Label>("lowest_combat_pass")) t->setText(l->getDataByKey("Record_LowestCombat"));
  if (auto* t = getWidget<ui::Label>("recent_pass")) t->setText(l->getDataByKey("Record_Recent"));
  for (int k = 0; k < kRowCount; ++k) {
    m_containers[k] = getWidgetByName(kContainers[k]);
    m_rows[k] = RecordSubView::create();
    // A missing container or row fails the whole screen, which is why refresh() can use both
    // arrays without null checks.
    if (!m_containers[k] || !m_rows[k]) return false;
    m_containers[k]->addChild(m_rows[k]);
  }
  return true;
}

void RecordLayer::onEnter() {
  BaseLayer::onEnter();
  // Coming back from a replay skips the request, and the records already held are shown again.
  if (!UIDataSharer::getInstance()->getQuitFromNormalRecordBattle()) {
    NetManager::getInstance()->requestNormalRecords(GetGameData()->getMapData()->getCurrentMapId());
  }
  refresh();
}

void RecordLayer::onExit() { BaseLayer::onExit(); }

void RecordLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter::getInstance()->addObserver(
      this,
      [this](Ref* r) {
        if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(r))) refresh();
      },
      "gamelogic.battleHandler.records");
}

void RecordLayer::refresh() {
  // All rows are hidden first, so nothing of an earlier map stays visible when this one has no
  // records. If only kinds 0 and 2 exist, just those two rows come back.
  for (int k = 0; k < kRowCount; ++k) m_containers[k]->setVisible(false);
  Records* records = GetGameData()->getRecords();
  NormalMapRecordData* map = records ? records->getMapRecords(GetGameData()->getMapData()->getCurrentMapId()) : nullptr;
  if (!map) return;
  for (int k = 0; k < kRowCount; ++k) {
    NormalRecordData* record = map->getRecordData(k);
    if (!record) continue;
    m_containers[k]->setVisible(true);
    m_rows[k]->load(record);
  }
}

void RecordLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  removeFromParentAndCleanup(false);
}
