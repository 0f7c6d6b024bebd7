// The fixture of the battle rule suites: its own environment and a view that
// records what the rules tell it, tables from row builders, and cards placed
// straight into the field.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleEnvironment.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameLogic.h"
#include "battle/rules/SkillShowInfo.h"
#include "battle/support/BattleTables.h"

namespace zr::test {

class RecordingView : public BattleViewDelegate {
 public:
  void onRecordShown(const SkillShowInfo& record, float delay) override { shown.push_back(record); }
  void onSuperSkillFired(BattleCardSkill* skill) override { superSkills.push_back(skill); }
  void onToast(const char* key) override { toasts.emplace_back(key); }
  void onLadderReachEnd(int camp, int row) override { reachedEnd.push_back({camp, row}); }
  void onDropCard(BattleCard* card, int objId, float delay) override { drops.push_back(objId); }
  void onSkillEffectsPlayed(BattleCardSkill* skill) override { ++skillsPlayed; }

  std::vector<SkillShowInfo> shown;
  std::vector<BattleCardSkill*> superSkills;
  std::vector<std::string> toasts;
  std::vector<std::pair<int, int>> reachedEnd;
  std::vector<int> drops;
  int skillsPlayed = 0;
};

class BattleRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameLogic* logic = GetGameLogic();
    logic->setEnvironment(&env);
    logic->setView(&view);
    env.getBattleData()->reset();
    logic->initWithType(kBattleTypeNormal);
  }

  void TearDown() override {
    GameLogic* logic = GetGameLogic();
    logic->clear();
    for (BattleCard* card : cards) card->release();
    cards.clear();
    logic->setView(nullptr);
    logic->setEnvironment(nullptr);
  }

  // Starts a battle of that type (the field is rebuilt; placed cards are lost).
  void startBattle(int type) { GetGameLogic()->initWithType(type); }

  // A card of the card table placed into the field (the cell must take it).
  BattleCard* place(int type, int camp, int pos, int role = 0, int uid = 0, int level = 1) {
    auto* card = new BattleCard(uid, 0, camp, type, level, 1, 1, pos, 100000);
    card->setOnlyId(GetGameLogic()->getOnlyId());
    card->setRole(role);
    cards.push_back(card);
    GetGameLogic()->addBattleCard(card);
    card->setTop(1);
    return card;
  }

  // The stream serves exactly these numbers (then repeats them).
  void setRandom(const std::vector<int>& numbers) { env.getBattleData()->setRandomNumbers(numbers); }
  int reads() const { return GetGameLogic()->getRandomReadIndex(); }

  HeadlessBattleEnvironment env;
  RecordingView view;
  std::vector<BattleCard*> cards;
};

}  // namespace zr::test
