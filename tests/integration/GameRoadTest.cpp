// One session's road through the game's data, the areas meeting as the game
// joins them: the ciphered sample tables and the scrambled texts loaded as at
// launch, the game data filled from the login snapshot, the current card
// group placed by the automatic formation against a campaign map, the battle
// run by the rules on the game data's own environment from the start reply,
// and what the battle leaves behind read back against the tables.
// Cases:
//   GameRoad.TablesLoadLocalised                 every table through the cipher; names are texts, not keys
//   GameRoad.LoginSnapshotFillsTheGameData       cards (8-number arrays), player, bag, groups, tutorial fit the
//                                                tables; a draw state without its count opens no draw
//   GameRoad.CampaignBattleIsReproducible        placement, battle to its end on the reply's stream, same seed
//                                                same trace (another seed another), the record sent at the end
//                                                and handed back replays it
//   GameRoad.EveryStageMapPlaysAndDropsResolve   every campaign and activity stage: class limit, placement,
//                                                invariants; each drop reaches the view from the monster the
//                                                reply names and is a table row
//   GameRoad.PostBattleDrawRefersToTableRows     the draw opened for the map, three drawn slots, the restored state
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/util/LocalizationUtil.h"
#include "app/util/TextScramble.h"
#include "battle/EmbattleUtil.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "battle/rules/GameLogic.h"
#include "battle/support/HeadlessBattle.h"
#include "data/config/AllConfigs.h"
#include "data/config/MapIdRule.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/NormalRecordData.h"
#include "data/model/PlayerData.h"
#include "data/model/RecordBattleData.h"
#include "data/model/TutorialData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Integer.h"
#include "network/DataCryptoUtil.h"
#include "network/JsonUtil.h"
#include "support/ScopedFileUtils.h"

