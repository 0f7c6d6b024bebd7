/*
 * Holds the player's state in the endless tower: the current run with its monsters, the ranking
 * and the record. The run and the ranking are parsed separately, and each leaves the other's data
 * alone, apart from the player's own rank, which comes with the run. isPromoteQuestFinish then
 * joins the current layer with the quest tables and the quests held to tell whether the next
 * layer's quest is done.
 */
#include "data/model/InfinityLevelData.h"

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <vector>

#include "battle/rules/BattleMonsterData.h"
#include "data/config/InfinityLevelConfig.h"
#include "data/config/QuestConfig.h"
#include "data/model/GameData.h"
#include "data/model/InfiRankData.h"
#include "data/model/InfiTopHistoryData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

InfinityLevelData::InfinityLevelData()
    : m_enemies(engine::Array::createWithCapacity(32)),
      m_ranks(engine::Array::createWithCapacity(32)),
      m_topHistory(InfiTopHistoryData::create()) {
  m_enemies->retain();
  m_ranks->retain();
  m_topHistory->retain();
}

InfinityLevelData::~InfinityLevelData() {
  engine::safeRelease(m_enemies);
  engine::safeRelease(m_ranks);
  engine::safeRelease(m_topHistory);
}

void InfinityLevelData::reset() {
  m_enemies->removeAllObjects();
  m_ranks->removeAllObjects();
  // The record is cleared in place, so pointers to it stay valid after a reset.
  m_topHistory->reset();
  m_playTime.clear();
  m_curLayer = m_curLevel = m_state = m_resetCount = m_curMapId = m_myRank = 0;
  m_isFirstData = true;
}

void InfinityLevelData::parse(const engine::Dictionary* data) {
  engine::Dictionary* info = WireValue::dictForKey(data, "info");
  if (!info) return;
  // Stays false until reset, which marks that run data has arrived at least once.
  m_isFirstData = false;
  std::string text;
  int v = 0;
  if (WireValue::readString(info, "playTime", text)) setPlayTime(text);
  // Kept as the server counts it, unlike the layer in the next line, which is shifted to count
  // from 1.
  if (WireValue::readInt(info, "subLevel", v)) setCurLevel(v);
  if (WireValue::readInt(info, "level", v)) setCurLayer(WireValue::clampToInt(v + 1LL));
  if (WireValue::readInt(info, "state", v)) setState(v);
  if (WireValue::readInt(info, "resetCount", v)) setResetCount(v);
  if (WireValue::readInt(info, "mapId", v)) setCurMapId(v);
  if (engine::Array* monsters = WireValue::arrayForKey(info, "monsters")) {
    // Cleared when the key is there, so an update without "monsters" keeps the enemies and an
    // empty array removes them.
    m_enemies->removeAllObjects();
    for (engine::Ref* element : *monsters) {
      auto* item = dynamic_cast<engine::Dictionary*>(element);
      if (!item) continue;
      BattleMonsterData* monster = BattleMonsterData::create();
      monster->parse(item);
      m_enemies->addObject(monster);
    }
  }
  // The rank lies beside "info", not in it, yet it is read just when "info" is present.
  if (WireValue::readInt(data, "rank", v)) setMyRank(v);
}

void InfinityLevelData::parseRanks(const engine::Dictionary* data) {
  if (!data) return;
  m_ranks->removeAllObjects();
  std::vector<InfiRankData*> rows;
  for (const engine::DictElement& e : data->elements()) {
    int rank = 0;
    auto* item = dynamic_cast<engine::Dictionary*>(e.object);
    if (!item || !WireValue::parseDecimalKey(e.strKey, rank)) continue;
    InfiRankData* row = InfiRankData::create();
    row->parse(rank, item);
    rows.push_back(row);
  }
  // The dictionary's order is not relied on: the keys "10", "2", "1" become numbers and are listed
  // as 1, 2, 10.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const InfiRankData* a, const InfiRankData* b) { return a->getRank() < b->getRank(); });
  for (InfiRankData* row : rows) m_ranks->addObject(row);
}

// One reset a day: a count of 0 gives 1, a count of 1 gives 0, and a higher count goes below 0.
int InfinityLevelData::getTodayCanResetCount() const { return WireValue::clampToInt(1LL - m_resetCount); }

bool InfinityLevelData::isPromoteQuestFinish() const {
  // The top layer has no next one to open.
  const InfinityLevelDat* layer =
      m_curLayer < INT_MAX ? GetInfLevelConfig()->getDatById(m_curLayer + 1) : nullptr;
  if (!layer) return true;
  QuestsData* quests = GetGameData()->getQuestsData();
  const int own = layer->getQuestId();
  std::unordered_set<int> seen;
  // Walks back from the layer's quest through the earlier ones. With the chain 10, 20, 30 and own
  // quest 30, holding 20 gives false, as 30 is still to come. Holding none of them gives true: the
  // chain counts as done. A layer with quest id 0 skips the loop and is also true.
  for (int q = own; q != 0;) {
    if (!seen.insert(q).second) return true;  // a loop in the table: the chain has no earlier quest
    // The layer's own quest must be complete; an earlier one that is held means false even when it
    // is complete.
    if (QuestData* held = quests->getQuestById(q)) return q == own ? held->isComplete() : false;
    const QuestDat* row = GetQuestConfig()->getDatById(q);
    if (!row) return true;
    q = row->getPrevId();
  }
  return true;
}
