/*
 * Turns server replies, records and manual set-ups into the state one battle reads: outcome,
 * random stream, drops and monsters. The parse methods that accept their input call reset first,
 * then fill in what their source carries, so nothing of the previous battle survives. Seeded
 * sources fill the random list at once and getRandomNum walks it with m_readIndex; sources without
 * a seed leave the list empty, which selects the fixed table. parseDrops only adds to the
 * containers and relies on its callers having reset them.
 */
#include "battle/rules/BattleData.h"

#include "battle/rules/BattleMonsterData.h"
#include "battle/rules/BattleRandom.h"
#include "battle/rules/BattleTypes.h"
#include "data/model/RecordBattleData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

// Battles without a seed (manual and scripted battles) draw from this table.
const int BattleData::kFixedRandomTable[kRandomCount] = {
    37286, 94253, 9421,  58186, 70713, 70814, 44838, 14080, 92654, 47359,  //
    30663, 22003, 16781, 7815,  69465, 21093, 88789, 88383, 62660, 67207,  //
    70453, 19379, 77144, 45301, 61792, 73765, 22645, 74256, 61979, 6815,   //
    35457, 17150, 73046, 56683, 89448, 20172, 46426, 23111, 28939, 87237,  //
    13272, 40752, 5685,  89602, 87220, 30451, 36555, 71181, 34055, 97246,  //
    44053, 66576, 91663, 94211, 22969, 35256, 76035, 58324, 70819, 87761,  //
    86195, 13885, 91007, 20387, 20103, 79438, 10909, 48761, 87544, 6803,   //
    3172,  41494, 81591, 51944, 23999, 64993, 37185, 45030, 38793, 20526,  //
    14959, 1894,  71363, 63305, 91565, 4269,  49829, 33660, 76727, 81627,  //
    86711, 57332, 57216, 22994, 12881, 68596, 85310, 71610, 59273, 47280,
};

// The object is handed to the autorelease pool, so a caller that keeps it must retain it.
BattleData* BattleData::create() {
  auto* data = new BattleData();
  data->autorelease();
  return data;
}

BattleData::BattleData()
    : m_drops(engine::Array::create()),
      m_dropsByUid(engine::Dictionary::create()),
      m_monsters(engine::Array::createWithCapacity(128)) {
  // The containers come from create functions that keep no reference for us, so each is retained
  // here and released once in the destructor.
  m_drops->retain();
  m_dropsByUid->retain();
  m_monsters->retain();
  m_randomNumbers.reserve(1024);
}

BattleData::~BattleData() {
  engine::safeRelease(m_drops);
  engine::safeRelease(m_dropsByUid);
  engine::safeRelease(m_monsters);
}

// Empties the containers instead of replacing them, so pointers handed out by getDrops or
// getMonsters stay valid but lose their contents. The random list is emptied too, so a seed must
// be applied after this call.
void BattleData::reset() {
  m_isWin = false;
  m_randomNumbers.clear();
  m_readIndex = 0;
  m_drops->removeAllObjects();
  m_dropsByUid->removeAllObjects();
  m_settle = SettleResult();
  m_monsters->removeAllObjects();
}

// All numbers are drawn right after seeding and stored, so getRandomNum never touches the
// generator and other users of it cannot disturb the stream.
void BattleData::fillRandomNumbers(unsigned int seed) {
  battle_srand(seed);
  m_randomNumbers.clear();
  for (int i = 0; i < kRandomCount; ++i) m_randomNumbers.push_back(battle_rand() % kBattleRandomRange);
  m_readIndex = 0;
}