namespace zr::test {
namespace {

// The sample player's collection: uid, type, exp, level, special level and
// exp, passive level and exp, as the server lists them.
struct OwnedCard {
  int uid, type, level, skillLv;
};
const OwnedCard kOwned[] = {
    {1001, 12002, 20, 3}, {1002, 11002, 20, 3}, {1003, 13002, 20, 3}, {1004, 14002, 20, 3},
    {1005, 15002, 20, 3}, {1006, 11003, 15, 2}, {1007, 12001, 5, 1},
};
constexpr int kCaptainUid = 1001;
constexpr int kPlayerLevel = 12;
constexpr int kCardPosMax = 14;  // three deployment columns
constexpr int kLeadership = 80;
constexpr int kCampaignMap = 30202;  // a third-chapter stage the sample group wins

std::string wireCard(const OwnedCard& c) {
  return "[" + std::to_string(c.uid) + "," + std::to_string(c.type) + ",0," + std::to_string(c.level) + "," +
         std::to_string(c.skillLv) + ",0," + std::to_string(c.skillLv) + ",0]";
}

std::string wireCards() {
  std::string out = "[";
  for (const OwnedCard& c : kOwned) out += (out.size() > 1 ? "," : "") + wireCard(c);
  return out + "]";
}

// Replies arrive as JSON text and reach the model through the network
// layer's conversion, numbers as texts.
engine::Dictionary* reply(const std::string& json) {
  auto* d = dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(json.c_str()));
  EXPECT_NE(d, nullptr) << json;
  return d;
}

std::string loginSnapshotJson(const std::string& drawInfo) {
  return R"({"code":0,"cards":)" + wireCards() + R"(,"playerdata":{"userid":424242,"level":)" +
         std::to_string(kPlayerLevel) + R"(,"exp":300,"money":5000,"coin":100,"leadership":)" +
         std::to_string(kLeadership) + R"(,"cardPosMax":)" + std::to_string(kCardPosMax) +
         R"(,"cardGroupMax":4,"strength":40,"strengthMax":60,"friendMax":20,"cardMax":60},)"
         R"("bag":[{"itemId":1001,"count":3},{"itemId":3001,"count":2}],)"
         R"("cardGroup":{"usingId":0,"groups":{)"
         R"("0":{"1001":"7","1002":"11","1003":"3","1004":"5","1005":"9","leaderCardUid":"1001","friendPos":"13"},)"
         R"("1":{"1006":"2","1007":"1","leaderCardUid":"1006","friendPos":"4"}}},)"
         R"("tutorial":{"nowStep":9,"branches":0},"drawInfo":)" +
         drawInfo + R"(,"serverId":3})";
}

// What the login reply's handler does with the snapshot, in its order.
void applyLoginSnapshot(const engine::Dictionary* r) {
  GameData* game = GetGameData();
  game->getCardBagData()->parse(WireValue::arrayForKey(r, "cards"));
  game->getPlayerData()->parse(WireValue::dictForKey(r, "playerdata"));
  game->getBagData()->parse(WireValue::arrayForKey(r, "bag"));
  game->getCardBagData()->parseCardGroups(WireValue::dictForKey(r, "cardGroup"));
  game->getTutorialData()->parse(WireValue::dictForKey(r, "tutorial"));
  game->getBattleDrawCard()->parse(WireValue::dictForKey(r, "drawInfo"));
}

// "" when the object id names something the game knows: a fixed resource
// (coins, gems, ... below 10), an item row or a card row.
std::string objectProblem(int objId) {
  if (objId >= 0 && objId <= 9) return "";
  if (objId >= 1000 && objId <= 9999)
    return GetItemInfoConfig()->getDatByID(objId) ? "" : "item " + std::to_string(objId) + " has no row";
  if (MapIdRule::isCardId(objId))
    return GetCardInfoConfig()->getDatByID(objId) ? "" : "card " + std::to_string(objId) + " has no row";
  return "object id " + std::to_string(objId) + " is outside every range";
}

bool dropListHolds(int dropId, int objId) {
  const std::vector<DropListDat*>* list = GetDropListConfig()->getDatById(dropId);
  return list &&
         std::any_of(list->begin(), list->end(), [&](const DropListDat* d) { return d->getDropObjId() == objId; });
}

// The start reply the server sends for the map: its win flag, the seed, and
// a drop for each monster whose drop list has one, named by the battle uid
// the monster gets (formation order, counted from 1).
std::string startReplyJson(const MapInfoDat* map, unsigned int seed) {
  std::string drops;
  int battleUid = 0;
  for (const MapEmbattleInfoDat* place : GetMapEmbattleInfoConfig()->getFormation(map->getEmbattleId())) {
    ++battleUid;
    const EnemyInfoDat* monster = GetEnemyInfoConfig()->getDatByID(place->getMonsterId());
    const std::vector<DropListDat*>* list = monster ? GetDropListConfig()->getDatById(monster->getDropId()) : nullptr;
    if (!list || list->empty()) continue;
    const DropListDat* entry = (*list)[static_cast<size_t>(battleUid) % list->size()];
    drops += (drops.empty() ? "" : ",") + std::string(R"({"battleUid":)") + std::to_string(battleUid) + R"(,"objId":)" +
             std::to_string(entry->getDropObjId()) + "}";
  }
  return R"({"code":0,"battle":{"result":1,"seed":)" + std::to_string(seed) + R"(,"drops":[)" + drops + "]}}";
}

CardData* ownedCard(int uid) { return GetGameData()->getCardBagData()->getCardByUid(uid); }

// The battle screen's automatic-formation button: the map's formation as
// the enemy info, the player's column limit.
void placeByAutoFormation(const MapInfoDat* map, CardGroupData* group) {
  EnemyEmbattleInfo enemy;
  for (const MapEmbattleInfoDat* place : GetMapEmbattleInfoConfig()->getFormation(map->getEmbattleId())) {
    enemy.loadCard(GetEnemyInfoConfig()->getDatByID(place->getMonsterId()), place->getColumn(), place->getRow(), 1);
  }
  EmbattleUtil::autoEmbattle(group, nullptr, &enemy, GetGameData()->getPlayerData()->getBattleColumnLimit());
}

// A group of the owned cards whose class the map's mask does not forbid.
CardGroupData* allowedGroup(int classMask) {
  CardGroupData* group = CardGroupData::create();
  int pos = 0;
  for (const OwnedCard& owned : kOwned) {
    const int cardClass = ownedCard(owned.uid)->getCardClass();
    if (cardClass >= 1 && cardClass <= 32 && (classMask >> (cardClass - 1) & 1)) continue;
    group->setCardPosInAutoEmbattle(pos++, owned.uid, false);
    if (group->getCaptainId() == 0) group->setCaptainId(owned.uid);
  }
  return group;
}

std::set<int> uidsOf(const CardGroupData* group) {
  std::set<int> uids;
  for (const engine::DictElement& e : group->getCards()->elements()) uids.insert(static_cast<int>(e.intKey));
  return uids;
}

// Every card kept, each on its own cell of the deployment columns, the friend
// slot on a free one of them.
void expectPlacementFits(const CardGroupData* group, const std::set<int>& before) {
  const int cells = GetGameData()->getPlayerData()->getBattleColumnLimit() * 5;
  EXPECT_EQ(uidsOf(group), before);
  std::set<int> used;
  for (const engine::DictElement& e : group->getCards()->elements()) {
    const int pos = WireValue::toInt(e.object);
    EXPECT_TRUE(pos >= 0 && pos < cells) << "card " << e.intKey << " at " << pos;
    EXPECT_TRUE(used.insert(pos).second) << "two cards at " << pos;
  }
  EXPECT_TRUE(group->getFriendPosId() >= 0 && group->getFriendPosId() < cells) << group->getFriendPosId();
  EXPECT_EQ(used.count(group->getFriendPosId()), 0u) << "the friend slot covers a card";
}

// The battle screen's start with the auto button on: the map's formation
// first, then the group's cards, on the rules' own environment.
BattleSetup campaignBattle(const MapInfoDat* map, const CardGroupData* group) {
  BattleSetup setup;
  setup.battleType = kBattleTypeNormal;
  setup.gameEnvironment = true;
  setup.embattleId = map->getEmbattleId();
  setup.cards = HeadlessBattle::cardsFromGroup(group, ownedCard);
  setup.autoBattle = GetGameData()->getPlayerData()->canUseAutoBattle();
  return setup;
}

// Runs the battle and names each card in its trace by what it is rather than
// by its creation order: the player's cards by uid, monsters by battle uid.
// A replay creates the record's cards in the record's order, and the rules
// read only ids for nothing but monsters' drops.
BattleOutcome runByCard(const BattleSetup& setup) {
  BattleOutcome outcome = HeadlessBattle::run(setup);
  std::map<int, int> keyOf;
  for (BattleCard* card : HeadlessBattle::lastCards())
    keyOf[card->getOnlyId()] = card->getCamp() == kCampPlayer ? -card->getUid() : card->getOnlyId();
  for (TickTrace& tick : outcome.trace) {
    for (CardTrace& card : tick.cards) card.onlyId = keyOf[card.onlyId];
    std::sort(tick.cards.begin(), tick.cards.end(),
              [](const CardTrace& a, const CardTrace& b) { return a.onlyId < b.onlyId; });
  }
  return outcome;
}

void expectSameBattle(const BattleOutcome& a, const BattleOutcome& b) {
  ASSERT_EQ(a.trace.size(), b.trace.size());
  for (size_t i = 0; i < a.trace.size(); ++i)
    ASSERT_TRUE(a.trace[i] == b.trace[i]) << "first difference on tick " << i + 1;
  EXPECT_EQ(a.win, b.win);
  EXPECT_EQ(a.turns, b.turns);
  EXPECT_EQ(a.touchEnded, b.touchEnded);
}

class DropRecorder : public BattleViewDelegate {
 public:
  void onDropCard(BattleCard* card, int objId, float delay) override { drops.push_back({card, objId}); }
  std::vector<std::pair<BattleCard*, int>> drops;
};

// What the battle view does as each death is shown: a dead monster checks
// for its drop again (the rules told of it already when it died).
std::vector<std::pair<BattleCard*, int>> presentDeaths() {
  DropRecorder recorder;
  GetGameLogic()->setView(&recorder);
  for (BattleCard* card : HeadlessBattle::lastCards())
    if (card->getCamp() == kCampEnemy && card->isRealDead()) card->checkDropCard(0);
  GetGameLogic()->setView(nullptr);
  return recorder.drops;
}

class GameRoad : public ::testing::Test {
 protected:
  // Launch order: the cipher key, the descramble hook and the texts first,
  // then the tables, which take their names from the texts.
  static void SetUpTestSuite() {
    files = std::make_unique<zr::test::ScopedFileUtils>();
    DataCryptoUtil::initialize();
    DataBaseReader::installDecipherHook();
    TextScramble::installHook();
    engine::FileUtils::getInstance()->setSearchPaths({ZR_ASSETS_DIR});
    textsLoaded = LocalizationUtil::getInstance()->reloadData();
    ConfigManager::getInstance()->reloadData();
  }
  // The file settings back, the texts dropped and the tables empty again, as the suite found them.
  static void TearDownTestSuite() {
    files.reset();
    LocalizationUtil::getInstance()->setTable(nullptr);
    ConfigManager::getInstance()->reloadData();
  }

