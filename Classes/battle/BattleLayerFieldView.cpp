/*
 * Forwards each fired super skill to the screen's queue through addSuperSkill.
 */
#include "battle/BattleLayerFieldView.h"

#include "battle/BattleLayer.h"

void BattleLayerFieldView::onSuperSkillFired(BattleCardSkill* skill) { m_screen->addSuperSkill(skill); }
