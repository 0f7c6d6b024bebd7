// LevelIconView: one level of a big map on the level strip: its number,
// stars, story badge and mode-2 plays; touching it selects the level on the
// screen held as its user data.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class LevelIconView : public engine::ui::Widget {
 public:
  static LevelIconView* create();
  bool init() override;

  void loadMap(int bigMap, int level);
  void setStarNum(int stars);
  void setIsEnable(bool enable);
  bool getIsEnable() const { return m_enable; }
  void setIsSelected(bool selected);
  bool getIsSelected() const { return m_selected; }
  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  int getLevel() const { return m_level; }
  engine::ui::Button* getButton() const { return m_button; }
  engine::ui::ImageView* getStar(int k) const { return k >= 0 && k < 3 ? m_stars[k] : nullptr; }
  engine::ui::ImageView* getStarBg(int k) const { return k >= 0 && k < 3 ? m_starBgs[k] : nullptr; }
  engine::ui::ImageView* getTimeImg(int k) const { return k >= 0 && k < 3 ? m_times[k] : nullptr; }
  engine::Sprite* getStoryBadge() const { return m_story; }

 private:
  int m_bigMap = 0;
  int m_level = 0;
  bool m_enable = false;
  bool m_selected = false;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_button = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::ImageView* m_stars[3] = {};
  engine::ui::ImageView* m_starBgs[3] = {};
  engine::ui::ImageView* m_times[3] = {};
  engine::ui::ImageView* m_background = nullptr;
  engine::ui::ImageView* m_icon = nullptr;
  engine::Sprite* m_story = nullptr;
};
