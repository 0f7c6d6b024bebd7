/*
 * Gives each model test a known starting point in state that is global to the process, then fills
 * in only what a case asks for. The row builders share one path: allocate a row, set its columns,
 * hand it to its table with addRow, and call loadDBFromLocal so that the table takes it up. The
 * other helpers either change the live game data or build text containers for the parsers. Rows
 * must be added after SetUp has emptied the tables, and model parts that build themselves from a
 * table need a reset of their own after that.
 */
#include "ModelFixture.h"

#include "data/config/ActivityConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/EvoConfig.h"
#include "data/config/InfinityLevelConfig.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/OpenServerActConfig.h"
#include "data/config/QuestConfig.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillLevelConfig.h"
#include "data/config/VipConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/TutorialData.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

void ModelTest::SetUp() {
  GetCardInfoConfig()->reset();
  GetSkillInfoConfig()->reset();
  GetSkillEffectConfig()->reset();
  GetEvoConfig()->reset();
  GetItemInfoConfig()->reset();
  GetCardLevelConfig()->reset();
  GetSkillLevelConfig()->reset();
  GetMapInfoConfig()->reset();
  GetLevelStarConfig()->reset();
  GetInfLevelConfig()->reset();
  GetQuestConfig()->reset();
  GetActivityConfig()->reset();
  GetOpenServerActConfig()->reset();
  GetVipConfig()->reset();
  // The tables are emptied first because parts of the model, such as the opening-server records,
  // rebuild themselves from their table on reset and would otherwise bring back rows of an earlier
  // test.
  GetGameData()->reset();
  CardBagData::setSyncTarget(nullptr);
}

// Config rows stay in their tables until the next SetUp empties them; only the game data is reset
// here.
void ModelTest::TearDown() {
  GetGameData()->reset();
  CardBagData::setSyncTarget(nullptr);
  // The pool is cleared last, once the game data has let go of its objects. Containers from dict
  // and wireCard that nothing else holds end here, so pointers to them must not be kept beyond a
  // test.
  engine::AutoreleasePool::getInstance()->clear();
}

// The returned row is the one in the table and is not freed here, so a caller can set further
// columns on it but must not delete it.
CardInfoDat* ModelTest::addCardRow(int type, int lead, int quality, int stars, int phase, int bigType,
                                   int cardClass) {
  auto* row = new CardInfoDat();
  row->setCardType(type);
  row->setLead(lead);
  row->setQuality(quality);
  row->setStars(stars);
  row->setPhase(phase);
  row->setBigType(bigType);
  row->setCardClass(cardClass);
  // The picture name is derived from the type, for example "p10001", so that rows of different
  // types can be told apart by it.
  row->setPicture("p" + std::to_string(type));
  GetCardInfoConfig()->addRow(row);
  // Loading follows every single row, so a test can call the builder repeatedly and use the table
  // after each call.
  GetCardInfoConfig()->loadDBFromLocal();
  return row;
}

ItemInfoDat* ModelTest::addItemRow(int itemId, int itemType, int synthesisNum, int replacePrice) {
  auto* row = new ItemInfoDat();
  row->setItemId(itemId);
  row->setItemType(itemType);
  row->setSynthesisNum(synthesisNum);
  row->setReplacePrice(replacePrice);
  GetItemInfoConfig()->addRow(row);
  GetItemInfoConfig()->loadDBFromLocal();
  return row;
}

EvoDat* ModelTest::addEvoRow(int evoId, int evoType) {
  auto* row = new EvoDat();
  row->setEvoId(evoId);
  row->setEvoType(evoType);
  GetEvoConfig()->addRow(row);
  GetEvoConfig()->loadDBFromLocal();
  return row;
}

MapInfoDat* ModelTest::addMapRow(int mapId) {
  auto* row = new MapInfoDat();
  row->setMapId(mapId);
  GetMapInfoConfig()->addRow(row);
  GetMapInfoConfig()->loadDBFromLocal();
  return row;
}

void ModelTest::addVipRow(int vipLv, int buyTimes, std::vector<int> prices, int useGemEvo) {
  auto* row = new VipDat();
  row->setVipLv(vipLv);
  row->setBuyStrengthTimes(buyTimes);
  row->setBuyStrengthCost(prices);
  row->setUseGemEvo(useGemEvo);
  GetVipConfig()->addRow(row);
  GetVipConfig()->loadDBFromLocal();
}

void ModelTest::addQuestRow(int questId, int prevId) {
  auto* row = new QuestDat();
  row->setQuestId(questId);
  row->setPrevId(prevId);
  GetQuestConfig()->addRow(row);
  GetQuestConfig()->loadDBFromLocal();
}

void ModelTest::addTowerRow(int layer, int questId) {
  auto* row = new InfinityLevelDat();
  row->setLayerId(layer);
  row->setQuestId(questId);
  GetInfLevelConfig()->addRow(row);
  GetInfLevelConfig()->loadDBFromLocal();
}

// Puts the quest straight into the live dictionary without going through a parser or needing a
// table row. The key is the same id that the quest carries, so the two cannot disagree.
QuestData* ModelTest::holdQuest(int questId, int state) {
  QuestData* quest = QuestData::create();
  quest->setQuestId(questId);
  quest->setQuestState(state);
  GetGameData()->getQuestsData()->getQuests()->setObject(quest, static_cast<intptr_t>(questId));
  return quest;
}

// Goes through the parser on purpose, so the card is made the way a server reply makes it. The
// fields are positional: uid first, type second, level fourth, the rest fixed. The result is
// looked up afterwards by uid, so the caller gets the object the collection holds and not a copy.
CardData* ModelTest::own(int uid, int type, int level) {
  GetGameData()->getCardBagData()->addCard(wireCard({std::to_string(uid), std::to_string(type), "0",
                                                     std::to_string(level), "1", "0", "1", "0"}));
  return GetGameData()->getCardBagData()->getCardByUid(uid);
}

void ModelTest::setPlayer(int leadership, int cardPosMax) {
  PlayerData* player = GetGameData()->getPlayerData();
  player->setLeadership(leadership);
  player->setCardPosMax(cardPosMax);
}

// Values can only be text here. A case that needs a nested container or a value of the wrong kind
// has to add it with setObject afterwards.
engine::Dictionary* ModelTest::dict(std::initializer_list<std::pair<const char*, std::string>> entries) {
  engine::Dictionary* d = engine::Dictionary::create();
  for (const auto& e : entries) d->setObject(engine::String::create(e.second), std::string(e.first));
  return d;
}

// The order of the values is their meaning, and the length is not checked, which lets a test build
// a card that is too short.
engine::Array* ModelTest::wireCard(std::initializer_list<std::string> values) {
  engine::Array* a = engine::Array::create();
  for (const std::string& v : values) a->addObject(engine::String::create(v));
  return a;
}
