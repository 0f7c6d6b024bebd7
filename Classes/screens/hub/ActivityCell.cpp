/*
 * Builds one reusable row of the activity list and fills it from an activity and its config row.
 * init looks up the template's widgets and remembers the places that later loads restore.
 * loadActivityData then sets the pictures and texts, stores the open state in m_open and calls
 * refresh, which picks between time left, time to opening and a reason for being closed.
 * updateCell is the cheap repeated step: it rewrites the time text and runs refresh again when the
 * open state flips. The cell holds a reference to its activity until another replaces it or the
 * cell is destroyed.
 */
#include "screens/hub/ActivityCell.h"

#include <string>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/ActivityConfig.h"
#include "data/config/ActivityDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/ActivityData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/CellTouch.h"

using namespace engine;

namespace {

constexpr const char* kBorderNormal = "UI/activity_960/activitypic-kuang1.png";
constexpr const char* kBorderReward = "UI/activity_960/activitypic-kuang.png";
const Color3B kRemainColour(123, 213, 43);
const Color3B kStartColour(255, 216, 0);

void show(ui::Widget* w, bool on) {
  if (w) w->setVisible(on);
}

}  // namespace

ActivityCell* ActivityCell::create() {
  auto* cell = new ActivityCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  // autorelease has not been called on this path, so the cell is deleted directly.
  delete cell;
  return nullptr;
}

ActivityCell::~ActivityCell() {
  if (m_activity) m_activity->release();
}

bool ActivityCell::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/ActivityCell.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  setSize(getRootViewSize());
  using ui::Helper;
  m_bg = Helper::requireWidgetAs<ui::ImageView>(m_root, "cell_bg_image");
  if (auto* shadow = Helper::requireWidget(m_root, "act_shadow")) {
    m_picture = new MaskSprite;
    if (!m_picture->initWithFileAndMask("UI/activity_960/act00.png", "UI/activity_960/activitypic-mask.png")) {
      // The picture has no parent yet and is freed by hand. create then deletes the whole cell,
      // and the destructor does not touch m_picture.
      delete m_picture;
      return false;
    }
    m_picture->autorelease();
    m_picture->setAnchorPoint(Vec2(0, 0));
    m_picture->setPosition(Vec2(0, 8));
    shadow->addChild(m_picture);
  }
  m_border = Helper::requireWidgetAs<ui::ImageView>(m_root, "act_border");
  const char* ropes[4] = {"left_rope", "right_rope", "left_down_rope", "right_down_rope"};
  for (int i = 0; i < 4; ++i) m_ropes[i] = Helper::requireWidgetAs<ui::ImageView>(m_root, ropes[i]);
  m_soon = Helper::requireWidget(m_root, "soon_img");
  show(m_soon, false);
  m_name = Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  if (m_name) {
    m_name->setVisible(false);
    // Position and size as the template has them; loadActivityData puts them back before each new
    // name is set.
    m_namePos = m_name->getPosition();
    m_nameSize = m_name->getSize();
  }
  m_nameImg = Helper::requireWidgetAs<ui::ImageView>(m_root, "name_img");
  m_detail = Helper::requireWidgetAs<ui::Label>(m_root, "detail_label");
  m_timerValue = Helper::requireWidgetAs<ui::Label>(m_root, "timer_value");
  m_timerTitle = Helper::requireWidgetAs<ui::Label>(m_root, "timer_title");
  for (ui::Label* l : {m_timerValue, m_timerTitle}) {
    if (!l) continue;
    l->setFontName("Arial Black.ttf");
    l->setFontSize(22);
  }
  if (m_timerTitle) {
    // The reason label is made in code and sits exactly where the timer title is. refresh
    // therefore hides one wherever it shows the other, or the two texts would overlap.
    m_reason = ui::Label::create();
    m_reason->setFontName("Arial Black.ttf");
    m_reason->setFontSize(20);
    m_reason->setPosition(m_timerTitle->getPosition());
    UIUtil::setUILabelStroke(m_reason, Color3B(0, 0, 0), 0.5f);
    m_timerTitle->getParent()->addChild(m_reason);
  }
  m_info = Helper::requireWidget(m_root, "info_img");
  m_special = Helper::requireWidget(m_root, "special_img");
  if (auto* special = Helper::requireWidgetAs<ui::Label>(m_root, "special_label")) {
    special->setFontName("hanti.ttf");
    special->setFontSize(26);
    special->setText(LocalizationUtil::getInstance()->getDataByKey("ACTIVITY_TRAIN_DESC"));
  }
  m_new = Helper::requireWidget(m_root, "text_new_img");
  // The resting height of the mark. loadActivityData returns to it before starting the action
  // again, so an action stopped midway cannot leave the mark displaced.
  if (m_new) m_newY = m_new->getPositionY();
  return true;
}

