/*
 * Fills one level tile from a map id. create() mounts the layout and finds its widgets, load()
 * then derives the mode, the name and the level's state from the id, and setCallBack() hooks the
 * caller's handler to the inner button. The state text and its colour are chosen together in
 * describe(), with locked as the answer whenever nothing better applies.
 */
#include "screens/cards/DropItemMapView.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
const Color3B kGreen(123, 213, 43);
const Color3B kRed(255, 0, 0);

struct LevelText {
  std::string text;
  Color3B colour;
};

// Mode 2 shows plays left out of a total, which is left plus played: 2 left and 1 played gives a
// green 2/3, 0 left and 3 played a red 0/3. A missing or disabled level, or a mode outside 1 to 3,
// reads as locked in red.
LevelText describe(int mode, const LevelData* level) {
  auto key = [](const char* k) { return std::string(LocalizationUtil::getInstance()->getDataByKey(k)); };
  const LevelText locked{key("ItemPopup_LevelState2"), kRed};
  if (!level || !level->isLevelEnable()) return locked;
  switch (mode) {
    case 1:
      return {key("ItemPopup_LevelState1"), kGreen};
    case 2: {
      const int left = level->getCanPlayCount();
      const int all = left + level->getPlayCount();
      if (left > 0) return {StringUtil::stringWithFormat("%d/%d", left, all), kGreen};
      return {StringUtil::stringWithFormat("0/%d", all), kRed};
    }
    case 3:
      if (level->isLevelComplete()) return {key("ItemPopup_LevelState3"), kGreen};
      return {"1/1", kGreen};
    default:
      return locked;
  }
}
}  // namespace

DropItemMapView* DropItemMapView::create() {
  auto* view = new DropItemMapView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  // A view that failed init was not yet autoreleased, so it has to be deleted directly.
  delete view;
  return nullptr;
}

bool DropItemMapView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/DropItemMapView.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  m_root->setTouchEnabled(false);
  m_button = ui::Helper::requireWidgetAs<ui::Button>(m_root, "bg_btn");
  m_name = ui::Helper::requireWidget(m_root, "levelname");
  m_desc = ui::Helper::requireWidget(m_root, "leveldesc");
  m_image = ui::Helper::requireWidget(m_root, "levelimg");
  m_star = ui::Helper::requireWidget(m_root, "levelstar");
  // load() and setCallBack() use the button unchecked, so it is mandatory; the name, picture and
  // star may be absent.
  if (!m_button || !m_desc) return false;
  if (auto* desc = dynamic_cast<ui::Label*>(m_desc)) {
    UIUtil::setUILabelBasicAttr(desc, "Arial Black.ttf", 20, Color3B::WHITE);
    UIUtil::setUILabelStroke(desc, Color3B::BLACK, 1);
  }
  return true;
}

void DropItemMapView::load(int mapId) {
  m_button->setTag(mapId);
  m_button->setEnabled(true);
  const int mode = ResourceHelper::getMapMode(mapId);
  WidgetText::set(m_name, StringUtil::stringWithFormat("%d-%d", ResourceHelper::getMapBigId(mapId),
                                                       ResourceHelper::getLevelId(mapId)));
  if (auto* image = dynamic_cast<ui::ImageView*>(m_image)) {
    image->loadTexture(StringUtil::stringWithFormat("UI/level_960/difficult_%d.png", mode));
  }
  // May be null; the star is then hidden and the text reads locked.
  const LevelData* level = GetGameData()->getMapData()->getLevelDetailData(mapId);
  if (m_star) m_star->setVisible(level && level->isLevelComplete());
  const LevelText t = describe(mode, level);
  WidgetText::set(m_desc, t.text);
  if (auto* desc = dynamic_cast<ui::Label*>(m_desc)) UIUtil::setUILabelColor(desc, t.colour);
}

void DropItemMapView::setTouchEnabled(bool on) {
  Widget::setTouchEnabled(on);
  if (m_button) m_button->setTouchEnabled(on);
}

void DropItemMapView::setCallBack(Ref* target, ui::SEL_TouchEvent handler) {
  m_button->addTouchEventListener(target, handler);
}
