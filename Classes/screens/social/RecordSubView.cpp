/*
 * Builds one record row from a JSON template, fills it from a record and answers touches on the
 * captain's head and the replay button. init finds and styles the widgets, and load relies on them
 * being there, so create hands out only a view whose init succeeded. Both touch handlers read the
 * record that load retained and do nothing before the first load. A replay passes its record
 * through UIDataSharer and then asks the screen host for the battle state.
 */
#include "screens/social/RecordSubView.h"

#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ScreenHost.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/CardData.h"
#include "data/model/NormalRecordData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/social/CardHead.h"

using namespace engine;

RecordSubView* RecordSubView::create() {
  auto* view = new RecordSubView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  // A view that failed init is deleted here and never reaches autorelease, so the caller gets a
  // fully wired view or null.
  delete view;
  return nullptr;
}

RecordSubView::~RecordSubView() { safeRelease(m_record); }

bool RecordSubView::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/RecordSubView.json");
  if (!m_root) return false;
  // Placed by its lower left corner, as the rows and tiles are laid out.
  setAnchorPoint(Vec2(0, 0));
  m_headBg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "head_bg");
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  m_level = ui::Helper::requireWidgetAs<ui::Label>(m_root, "lv_label");
  m_combat = ui::Helper::requireWidgetAs<ui::Label>(m_root, "combat_label");
  m_replay = ui::Helper::requireWidgetAs<ui::Button>(m_root, "video_btn");
  // load writes to the three labels without testing them, so a template that lacks one of these
  // five widgets has to fail here.
  if (!m_headBg || !m_name || !m_level || !m_combat || !m_replay) return false;
  m_head = CardHead::attach(m_headBg);
  m_headBg->setTouchEnabled(true);
  m_headBg->addTouchEventListener(this, ui::toucheventselector(&RecordSubView::onHeadTouched));
  UIUtil::setUILabelBasicAttr(m_name, "hanti.ttf", 20, Color3B(255, 255, 255));
  UIUtil::setUILabelBasicAttr(m_level, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  UIUtil::setUILabelBasicAttr(m_combat, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  for (ui::Label* label : {m_name, m_level, m_combat}) UIUtil::setUILabelShadow(label, Size(1, -1));
  m_replay->setTouchEnabled(true);
  m_replay->addTouchEventListener(this, ui::toucheventselector(&RecordSubView::onReplayTouched));
  m_replay->setTitleText(LocalizationUtil::getInstance()->getDataByKey("Record_Replay"));
  return true;
}

void RecordSubView::load(NormalRecordData* record) {
  if (!record) return;
  // The row holds its own reference for as long as the handlers may need the record; the
  // destructor gives back the last one. A null record has already returned, leaving the old record
  // and its texts together.
  safeAssign(m_record, record);
  m_name->setText(record->getNick());
  m_level->setText(StringUtil::stringWithFormat("Lv%d", record->getLevel()));
  // The number follows the localized prefix directly, so any space between them has to come from
  // the text entry itself.
  m_combat->setText(std::string(LocalizationUtil::getInstance()->getDataByKey("PVP_RANK_PARAM")) +
                    std::to_string(record->getCombatValue()));
  // A record whose captain is missing shows no head rather than a stale one.
  CardData* captain = record->getCaptainCard();
  CardHead::show(m_headBg, m_head, captain ? captain->getType() : 0);
}

void RecordSubView::onHeadTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_record) return;
  PopUpAnimationLayer::playButtonSound();
  // A record without a captain still plays the button sound, but no card detail opens.
  if (CardData* captain = m_record->getCaptainCard()) GameScene::getInstance()->showCardDetail(captain, 0);
}

void RecordSubView::onReplayTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_record) return;
  PopUpAnimationLayer::playButtonSound();
  // The record is stored before the state change is requested, so it is in place whenever the
  // battle state begins. Without a host it stays stored and the screen does not change.
  UIDataSharer::getInstance()->setNormalRecordData(m_record);
  if (ScreenHost* host = BaseLayer::getScreenHost()) host->setNextState(kGameStateBattle, 0);
}
