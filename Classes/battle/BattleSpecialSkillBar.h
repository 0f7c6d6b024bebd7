// BattleSpecialSkillBar: the bar over a card that is preparing its special
// skill: the skill's icon and name and a fill that grows smoothly, one
// tick's share per tick interval, toward the share of preparation done.
#pragma once
#include "engine/Node.h"

namespace engine {
class LabelTTF;
class Sprite;
}
class SkillInfoDat;

class BattleSpecialSkillBar : public engine::Node {
 public:
  static BattleSpecialSkillBar* create();

  bool init();
  // Nothing for a null row.
  void loadSkill(const SkillInfoDat* row);
  // Nothing when total is 0.
  void refreshProgress(int ticks, int total, float dt);

  float getTargetPercent() const { return m_targetPercent; }
  float getShownPercent() const { return m_shownPercent; }
  engine::Sprite* getFill() const { return m_fill; }
  engine::Sprite* getLight() const { return m_light; }
  engine::Sprite* getIcon() const { return m_icon; }
  engine::LabelTTF* getNameLabel() const { return m_nameLabel; }
  float getFullWidth() const { return m_fullWidth; }

 private:
  engine::Sprite* m_bg = nullptr;
  engine::Sprite* m_iconFrame = nullptr;
  engine::Sprite* m_icon = nullptr;
  engine::LabelTTF* m_nameLabel = nullptr;
  engine::Sprite* m_fill = nullptr;
  engine::Sprite* m_light = nullptr;
  float m_fullWidth = 0;
  float m_targetPercent = 0;
  float m_shownPercent = 0;
};
