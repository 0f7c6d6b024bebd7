/*
 * Answers the rules' questions about the world outside the battle by looking them up in the global
 * game data on each call, keeping no copy. The assistant methods share currentAssistant, so
 * without friends data or a chosen assistant they answer false or do nothing.
 */
#include "battle/rules/GameBattleEnvironment.h"

#include "data/model/AssistantData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

AssistantData* GameBattleEnvironment::currentAssistant() {
  FriendsData* friends = GetGameData()->getFriendsData();
  return friends ? friends->getCurrAssistData() : nullptr;
}

BattleData* GameBattleEnvironment::getBattleData() { return GetGameData()->getBattleData(); }

int GameBattleEnvironment::getTutorialStep() const {
  TutorialData* tutorial = GetGameData()->getTutorialData();
  // Without tutorial data the tutorial counts as done.
  return tutorial ? tutorial->getStep() : kTutorialDone;
}

bool GameBattleEnvironment::hasCurrentAssistant() const { return currentAssistant() != nullptr; }

bool GameBattleEnvironment::isCurrentAssistantStranger() const {
  AssistantData* assistant = currentAssistant();
  return assistant && assistant->getKind() == kAssistantKindStranger;
}

bool GameBattleEnvironment::currentAssistantCanUseFreeSuperSkill() const {
  AssistantData* assistant = currentAssistant();
  return assistant && assistant->canUseFreeSuperSkill();
}

void GameBattleEnvironment::onCurrentAssistantFreeSuperUsed() {
  AssistantData* assistant = currentAssistant();
  // The friends data needs no second null check, because the assistant was just read through it.
  if (assistant) GetGameData()->getFriendsData()->useFreeSuper(assistant->getUserId());
}
