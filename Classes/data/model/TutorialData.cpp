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
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LuckyData.h"
#include "data/model/MapData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <vector>

namespace {
// The three maps the scripted tutorial plays.
constexpr int kFirstMap = 10101, kSecondMap = 10102, kThirdMap = 10103;
// The first level of the second big map, opened once the first is done.
constexpr int kSecondBigMapFirstMap = 10201;
// The card the script sets aside until the group lesson, and the card that
// lesson puts in the group, with their positions there.
constexpr int kSetAsideCard = 13091, kGroupLessonCard = 11071;
constexpr int kSetAsideCardPos = 7, kGroupLessonCardPos = 12;
// The main quest the script leaves open once the battles are done.
constexpr const char* kOpenQuestId = "1006";
// The draw state before the tutorial's draw: the friendship-point draws all free.
constexpr int kCoinDrawsBeforeLucky = 5;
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

GameData* game() { return GetGameData(); }
CardBagData* cardBag() { return GetGameData()->getCardBagData(); }
MapData* maps() { return GetGameData()->getMapData(); }

std::vector<CardData*> ownedOfType(int type) {
  std::vector<CardData*> found;
  for (const engine::DictElement& e : cardBag()->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() == type) found.push_back(card);
  }
  return found;
}

// The evolved captain turned back into the scripted captain; at the start of
// the script also back at the level the upgrade lesson reaches.
void revertCaptain(bool toUpgradeLevel) {
  const int captain = GetTutorialConfig()->getCaptainId();
  if (captain <= 0) return;  // no tutorial table row: no captain to revert
  for (CardData* card : ownedOfType(captain + 1)) {
    card->setType(captain);
    if (toUpgradeLevel) card->setLevel(kUpgradeLevel);
    card->refresh();
  }
}

void addDrawCard(int which) {
  const int type = which == 0 ? GetTutorialConfig()->getFakeDrawCardResult1() : GetTutorialConfig()->getFakeDrawCardResult2();
  if (type > 0) cardBag()->addCardData(GetTutorialConfig()->getFakeDrawResult(which));
}

void removeDrawCards() {
  for (int type : {GetTutorialConfig()->getFakeDrawCardResult1(), GetTutorialConfig()->getFakeDrawCardResult2()}) {
    if (type <= 0) continue;
    for (CardData* card : ownedOfType(type)) cardBag()->removeCard(card->getUid());
  }
}

void addDropItemsWhenMissing() {
  for (int id : {GetTutorialConfig()->getFakeDropItemId1(), GetTutorialConfig()->getFakeDropItemId2()}) {
    if (id > 0 && game()->getBagData()->getItemNumById(id) <= 0) game()->getBagData()->addItem(id, 1);
  }
}

void removeDropItems() {
  game()->getBagData()->removeItem(GetTutorialConfig()->getFakeDropItemId1());
  game()->getBagData()->removeItem(GetTutorialConfig()->getFakeDropItemId2());
}

// Coins, level and experience as the script has them by step n.
void setProgress(int n, int friendPoints) {
  PlayerData* player = game()->getPlayerData();
  player->setCoin(TutorialData::getCoinInTutorialStart(n));
  int level = 1, exp = 0;
  TutorialData::getPlayerLvAndExpInTutorial(n, level, exp);
  player->setLevel(level);
  player->setExp(exp);
  player->setFriendPoint(friendPoints);
}

void prepareBeforeDrawLucky() {
  PlayerData* player = game()->getPlayerData();
  player->setCoinFreeDrawCD(0);
  player->setCoinFreeDrawCount(kCoinDrawsBeforeLucky);
  player->setFreeDrawCD(kGemDrawWait);
  game()->getLuckyData()->setDrawCardLucky(GetBirthConfig()->getInitDrawCardLucky());
}

// The first big map with the first `done` tutorial maps complete and the
// next one open (when there is a next one), the player standing on it.
void setFirstMapProgress(int done) {
  const int mapIds[] = {kFirstMap, kSecondMap, kThirdMap};
  maps()->openBigMap(1, done);
  for (int i = 0; i < done; ++i) maps()->completeMap(mapIds[i]);
  if (done < 3) maps()->openMap(mapIds[done]);
  maps()->setCurrentMapBigId(1);
  maps()->setCurrentLevelId(done < 3 ? done + 1 : 1);
}

