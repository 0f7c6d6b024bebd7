#include "data/model/TutorialData.h"

#include "app/ResourceHelper.h"
#include "data/config/BirthConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/CardLevelDat.h"
#include "data/config/EvoConfig.h"
#include "data/config/EvoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/TutorialConfig.h"
#include "data/model/GameData.h"
#include "data/model/LuckyData.h"
#include "data/model/PlayerData.h"
#include "data/model/WireValue.h"

namespace {
// The three maps the scripted tutorial plays.
constexpr int kFirstMap = 10101, kSecondMap = 10102, kThirdMap = 10103;
// The draw countdowns after the tutorial's draw, in seconds.
constexpr double kCoinDrawWait = 300, kGemDrawWait = 172800;
constexpr int kCoinDrawsLeft = 4;
// The level the scripted upgrade takes the captain to.
constexpr int kUpgradeLevel = 20;

MapInfoDat* map(int id) { return GetMapInfoConfig()->getDatByID(id); }
int mapCoins(int id) { return map(id) ? map(id)->getGainCoin() : 0; }
int mapExp(int id) { return map(id) ? map(id)->getExp() : 0; }
int firstMapDrawCost() { return map(kFirstMap) ? map(kFirstMap)->getDrawCostCoin() : 0; }
int upgradeCost() {
  CardLevelDat* row = GetCardLevelConfig()->getDatByLevel(kUpgradeLevel);
  return row ? row->getCost() : 0;
}
int captainEvolutionCost() {
  CardInfoDat* captain = GetCardInfoConfig()->getDatByID(GetTutorialConfig()->getCaptainId());
  EvoDat* evolution = captain ? GetEvoConfig()->getDatById(captain->getNextItemId()) : nullptr;
  return evolution ? evolution->getEvoCost() : 0;
}
}  // namespace

void TutorialData::reset() {
  m_step = 0;
  m_branchs = 0;
}

void TutorialData::parse(const engine::Dictionary* data) {
  if (!data) return;
  int v = 0;
  if (WireValue::readInt(data, "nowStep", v)) setStep(v);
  if (WireValue::readInt(data, "branches", v)) setBranchs(v);
}

void TutorialData::completeBranch(int n) {
  if (n < 0 || n >= 32) return;
  m_branchs = static_cast<int>(static_cast<unsigned int>(m_branchs) | (1u << n));
}

bool TutorialData::isBranchComplete(int n) const {
  if (n < 0 || n >= 32) return false;
  return (static_cast<unsigned int>(m_branchs) & (1u << n)) != 0;
}

int TutorialData::getCoinInTutorialStart(int n) {
  if (n > kStepDone) return 0;
  int coins = GetBirthConfig()->getInitCoin();
  for (int i = 0; i <= n; ++i) {
    switch (i) {
      case 2: coins += mapCoins(kFirstMap) - firstMapDrawCost(); break;
      case 3: coins -= upgradeCost(); break;
      case 4: coins -= captainEvolutionCost(); break;
      case 5: coins += mapCoins(kSecondMap) + 500; break;
      case 7: coins += mapCoins(kThirdMap) + 500; break;
      case 8: coins += 10000; break;
      default: break;
    }
  }
  return coins;
}

void TutorialData::getPlayerLvAndExpInTutorial(int n, int& level, int& exp) {
  level = 1;
  exp = 0;
  if (n > kStepDone) return;
  int gained = 0;
  if (n >= 2) gained += mapExp(kFirstMap);
  if (n >= 5) gained += mapExp(kSecondMap);
  if (n >= 7) gained += mapExp(kThirdMap);
  ResourceHelper::getPlayerNextLevel(1, 0, gained, level, exp);
}

void TutorialData::prepareAfterDrawLucky() {
  PlayerData* player = GetGameData()->getPlayerData();
  player->setCoinFreeDrawCD(kCoinDrawWait);
  player->setCoinFreeDrawCount(kCoinDrawsLeft);
  player->setFreeDrawCD(kGemDrawWait);
  GetGameData()->getLuckyData()->setDrawCardLucky(GetBirthConfig()->getInitDrawCardLucky());
}
