// CardDetailSkillInfoView: one skill tile of the card detail page (common,
// special, passive or captain skill): rarity border, icon, name and level.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class ImageView;
class Label;
class LabelBMFont;
}  // namespace engine::ui

class CardDetailSkillInfoView : public engine::ui::Widget {
 public:
  enum Type { kCommon = 1, kSpecial = 2, kPassive = 3, kCaptain = 4 };
  static CardDetailSkillInfoView* create(int type);
  virtual bool initWithType(int type);

  void loadSkill(int skillId, int level, int maxLevel);
  void addTouchEvent(engine::Ref* target, engine::ui::SEL_TouchEvent handler);
  engine::ui::ImageView* getBorderImg() const { return m_border; }
  engine::ui::Widget* getLevelLabel() const { return m_level; }
  engine::ui::Widget* getMaxLevelLabel() const { return m_maxLevel; }
  engine::ui::Widget* getNameLabel() const { return m_name; }
  engine::Sprite* getIcon() const { return m_icon; }
  float getRootViewWidth() const;
  float getRootViewHeight() const;
  int getType() const { return m_type; }

 private:
  void fitIconInBorder();

  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_border = nullptr;
  engine::ui::ImageView* m_corner = nullptr;
  engine::ui::Widget* m_name = nullptr;
  engine::ui::Widget* m_level = nullptr;
  engine::ui::Widget* m_maxLevel = nullptr;
  engine::Sprite* m_icon = nullptr;
  int m_type = 0;
};
