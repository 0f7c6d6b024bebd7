/*
 * One record row, built by cloning a layout template and filled through load(). The loaded record
 * is kept so that a tap on the replay button can pass it on through UIDataSharer and switch to the
 * battle state.
 */
#include "screens/hub/RecordSubView.h"

#include "app/BaseLayer.h"
#include "app/GameState.h"
#include "app/ScreenHost.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/NormalRecordData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"

using namespace engine;

// Returns an autoreleased view, so the caller must add it to a parent or retain it; a failed
// init() gives null.
RecordSubView* RecordSubView::create() {
  auto* view = new RecordSubView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool RecordSubView::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf("UI/RecordSubView.json");
  if (!model) return false;
  // The template is cloned because each row needs its own widgets and texts.
  m_root = model->clone();
  if (!m_root) return false;
  m_root->setPosition(Vec2(0, 0));
  addChild(m_root);
  setAnchorPoint(engine::Vec2(0, 0));
  setSize(m_root->getSize());
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  m_level = ui::Helper::requireWidgetAs<ui::Label>(m_root, "level_label");
  m_combat = ui::Helper::requireWidgetAs<ui::Label>(m_root, "combat_label");
  m_replay = ui::Helper::requireWidgetAs<ui::Button>(m_root, "replay_btn");
  if (m_replay) {
    m_replay->addTouchEventListener(this, ui::toucheventselector(&RecordSubView::onReplayTouched));
    m_replay->setTitleText(LocalizationUtil::getInstance()->getDataByKey("Record_Replay"));
  }
  return true;
}

// The pointer is stored without taking a reference, so the record must outlive its use here.
// Loading null disables the replay but leaves the old texts.
void RecordSubView::load(NormalRecordData* record) {
  m_record = record;
  if (!record) return;
  if (m_name) m_name->setText(record->getNick());
  if (m_level) m_level->setText(StringUtil::stringWithFormat("Lv%d", record->getLevel()));
  if (m_combat) m_combat->setText(StringUtil::stringWithFormat("%d", record->getCombatValue()));
}

void RecordSubView::onReplayTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_record) return;
  PopUpAnimationLayer::playButtonSound();
  // Has to be set before the state switch, so the battle can find the record to replay.
  UIDataSharer::getInstance()->setNormalRecordData(m_record);
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->setNextState(kGameStateBattle, 0);
}