  void SetUp() override {
    ASSERT_TRUE(textsLoaded);
    ASSERT_EQ(ConfigManager::getInstance()->getFailedLoadCount(), 0);
    GetGameData()->reset();
    engine::Dictionary* snapshot = reply(loginSnapshotJson("{}"));
    ASSERT_NE(snapshot, nullptr);
    applyLoginSnapshot(snapshot);
    map = GetMapInfoConfig()->getDatByID(kCampaignMap);
    ASSERT_NE(map, nullptr);
  }

  void TearDown() override {
    HeadlessBattle::releaseAll();
    GetGameData()->reset();
    engine::AutoreleasePool::getInstance()->clear();
  }

  // The start reply through the start handler into the game's battle data.
  static void startBattle(const MapInfoDat* m, unsigned int seed) {
    engine::Dictionary* start = reply(startReplyJson(m, seed));
    ASSERT_NE(start, nullptr);
    GetGameData()->getBattleData()->parseNormalBattleStart(WireValue::dictForKey(start, "battle"));
  }

  static bool textsLoaded;
  static std::unique_ptr<zr::test::ScopedFileUtils> files;
  const MapInfoDat* map = nullptr;
};

bool GameRoad::textsLoaded = false;
std::unique_ptr<zr::test::ScopedFileUtils> GameRoad::files;

struct NamedRows {
  const char* keyPattern;
  DataBaseReader* table;
  int (*id)(DataBase*);
  std::string (*name)(DataBase*);
};

TEST_F(GameRoad, TablesLoadLocalised) {
  const NamedRows kinds[] = {
      {"CardName_%d", GetCardInfoConfig(), [](DataBase* r) { return static_cast<CardInfoDat*>(r)->getCardType(); },
       [](DataBase* r) { return static_cast<CardInfoDat*>(r)->getCardName(); }},
      {"SkillName_%d", GetSkillInfoConfig(), [](DataBase* r) { return static_cast<SkillInfoDat*>(r)->getSkillId(); },
       [](DataBase* r) { return static_cast<SkillInfoDat*>(r)->getSkillName(); }},
      {"ItemName_%d", GetItemInfoConfig(), [](DataBase* r) { return static_cast<ItemInfoDat*>(r)->getItemId(); },
       [](DataBase* r) { return static_cast<ItemInfoDat*>(r)->getItemName(); }},
      {"MapName_%d", GetMapInfoConfig(), [](DataBase* r) { return static_cast<MapInfoDat*>(r)->getMapId(); },
       [](DataBase* r) { return static_cast<MapInfoDat*>(r)->getMapName(); }},
      {"QuestName_%d", GetQuestConfig(), [](DataBase* r) { return static_cast<QuestDat*>(r)->getQuestId(); },
       [](DataBase* r) { return static_cast<QuestDat*>(r)->getQuestName(); }},
  };
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  for (const NamedRows& kind : kinds) {
    ASSERT_GT(kind.table->numOfRow(), 0) << kind.keyPattern;
    for (int i = 0; i < kind.table->numOfRow(); ++i) {
      DataBase* row = kind.table->rowAtIndex(i);
      char key[64];
      std::snprintf(key, sizeof(key), kind.keyPattern, kind.id(row));
      ASSERT_TRUE(texts->hasKey(key)) << key << " has no text";
      EXPECT_NE(kind.name(row), key);
      EXPECT_EQ(kind.name(row), texts->getDataByKey(key));
    }
  }
  EXPECT_EQ(GetCardInfoConfig()->getDatByID(11001)->getCardName(), "持盾兵");
}

TEST_F(GameRoad, LoginSnapshotFillsTheGameData) {
  GameData* game = GetGameData();
  CardBagData* bag = game->getCardBagData();
  for (const OwnedCard& owned : kOwned) {
    CardData* card = bag->getCardByUid(owned.uid);
    ASSERT_NE(card, nullptr) << owned.uid;
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(card->getType());
    ASSERT_NE(row, nullptr) << card->getType();
    EXPECT_EQ(card->getLevel(), owned.level);
    EXPECT_EQ(card->getLead(), row->getLead());
    EXPECT_GE(card->getActualAttack(), row->getBaseAttack()) << owned.uid;
    EXPECT_GE(card->getActualHp(), row->getBaseHP()) << owned.uid;
    EXPECT_GT(card->getCombatValue(), 0);
    if (card->getSuperSkillId() != 0) {
      EXPECT_NE(GetSkillInfoConfig()->getDatByID(card->getSuperSkillId()), nullptr);
    }
    // The end request and the records carry the card back in the form it came in (and no lock).
    std::string sent = wireCard(owned);
    sent.insert(sent.size() - 1, ",false");
    EXPECT_EQ(JsonUtil::getStringFromCCObject(card->toServerDataArray()), sent);
  }
  EXPECT_EQ(game->getPlayerData()->getBattleColumnLimit(), 3);
  EXPECT_TRUE(game->getPlayerData()->canUseAutoBattle());
  EXPECT_EQ(game->getBagData()->getItemNumById(1001), 3) << "a bag item needs its item row";
  EXPECT_EQ(game->getTutorialData()->getStep(), 9);
  EXPECT_FALSE(game->getBattleDrawCard()->canDraw()) << "a draw state without its count opens no draw";

  ASSERT_EQ(bag->getCardGroupNum(), 4) << "two sent, two padded up to the player's group count";
  CardGroupData* group = bag->getCurrCardGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(uidsOf(group), (std::set<int>{1001, 1002, 1003, 1004, 1005}));
  EXPECT_EQ(group->getCaptainId(), kCaptainUid);
  EXPECT_LE(group->getCurrentNeedLeadership(), game->getPlayerData()->getLeadership());
  EXPECT_TRUE(bag->isInCardGroup(1006));
  EXPECT_FALSE(bag->isInCardGroup(999));
}

TEST_F(GameRoad, CampaignBattleIsReproducible) {
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  ASSERT_NE(group, nullptr);
  const std::set<int> before = uidsOf(group);
  placeByAutoFormation(map, group);
  expectPlacementFits(group, before);
  EXPECT_TRUE(group->getIsDirty()) << "a placed group is saved with the next start";

  constexpr unsigned int kSeed = 20240611;
  constexpr unsigned int kOtherSeed = 99;
  BattleSetup live = campaignBattle(map, group);
  ASSERT_EQ(live.cards.size(), before.size());
  // The captain fires by itself (auto battle); the player taps two others.
  for (int turn = 80; turn <= 600; turn += 40) {
    live.superOrders.push_back({turn, 1002});
    live.superOrders.push_back({turn + 20, 1005});
  }
  startBattle(map, kSeed);
  BattleOutcome first = runByCard(live);
  // The rules drew from the stream of the reply's seed, kept by the game data.
  ASSERT_EQ(GetGameLogic()->battleData(), GetGameData()->getBattleData());
  BattleData seeded;
  seeded.fillRandomNumbers(kSeed);
  EXPECT_EQ(GetGameData()->getBattleData()->getRandomNumbers(), seeded.getRandomNumbers());
  ASSERT_FALSE(first.trace.empty());
  EXPECT_GT(first.trace.back().randomReads, 0);
  ASSERT_TRUE(first.ended);
  EXPECT_TRUE(first.violations.empty()) << first.violations.front();
  EXPECT_LE(first.turns, GetGameLogic()->getBattleTurnLimit() + 1);
  ASSERT_FALSE(first.superSkillData.empty()) << "the captain fires on the game data's tutorial step";
  EXPECT_EQ(first.superSkillData.size() % 2, 0u);
  // What the end request sends as "superskill".
  const std::string sentRecord = JsonUtil::getStringFromCCObject(GetGameLogic()->getSuperSkillDataArray());

  startBattle(map, kSeed);
  expectSameBattle(first, runByCard(live));
  startBattle(map, kOtherSeed);
  const BattleOutcome other = runByCard(live);
  bool differs = other.trace.size() != first.trace.size();
  for (size_t i = 0; !differs && i < first.trace.size(); ++i) differs = !(other.trace[i] == first.trace[i]);
  EXPECT_TRUE(differs) << "another seed in the reply, another battle";

  // The record the server hands back for a replay: the cards and placement
  // the battle was fought with, its seed and the timings sent at its end.
  std::string myCards = "[";
  std::string myGroup = "{";
  for (int uid : before) {
    const OwnedCard* owned =
        std::find_if(std::begin(kOwned), std::end(kOwned), [&](const OwnedCard& c) { return c.uid == uid; });
    myCards += (myCards.size() > 1 ? "," : "") + wireCard(*owned);
    myGroup += "\"" + std::to_string(uid) + "\":" + std::to_string(group->getPosOf(uid)) + ",";
  }
  myCards += "]";
  myGroup += "\"leaderCardUid\":" + std::to_string(group->getCaptainId()) +
             ",\"friendPos\":" + std::to_string(group->getFriendPosId()) + "}";
  engine::Dictionary* recordReply = reply(
      R"({"recordInfo":{"battleType":1,"mapId":)" + std::to_string(kCampaignMap) +
      R"(,"level":12,"userId":424242,"nick":"Aster","myCards":)" + myCards + R"(,"myGroup":)" + myGroup +
      R"(,"battledata":{"result":)" + (first.win ? "1" : "0") + R"(,"seed":)" + std::to_string(kSeed) +
      R"(,"superSkillData":)" + sentRecord + R"(,"freesuper":)" + std::to_string(first.freeFriendSkillTurn) + "}}}");
  ASSERT_NE(recordReply, nullptr);
  NormalRecordData* record = NormalRecordData::create();
  ASSERT_TRUE(record->parse(recordReply));
  ASSERT_EQ(record->getMapId(), kCampaignMap);

  // The battle screen's replay: the cards of the record, the stream from its seed.
  CardGroupData* recorded = CardGroupData::create();
  for (const engine::DictElement& e : record->getCardPosIds()->elements())
    ASSERT_TRUE(recorded->setCardPosInAutoEmbattle(WireValue::toInt(e.object), static_cast<int>(e.intKey), false));
  recorded->setCaptainId(record->getCaptainCardUid());
  BattleSetup replay = campaignBattle(map, recorded);
  replay.cards = HeadlessBattle::cardsFromGroup(recorded, [&](int uid) {
    return static_cast<CardData*>(record->getCards()->objectForKey(static_cast<intptr_t>(uid)));
  });
  ASSERT_EQ(replay.cards.size(), live.cards.size());
  replay.replay = true;
  for (engine::Ref* value : *record->getRecordBattleData()->getSuperSkillData())
    replay.record.push_back(WireValue::toInt(value));
  replay.recordFreeFriendTurn = record->getRecordBattleData()->getFreeSuperTurn();
  BattleData* data = GetGameData()->getBattleData();
  data->clearRandomData();
  data->parseRecord(record->getRecordBattleData());
  EXPECT_EQ(data->getIsWin(), first.win);
  BattleOutcome replayed = runByCard(replay);
  expectSameBattle(first, replayed);
  EXPECT_TRUE(replayed.superSkillData.empty()) << "a replay records nothing";
  EXPECT_EQ(GetGameLogic()->getReplayPairsLeft(), 0) << "every recorded super skill fired";
}

TEST_F(GameRoad, EveryStageMapPlaysAndDropsResolve) {
  int maps = 0;
  int limited = 0;
  int wins = 0;
  int drops = 0;
  for (const auto& entry : GetMapInfoConfig()->getMapInfoDat()) {
    const MapInfoDat* m = entry.second;
    if (m->getMapBattleType() != 1) continue;
    SCOPED_TRACE("map " + std::to_string(m->getMapId()));
    ++maps;
    CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
    if (m->getCondition() > 0 && group->hasLimitCard(m->getCondition())) {
      // The start button refuses the group ("LevelLimitWarning"): the player fields the allowed cards.
      ++limited;
      group = allowedGroup(m->getCondition());
      ASSERT_FALSE(group->getCards()->count() == 0 || group->hasLimitCard(m->getCondition()));
    }
    const std::set<int> before = uidsOf(group);
    placeByAutoFormation(m, group);
    expectPlacementFits(group, before);

    startBattle(m, 1000u + static_cast<unsigned int>(m->getMapId()));
    DropRecorder told;
    BattleSetup battle = campaignBattle(m, group);
    battle.view = &told;
    BattleOutcome outcome = HeadlessBattle::run(battle, false, true);
    ASSERT_TRUE(outcome.ended);
    ASSERT_TRUE(outcome.violations.empty()) << outcome.violations.front();
    if (outcome.win) ++wins;

    // Each drop of the reply names a monster of this battle whose drop list holds it.
    BattleData* data = GetGameData()->getBattleData();
    for (const engine::DictElement& e : data->getDropCardsWithBattleUid()->elements()) {
      const int objId = WireValue::toInt(e.object);
      EXPECT_EQ(objectProblem(objId), "");
      const std::vector<BattleCard*>& cards = HeadlessBattle::lastCards();
      auto owner = std::find_if(cards.begin(), cards.end(), [&](BattleCard* c) { return c->getOnlyId() == e.intKey; });
      ASSERT_NE(owner, cards.end()) << "battle uid " << e.intKey << " is no card";
      EXPECT_EQ((*owner)->getCamp(), kCampEnemy);
      const EnemyInfoDat* monster = GetEnemyInfoConfig()->getDatByID((*owner)->getMonsterId());
      ASSERT_NE(monster, nullptr);
      EXPECT_TRUE(dropListHolds(monster->getDropId(), objId)) << "battle uid " << e.intKey << " drops " << objId;
    }
    // Every monster killed that the reply gave a drop shows it, once.
    int killedWithDrop = 0;
    for (BattleCard* card : HeadlessBattle::lastCards())
      if (card->getCamp() == kCampEnemy && card->isRealDead() && data->getDropOfBattleUid(card->getOnlyId()) != 0)
        ++killedWithDrop;
    // The rules report each drop as its monster dies; showing the deaths adds none.
    const auto shown = told.drops;
    EXPECT_TRUE(presentDeaths().empty());
    EXPECT_EQ(static_cast<int>(shown.size()), killedWithDrop);
    for (const auto& drop : shown) EXPECT_EQ(drop.second, data->getDropOfBattleUid(drop.first->getOnlyId()));
    if (outcome.win) {
      EXPECT_EQ(shown.size(), data->getDropCardsWithBattleUid()->count()) << "a win kills every monster";
    }
    drops += static_cast<int>(shown.size());
    HeadlessBattle::releaseAll();
  }
  EXPECT_EQ(maps, 40) << "36 campaign maps and 4 activity maps";
  EXPECT_EQ(limited, 3) << "the third chapter's bosses forbid classes 1, 3 and 5";
  EXPECT_GT(wins, 0);
  EXPECT_GT(drops, 0);
}

TEST_F(GameRoad, PostBattleDrawRefersToTableRows) {
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  // Leaving the battle screen opens the draw for the map fought.
  draw->onBattleEnd(kCampaignMap);
  ASSERT_TRUE(draw->canDraw());
  const MapInfoDat* drawn = GetMapInfoConfig()->getDatByID(draw->getMapId());
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(drawn->getDrawCostCoin(), 0) << "the second draw's price";
  EXPECT_GT(drawn->getDrawCostGem(), 0) << "the third draw's price";
  const std::vector<DropListDat*>* pool = GetDropListConfig()->getDatById(drawn->getDropId());
  ASSERT_NE(pool, nullptr) << "map " << kCampaignMap << " names drop list " << drawn->getDropId();
  ASSERT_GE(pool->size(), 1u);
  for (const DropListDat* entry : *pool) EXPECT_EQ(objectProblem(entry->getDropObjId()), "");

  // Three draws, each answered from the map's drop list, stored as the draw
  // reply's handler stores them.
  int nextUid = 5000;
  for (int slot = 0; slot < BattleDrawCardData::kSlotCount; ++slot) {
    const DropListDat* entry = (*pool)[static_cast<size_t>(slot) % pool->size()];
    const int objId = entry->getDropObjId();
    std::string cards = "[]";
    if (MapIdRule::isCardId(objId)) cards = "[" + wireCard(OwnedCard{nextUid++, objId, 1, 1}) + "]";
    engine::Dictionary* r =
        reply(R"({"code":0,"dropId":)" + std::to_string(objId) + R"(,"dropCount":)" +
              std::to_string(entry->getDropObjNum()) + R"(,"itemCount":7,"cards":)" + cards + R"(,"drawTime":)" +
              std::to_string(slot) + R"(,"mapId":)" + std::to_string(kCampaignMap) + "}");
    ASSERT_NE(r, nullptr);
    const int dropId = WireValue::toInt(r->objectForKey("dropId"));
    int cardUid = 0;
    if (dropId >= 1000 && dropId <= 9999) {
      GetGameData()->getBagData()->updateItem(dropId, WireValue::toInt(r->objectForKey("itemCount")));
    } else if (MapIdRule::isCardId(dropId)) {
      engine::Array* list = WireValue::arrayForKey(r, "cards");
      auto* card = list && list->count() > 0 ? dynamic_cast<engine::Array*>(list->objectAtIndex(0)) : nullptr;
      ASSERT_NE(card, nullptr);
      GetGameData()->getCardBagData()->addCard(card);
      cardUid = WireValue::toInt(card->objectAtIndex(0));
    }
    const int drawTime = WireValue::toInt(r->objectForKey("drawTime"));
    draw->parseDrawResult(dropId, WireValue::toInt(r->objectForKey("dropCount")), cardUid, drawTime);
    draw->setMapId(WireValue::toInt(r->objectForKey("mapId")));
    draw->setDrawTimes(drawTime + 1);
  }
  EXPECT_FALSE(draw->canDraw());
  for (int slot = 0; slot < BattleDrawCardData::kSlotCount; ++slot) {
    BattleDrawResult* result = draw->getDrawResult(slot);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isDrawn());
    EXPECT_EQ(objectProblem(result->getDropId()), "") << "slot " << slot;
    EXPECT_TRUE(dropListHolds(drawn->getDropId(), result->getDropId())) << "slot " << slot;
    if (result->getDropId() >= 1000 && result->getDropId() <= 9999) {
      EXPECT_EQ(GetGameData()->getBagData()->getItemNumById(result->getDropId()), 7);
    }
    if (MapIdRule::isCardId(result->getDropId())) {
      CardData* card = ownedCard(result->getCardId());
      ASSERT_NE(card, nullptr) << "slot " << slot << " shows a card the bag lacks";
      EXPECT_EQ(card->getType(), result->getDropId());
    }
  }

  // After a restart the login snapshot restores an open draw.
  GetGameData()->reset();
  engine::Dictionary* snapshot =
      reply(loginSnapshotJson(R"({"mapId":)" + std::to_string(kCampaignMap) + R"(,"dropId":)" +
                              std::to_string(drawn->getDropId()) + R"(,"drawTimes":1})"));
  ASSERT_NE(snapshot, nullptr);
  applyLoginSnapshot(snapshot);
  EXPECT_TRUE(draw->canDraw());
  EXPECT_EQ(draw->getDrawTimes(), 1);
  EXPECT_NE(GetMapInfoConfig()->getDatByID(draw->getMapId()), nullptr);
  EXPECT_NE(GetDropListConfig()->getDatById(draw->getDropId()), nullptr);
}

}  // namespace
}  // namespace zr::test