void ActivityCell::setActivityData(ActivityData* activity) {
  // Retain comes before release: when the same activity is set again, releasing first could drop
  // its last reference.
  if (activity) activity->retain();
  if (m_activity) m_activity->release();
  m_activity = activity;
}

void ActivityCell::loadActivityData(ActivityData* activity) {
  if (m_new) {
    m_new->stopAllActions();
    m_new->setPositionY(m_newY);
    m_new->runAction(UIUtil::getRedPointNoticeAction());
  }
  // Must come before hasRuned below, which reads m_activity. With a null activity the load ends
  // here and the other widgets keep their earlier look.
  setActivityData(activity);
  if (!activity) return;
  show(m_new, !hasRuned());
  if (m_name) {
    m_name->setPosition(m_namePos);
    m_name->setSize(m_nameSize);
  }
  // Id -1 marks the placeholder that ActivityLayer::refresh appends. It has no texts or timer of
  // its own, so the load returns before the config lookup.
  if (activity->getActId() == -1) {
    show(m_soon, true);
    // A reused cell keeps the name of the activity it showed before.
    for (ui::Widget* w : {static_cast<ui::Widget*>(m_name), static_cast<ui::Widget*>(m_nameImg),
                          static_cast<ui::Widget*>(m_detail),
                          static_cast<ui::Widget*>(m_timerValue), static_cast<ui::Widget*>(m_timerTitle),
                          static_cast<ui::Widget*>(m_reason), m_special, m_info}) {
      show(w, false);
    }
    if (m_picture) m_picture->loadTextureFile("UI/activity_960/act00.png");
    if (m_border) m_border->loadTexture(kBorderNormal);
    m_open = false;
    UIUtil::setUIImageViewDarkEnable(m_bg, true);
    return;
  }
  ActivityDat* row = GetActivityConfig()->getDatById(activity->getActId());
  show(m_soon, false);
  show(m_nameImg, true);
  if (row) {
    if (m_name) m_name->setText(row->getActivityName());
    show(m_name, true);
    if (m_detail) {
      m_detail->setText(row->getActivityDesc().empty() ? " " : row->getActivityDesc());
      m_detail->setVisible(true);
    }
    if (m_picture) m_picture->loadTextureFile(("UI/activity_960/" + row->getActivityImg() + ".png").c_str());
    if (m_nameImg) m_nameImg->loadTexture("UI/activity_960/text_" + row->getActivityImg() + ".png");
    // Entrance 2 rows get the info mark and the normal border; rows of another entrance get the
    // reward border and no mark.
    bool list = row->getEntrance() == 2;
    show(m_info, list);
    if (m_border) m_border->loadTexture(list ? kBorderNormal : kBorderReward);
  }
  show(m_special, activity->getActId() == 1);
  // refresh reads m_open and does not ask the activity itself, so the state has to be stored
  // first.
  m_open = activity->isActivityOpen();
  refresh();
}