// Keeps each drop twice: by battle uid for the card that drops it, and in reply order for the
// whole list. A reply without "drops" adds nothing.
void BattleData::parseDrops(const engine::Dictionary* data) {
  engine::Array* drops = WireValue::arrayForKey(data, "drops");
  if (!drops) return;
  for (engine::Ref* item : *drops) {
    auto* drop = dynamic_cast<engine::Dictionary*>(item);
    if (!drop) continue;
    int battleUid = WireValue::toInt(drop->objectForKey("battleUid"));
    int objId = WireValue::toInt(drop->objectForKey("objId"));
    m_dropsByUid->setObject(engine::Integer::create(objId), static_cast<intptr_t>(battleUid));
    m_drops->addObject(engine::Integer::create(objId));
  }
}

void BattleData::parse(const engine::Dictionary* data) {
  if (!data) return;
  reset();
  // Exactly 1 is a win; a missing result or a value such as 2 is not.
  m_isWin = WireValue::toInt(data->objectForKey("result")) == 1;
  // A missing seed reads as 0, like every missing number of a reply.
  fillRandomNumbers(static_cast<unsigned int>(WireValue::toInt(data->objectForKey("seed"))));
  parseDrops(data);
}

void BattleData::parseNormalBattleStart(const engine::Dictionary* data) { parse(data); }

void BattleData::parseRecordValues(int result, int seed) {
  reset();
  m_isWin = result == 1;
  fillRandomNumbers(static_cast<unsigned int>(seed));
}


void BattleData::parseRecord(const RecordBattleData* record) {
  if (!record) return;
  parseRecordValues(record->getResult(), record->getSeed());
}

// The reset also discards the seeded numbers, so draws after this call come from the fixed table,
// from its start.
void BattleData::parseNormalBattleEnd(const engine::Dictionary* data) {
  if (!data) return;
  reset();
  m_isWin = false;
  if (engine::Ref* result = data->objectForKey("result")) m_isWin = WireValue::toBool(result);
  parseDrops(data);
}

// Unlike the other parsers, a null list still resets and leaves a won battle without drops. The
// entries' uids are not read, so getDropOfBattleUid gives 0 here.
void BattleData::parseLevelRushData(const engine::Array* data) {
  reset();
  m_isWin = true;
  if (!data) return;
  for (engine::Ref* item : *data) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    m_drops->addObject(engine::Integer::create(WireValue::toInt(entry->objectForKey("objId"))));
  }
}

void BattleData::parseManualBattle(const engine::Dictionary* data) {
  if (!data) return;
  reset();
  if (engine::Array* monsters = WireValue::arrayForKey(data, "monsters")) {
    for (engine::Ref* item : *monsters) {
      BattleMonsterData* monster = BattleMonsterData::create();
      // An entry that is not a dictionary is parsed as null but still adds a monster, so the list
      // stays as long as the reply's.
      monster->parse(dynamic_cast<engine::Dictionary*>(item));
      m_monsters->addObject(monster);
    }
  }
  parseDrops(data);
}

// The index counts on without limit and is reduced only when reading: with 100 numbers, index 100
// reads entry 0 again and index 205 reads entry 5.
int BattleData::getRandomNum() {
  unsigned int index = m_readIndex++;
  if (!m_randomNumbers.empty()) return m_randomNumbers[index % m_randomNumbers.size()];
  return kFixedRandomTable[index % kRandomCount];
}

int BattleData::getDropOfBattleUid(int battleUid) const {
  auto* objId = dynamic_cast<engine::Integer*>(m_dropsByUid->objectForKey(static_cast<intptr_t>(battleUid)));
  return objId ? static_cast<int>(objId->getValue()) : 0;
}

// Experience comes before level in the parameters but after it in the struct. All are ints, so
// swapped arguments would compile silently.
void BattleData::setSettleResult(int expBefore, int levelBefore, int expAfter, int levelAfter, int coins,
                                 int friendshipPoints, bool vip) {
  m_settle.levelBefore = levelBefore;
  m_settle.levelAfter = levelAfter;
  m_settle.expBefore = expBefore;
  m_settle.expAfter = expAfter;
  m_settle.coins = coins;
  m_settle.friendshipPoints = friendshipPoints;
  m_settle.vip = vip;
}
