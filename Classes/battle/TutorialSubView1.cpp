/*
 * Builds a callout from a layout file and arranges it by a row of a constant table. create hands
 * out a view only when init has found the parts it needs, which lets the later methods use them
 * unchecked. setType then fills in the texts and places the parts for one topic. keepTextsInWindow
 * comes last, after the view has been placed, because it measures the texts in world coordinates
 * and setType would overwrite its shifts.
 */
#include "battle/TutorialSubView1.h"

#include <cmath>

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/BattleLayoutRoot.h"
#include "engine/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {

// The title and desc fields are localization keys, not texts. The flag right ties both texts to
// their right ends, and each pair of floats is an x and y position.
struct Topic {
  const char* title;
  const char* desc;
  bool right;
  bool flipX, flipY;
  float line[2], titleAt[2], descAt[2];
  float circleScale;
};

// The type given to setType is the index into this table, so reordering rows changes what callers
// get.
const Topic kTopics[] = {
    {"TutorialCircleTankTitle", "TutorialCircleTankDesc", false, false, false, {161, -48}, {-88, 5}, {-88, -47}, 1.0f},
    {"TutorialCircleMageTitle", "TutorialCircleMageDesc", false, false, true, {161, 48}, {-88, 47}, {-88, -5}, 1.0f},
    {"TutorialCircleMonsterTitle", "TutorialCircleMonsterDesc", true, true, false, {-161, -48}, {88, 5}, {88, -47}, 1.0f},
    {"TutorialCircleMeleeTitle", "TutorialCircleMeleeDesc", false, false, false, {161, -48}, {-88, 5}, {-88, -47}, 1.0f},
    {"TutorialCircleBossTitle", "TutorialCircleBossDesc", true, true, false, {-161, -48}, {88, 5}, {88, -47}, 1.0f},
    {"TutorialCircleSpeedTitle", "TutorialCircleSpeedDesc", true, true, false, {-161, -48}, {88, 5}, {88, -47}, 1.0f},
    {"TutorialCircleHealTitle", "TutorialCircleHealDesc", false, false, false, {161, -48}, {-88, 5}, {-88, -47}, 1.0f},
    {"TutorialCircleEnemyNumTitle", "TutorialCircleEnemyNumDesc", true, true, true, {-154, 34}, {88, 47}, {88, -5}, 0.5f},
};

void styleLabel(engine::ui::Label* label, float size) {
  label->setFontName("Arial Black.ttf");
  label->setFontSize(size);
  label->setColor(engine::Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(label, engine::Color3B(0, 0, 0), 2, 1);
}

}  // namespace

// The returned view is autoreleased: a caller that keeps it must retain it or add it to a parent.
// A failed init gives null, and the view is deleted directly since it has not reached the pool
// yet.
TutorialSubView1* TutorialSubView1::create() {
  auto* view = new TutorialSubView1();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool TutorialSubView1::init() {
  if (!engine::ui::Widget::init()) return false;
  m_root = attachLayoutRoot(this, "UI/TutorialBattleSubView1.json");
  if (!m_root) return false;
  m_root->setTouchEnabled(false);
  // The circle sits at the layout's origin: callers place the view by the
  // point it marks, so the view is placed by its lower left corner.
  setAnchorPoint(engine::Vec2(0, 0));
  m_title = engine::ui::Helper::requireWidgetAs<engine::ui::Label>(m_root, "up_label");
  m_desc = engine::ui::Helper::requireWidgetAs<engine::ui::Label>(m_root, "down_label");
  m_line = engine::ui::Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "line");
  m_circle = engine::ui::Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "circle");
  if (!m_title || !m_desc || !m_line || !m_circle) return false;
  styleLabel(m_title, 24);
  styleLabel(m_desc, 20);
  return true;
}

void TutorialSubView1::setType(int type) {
  // The bound follows the table's size; -1 or 8 leaves the view as it was.
  if (type < 0 || type >= static_cast<int>(sizeof kTopics / sizeof kTopics[0])) return;
  const Topic& t = kTopics[type];
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  m_title->setText(loc->getDataByKey(t.title));
  m_desc->setText(loc->getDataByKey(t.desc));
  engine::TextHAlignment align = t.right ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT;
  // With an x anchor of 1 the position marks the text's right end, so a longer text grows to the
  // left.
  engine::Vec2 anchor(t.right ? 1.0f : 0.0f, 0.5f);
  for (engine::ui::Label* label : {m_title, m_desc}) {
    label->setTextHorizontalAlignment(align);
    label->setAnchorPoint(anchor);
  }
  // The picture is mirrored by a negative scale.
  m_line->setScaleX(std::fabs(m_line->getScaleX()) * (t.flipX ? -1 : 1));
  // The absolute value keeps the layout's scale and drops an earlier mirroring, so repeated calls
  // don't flip the line back and forth.
  m_line->setScaleY(std::fabs(m_line->getScaleY()) * (t.flipY ? -1 : 1));
  m_line->setPosition(engine::Vec2(t.line[0], t.line[1]));
  m_title->setPosition(engine::Vec2(t.titleAt[0], t.titleAt[1]));
  m_desc->setPosition(engine::Vec2(t.descAt[0], t.descAt[1]));
  m_circle->setScale(t.circleScale);
}

void TutorialSubView1::keepTextsInWindow() {
  const float width = engine::Director::getInstance()->getWinSize().width;
  for (engine::ui::Label* label : {m_title, m_desc}) {
    engine::Size size = label->getContentSize();
    float left = label->convertToWorldSpace(engine::Vec2(0, 0)).x;
    float right = label->convertToWorldSpace(engine::Vec2(size.width, 0)).x;
    // A left end at -30 shifts the text by 30; a right end at 1000 in a window 960 wide shifts it
    // by -40. When both ends stick out, the left one decides.
    float shift = left < 0 ? -left : (right > width ? width - right : 0);
    if (shift != 0) label->setPositionX(label->getPositionX() + shift);
  }
}
