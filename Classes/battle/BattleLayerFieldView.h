// BattleLayerFieldView: the field view of the battle screen. It draws the
// battle as the field view does, but hands every fired super skill to the
// screen, which shows them one at a time between ticks.
#pragma once
#include "battle/BattleFieldView.h"

class BattleLayer;

class BattleLayerFieldView : public BattleFieldView {
 public:
  BattleLayerFieldView(engine::Node* layer, BattleLayer* screen) : BattleFieldView(layer), m_screen(screen) {}
  void onSuperSkillFired(BattleCardSkill* skill) override;

 private:
  BattleLayer* m_screen;
};
