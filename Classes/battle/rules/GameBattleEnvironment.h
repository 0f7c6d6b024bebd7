// GameBattleEnvironment: the battle environment of the running game: the
// game data's battle data, the player's main tutorial step and the chosen
// assistant. GameLogic uses it unless another environment is installed.
#pragma once
#include "battle/rules/BattleEnvironment.h"

class AssistantData;

class GameBattleEnvironment : public BattleEnvironment {
 public:
  BattleData* getBattleData() override;
  int getTutorialStep() const override;
  bool hasCurrentAssistant() const override;
  bool isCurrentAssistantStranger() const override;
  bool currentAssistantCanUseFreeSuperSkill() const override;
  void onCurrentAssistantFreeSuperUsed() override;

 private:
  static AssistantData* currentAssistant();
};
