/*
 * Puts the process-wide state that the model suites share into a known condition around each case,
 * and builds the inputs they feed to it. SetUp and TearDown run the same resets, so a case neither
 * inherits rows, texts or service sources nor leaves them behind. A case adds its table rows first
 * and then parses containers made by the builders, as the models look those rows up. The builders'
 * containers stay valid until TearDown clears the autorelease pool.
 */
#include "Model2Fixture.h"

#include <cstdlib>
#include <ctime>

#include "app/util/LocalizationUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/IapConfig.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/MapStarConfig.h"
#include "data/config/OpenServerActConfig.h"
#include "data/config/OpenServerActDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/config/ShopRandomConfig.h"
#include "data/config/VipConfig.h"
#include "data/model/GameData.h"
#include "data/model/ModelServices.h"
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace {
void resetTables() {
  GetCardInfoConfig()->reset();
  GetMapInfoConfig()->reset();
  GetQuestConfig()->reset();
  GetOpenServerActConfig()->reset();
  GetVipConfig()->reset();
  GetIapConfig()->reset();
  GetShopRandomConfig()->reset();
  GetMapStarConfig()->reset();
}
}  // namespace

void Model2Test::SetUp() {
  setenv("TZ", "UTC", 1);
  // The C library takes up a changed TZ for certain only after tzset. TearDown does not restore
  // the zone, so it stays UTC for the rest of the process.
  tzset();
  resetTables();
  ModelServices::resetSources();
  LocalizationUtil::getInstance()->setTable(nullptr);
  GetGameData()->reset();
}

void Model2Test::TearDown() {
  GetGameData()->reset();
  ModelServices::resetSources();
  LocalizationUtil::getInstance()->setTable(nullptr);
  resetTables();
  // The pool is cleared last, when the game data and the tables have already been reset and no
  // longer need the autoreleased containers.
  engine::AutoreleasePool::getInstance()->clear();
}

engine::Dictionary* Model2Test::dict(std::initializer_list<std::pair<const char*, std::string>> entries) {
  engine::Dictionary* d = engine::Dictionary::create();
  for (const auto& e : entries) d->setObject(engine::String::create(e.second), std::string(e.first));
  return d;
}

// Returns the dictionary it was given, not a copy, so calls can be nested and the caller's own
// pointer sees the new entry.
engine::Dictionary* Model2Test::with(engine::Dictionary* d, const char* key, engine::Ref* value) {
  d->setObject(value, std::string(key));
  return d;
}

engine::Array* Model2Test::array(std::initializer_list<engine::Ref*> items) {
  engine::Array* a = engine::Array::create();
  for (engine::Ref* item : items) a->addObject(item);
  return a;
}

engine::Array* Model2Test::wireCard(int uid, int type, int level) {
  engine::Array* a = engine::Array::create();
  // Every number is sent as text. wireCard(2, 10001, 20) gives "2", "10001", "0", "20", "1", "0",
  // "1", "0".
  for (int v : {uid, type, 0, level, 1, 0, 1, 0}) a->addObject(engine::String::create(std::to_string(v)));
  return a;
}

void Model2Test::addCardRow(int type, int cardClass, int superSkillId, int evoId, const std::string& name) {
  // The row is handed to the table and not deleted here. Quality and stars are fixed at 1, so
  // cases can differ only in the values passed in.
  auto* row = new CardInfoDat();
  row->setCardType(type);
  row->setCardClass(cardClass);
  row->setSuperSkillId(superSkillId);
  row->setEvoId(evoId);
  row->setCardName(name);
  row->setQuality(1);
  row->setStars(1);
  GetCardInfoConfig()->addRow(row);
  GetCardInfoConfig()->loadDBFromLocal();
}

void Model2Test::addMapRow(int mapId, const std::string& name) {
  auto* row = new MapInfoDat();
  row->setMapId(mapId);
  row->setMapName(name);
  GetMapInfoConfig()->addRow(row);
  GetMapInfoConfig()->loadDBFromLocal();
}

void Model2Test::addQuestRow(int questId, int type, int checkType, const std::string& desc,
                             std::initializer_list<int> checkParam1, int checkParam2, bool showInTown) {
  auto* row = new QuestDat();
  row->setQuestId(questId);
  row->setType(type);
  row->setCheckType(checkType);
  row->setQuestDesc(desc);
  // Copied into a vector because the storage behind an initializer list lasts only as long as the
  // caller's expression.
  row->setCheckParam1(std::vector<int>(checkParam1));
  row->setCheckParam2(checkParam2);
  row->setIsShowInTown(showInTown);
  GetQuestConfig()->addRow(row);
  GetQuestConfig()->loadDBFromLocal();
}

void Model2Test::addOpenServerActRow(int actId, int actType) {
  auto* row = new OpenServerActDat();
  row->setActId(actId);
  row->setActType(actType);
  GetOpenServerActConfig()->addRow(row);
  GetOpenServerActConfig()->loadDBFromLocal();
}

void Model2Test::setTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
  // A fresh table is installed on each call, so a second call replaces the earlier texts instead
  // of adding to them.
  engine::Dictionary* table = engine::Dictionary::create();
  for (const auto& t : texts) table->setObject(engine::String::create(t.second), std::string(t.first));
  LocalizationUtil::getInstance()->setTable(table);
}