void ActivityCell::refresh() {
  if (!m_activity) return;
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  auto timers = [this](bool on) {
    show(m_timerValue, on);
    show(m_timerTitle, on);
  };
  if (m_open) {
    show(m_reason, false);
    // An activity that is always open has no end to count down to, so both timer labels go.
    if (m_activity->isAlwaysOpen() || m_activity->shouldHideInfo()) {
      timers(false);
    } else {
      timers(true);
      if (m_timerValue) m_timerValue->setText(m_activity->getTimerText());
      if (m_timerTitle) {
        m_timerTitle->setText(loc->getDataByKey("Act_TimeRemain"));
        UIUtil::setUILabelColor(m_timerTitle, kRemainColour);
      }
    }
    UIUtil::setUIImageViewDarkEnable(m_bg, false);
    return;
  }
  UIUtil::setUIImageViewDarkEnable(m_bg, true);
  if (m_activity->shouldHideInfo()) {
    timers(false);
    return;
  }
  ActivityDat* row = GetActivityConfig()->getDatById(m_activity->getActId());
  if (!row) return;
  // The reasons are tried in order: player level, then opening time, then a map still to be
  // cleared. With an opening level of 30 and a player at 20, the text names 30 even if the
  // activity also waits for its time.
  if (GetGameData()->getPlayerData()->getLevel() < row->getOpenLv()) {
    timers(false);
    show(m_reason, true);
    if (m_reason) m_reason->setText(DialogText::format("ActNotOpen_Lv", row->getOpenLv()));
  } else if (row->getOpenType() != 0) {
    show(m_reason, false);
    timers(true);
    if (m_timerTitle) {
      m_timerTitle->setText(loc->getDataByKey("Act_TimeStart"));
      UIUtil::setUILabelColor(m_timerTitle, kStartColour);
    }
    if (m_timerValue) m_timerValue->setText(m_activity->getTimerText());
  } else {
    timers(false);
    show(m_reason, true);
    // Only the first level is looked at: the map before it gives the big map named in the text.
    // With no levels, or no row for the first one, the text falls back to Act_NeverOpen.
    std::vector<int> levels = row->getLevelIds();
    MapInfoDat* first = levels.empty() ? nullptr : GetMapInfoConfig()->getDatByID(levels.front());
    std::string text = first ? DialogText::format("ActNotOpen_Map", ResourceHelper::getBigMapName(
                                                                         ResourceHelper::getMapBigId(first->getPreMapId())))
                             : std::string(loc->getDataByKey("Act_NeverOpen"));
    if (m_reason) m_reason->setText(text);
  }
}

void ActivityCell::updateCell() {
  // A hidden time value means there is nothing to count, so the placeholder and rows showing a
  // reason stop here.
  if (!m_activity || !m_timerValue || !m_timerValue->isVisible()) return;
  bool open = m_activity->isActivityOpen();
  if (open == m_open) {
    m_timerValue->setText(m_activity->getTimerText());
    return;
  }
  // The new state is stored before refresh, which chooses its branch by it. The dark background
  // and the timer title change with it.
  m_open = open;
  refresh();
}

// Answers false only when an open activity has something not yet run, which is what shows the
// "new" mark. A missing activity or row, or a closed activity, gives true and so no mark.
bool ActivityCell::hasRuned() const {
  if (!m_activity) return true;
  ActivityDat* row = GetActivityConfig()->getDatById(m_activity->getActId());
  if (!row) return true;
  bool open = m_activity->isActivityOpen();
  // Id 8 is the tower (ActivityLayer::kTowerActivity). Its flag comes from open system entry 2 and
  // not from a list of levels.
  if (m_activity->getActId() == 8) {
    OpenSystemDat* tower = GetOpenSystemConfig()->getInfo(2);
    return tower && open ? tower->getHasRuned() : true;
  }
  for (int mapId : row->getLevelIds()) {
    OpenSystemDat* sys = GetOpenSystemConfig()->getInfoByMapID(mapId);
    // One level not yet run is enough; levels without an open system entry are passed over.
    if (sys && open && !sys->getHasRuned()) return false;
  }
  return true;
}

void ActivityCell::setIsFirstCell(bool first) {
  const char* rope = first ? "UI/activity_960/suolian-long.png" : "UI/activity_960/suolian-short2.png";
  // Only the two upper ropes change picture; entries 2 and 3 are the lower ones, handled by
  // setIsLastCell.
  for (int i = 0; i < 2; ++i) {
    if (m_ropes[i]) m_ropes[i]->loadTexture(rope);
  }
}

void ActivityCell::setIsLastCell(bool last) {
  // The lower ropes lead on to the next row, so the last row hides them.
  show(m_ropes[2], !last);
  show(m_ropes[3], !last);
}

bool ActivityCell::isTouched(Touch* touch) const {
  // The open state is asked for afresh here, as m_open is only as recent as the last load or
  // updateCell.
  return m_activity && m_activity->isActivityOpen() && CellTouch::inside(m_root, touch, false);
}

bool ActivityCell::isInfoTouched(Touch* touch) const { return CellTouch::inside(m_info, touch, true); }