void setFirstStarReward(bool rewarded) {
  engine::Dictionary* reward = engine::Dictionary::create();
  reward->setObject(engine::String::create("3"), "star");
  reward->setObject(engine::Bool::create(rewarded), "isRewarded");
  engine::Dictionary* reply = engine::Dictionary::create();
  reply->setObject(reward, "starReward");
  maps()->praseRewardStar(reply, 1);
}

void setOpenQuest() {
  engine::Dictionary* params = engine::Dictionary::create();
  params->setObject(engine::String::create("0"), "count");
  engine::Dictionary* quest = engine::Dictionary::create();
  quest->setObject(engine::String::create(kOpenQuestId), "questId");
  quest->setObject(engine::String::create("0"), "state");
  quest->setObject(params, "params");
  engine::Array* quests = engine::Array::create();
  quests->addObject(quest);
  engine::Dictionary* list = engine::Dictionary::create();
  list->setObject(quests, "quests");
  game()->getQuestsData()->parse(list);
}

void replayStart() {
  revertCaptain(true);
  cardBag()->tutorialRemoveCardFromBag(kSetAsideCard);
  PlayerData* player = game()->getPlayerData();
  player->setCoin(GetBirthConfig()->getInitCoin());
  player->setGem(GetBirthConfig()->getInitGem());
  maps()->openBigMap(1, 0);
  maps()->openMap(kFirstMap);
  setProgress(1, 0);
  prepareBeforeDrawLucky();
}

void replayDraws() {
  revertCaptain(true);
  cardBag()->tutorialRemoveCardFromBag(kSetAsideCard);
  addDrawCard(0);
  addDrawCard(1);
  addDropItemsWhenMissing();
  setProgress(2, 5);
  prepareBeforeDrawLucky();
}

void replayUpgrade() {
  revertCaptain(false);
  addDrawCard(0);
  addDropItemsWhenMissing();
  setProgress(3, 5);
  prepareBeforeDrawLucky();
}

// Steps 4 and 5: the draw results given back, the battles of the first big map played.
void replayBattles(int step) {
  removeDrawCards();
  removeDropItems();
  setFirstMapProgress(step - 3);
  setProgress(step, 5);
  prepareBeforeDrawLucky();
}

void replayGroupLesson() {
  replayBattles(5);
  cardBag()->tutorialAddCardFromRemovedCard(kSetAsideCard);
  if (CardGroupData* group = cardBag()->getCurrCardGroup()) {
    group->makeSureTutorialNotInGroup(kSetAsideCard);
    group->makeSureTutorialGroup(kGroupLessonCard, kGroupLessonCardPos);
  }
  setProgress(6, 5);
  TutorialData::prepareAfterDrawLucky();
}

// Steps 7 and 8: the first big map done, the second opened, one main quest left.
void replayFirstBigMapDone(int step) {
  removeDrawCards();
  removeDropItems();
  setOpenQuest();
  setFirstMapProgress(3);
  maps()->openBigMap(2, 0);
  maps()->openMap(kSecondBigMapFirstMap);
  cardBag()->tutorialAddCardFromRemovedCard(kSetAsideCard);
  if (CardGroupData* group = cardBag()->getCurrCardGroup()) {
    group->makeSureTutorialGroup(kSetAsideCard, kSetAsideCardPos);
    group->makeSureTutorialGroup(kGroupLessonCard, kGroupLessonCardPos);
  }
  setProgress(step, 0);
  setFirstStarReward(step == 8);
  TutorialData::prepareAfterDrawLucky();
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

void TutorialData::prepareFakeData() {
  switch (getStep()) {
    case 0:
    case 1: replayStart(); break;
    case 2: replayDraws(); break;
    case 3: replayUpgrade(); break;
    case 4:
    case 5: replayBattles(getStep()); break;
    case 6: replayGroupLesson(); break;
    case 7:
    case 8: replayFirstBigMapDone(getStep()); break;
    default: break;  // the script is over (or the step is not one of it)
  }
}
