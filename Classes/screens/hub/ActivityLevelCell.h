// ActivityLevelCell: one row of the activity level list: a level of a timed
// activity (plays left, purchases left, cost, loot, the rush button) or a
// level of the tower's layer (passed or not), or the dark announcement of
// the next level with the reason it is not open yet.
#pragma once
#include <functional>

#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class ObjView;

class ActivityLevelCell : public engine::ui::Widget {
 public:
  // What the background's own handler runs: the screen's checked entry.
  using EnterHandler = std::function<void(engine::Ref* entry)>;

  static ActivityLevelCell* create();
  ~ActivityLevelCell() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(800, 155); }

  void loadData(engine::Ref* entry);
  void refreshNormalAct();
  void refreshInfinityAct();
  void loadMapLoots(int mapId);
  void setIsFirstCell(bool first);
  void showNewImg();
  void hideNewImg();
  bool isTouched(const engine::Touch* touch) const;
  bool isRushBtnTouched(const engine::Touch* touch) const;
  engine::ui::ImageView* getBgImg() const { return m_bg; }
  engine::ui::Button* getRushBtn() const { return m_rushBtn; }
  virtual engine::Ref* getData() const { return m_data; }
  virtual void setData(engine::Ref* entry);
  void setEnterHandler(EnterHandler handler) { m_enter = std::move(handler); }
  void onBgImgTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  void showCost(bool on);
  engine::ui::Widget* m_root = nullptr;
  engine::Ref* m_data = nullptr;
  EnterHandler m_enter;
  engine::ui::ImageView* m_bg = nullptr;
  engine::ui::ImageView* m_ropes[2] = {};
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_desc[3] = {};
  engine::ui::Label* m_values[3] = {};
  engine::ui::Widget* m_costPanel = nullptr;
  engine::ui::Label* m_costTitle = nullptr;
  engine::ui::Label* m_costValue = nullptr;
  engine::ui::Widget* m_costImg = nullptr;
  ObjView* m_loots[4] = {};
  engine::ui::Widget* m_itemBgs[4] = {};
  engine::ui::Label* m_reason = nullptr;
  engine::ui::Button* m_rushBtn = nullptr;
  engine::ui::Widget* m_rushNumBg = nullptr;
  engine::ui::Label* m_rushNum = nullptr;
  engine::ui::Button* m_finishBtn = nullptr;
  engine::ui::Widget* m_new = nullptr;
  engine::Vec2 m_costPanelPos;
  engine::Vec2 m_desc3Pos;
  float m_newY = 0;
};
