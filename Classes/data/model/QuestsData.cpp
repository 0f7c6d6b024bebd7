/*
 * Holds the current quests by quest id, along with the counters for the random ones. parse
 * rebuilds the whole set from a server list and completeQuest swaps in a single quest; the queries
 * then walk the dictionary and read each quest's state. The two finish methods change only the
 * local state, so the next parse replaces what they marked.
 */
#include "data/model/QuestsData.h"

#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/GameData.h"
#include "data/model/QuestData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

QuestsData::QuestsData() : m_quests(engine::Dictionary::create()) { m_quests->retain(); }

QuestsData::~QuestsData() { engine::safeRelease(m_quests); }

void QuestsData::reset() {
  m_quests->removeAllObjects();
  m_freeRefreshCount = m_refreshCount = m_refreshCost = m_score = m_completeCount = m_completeLimit = 0;
}

void QuestsData::parse(const engine::Dictionary* data) {
  if (!data) return;
  m_quests->removeAllObjects();
  if (const engine::Array* quests = WireValue::arrayForKey(data, "quests")) {
    for (engine::Ref* item : *quests) {
      QuestData* quest = QuestData::create();
      // Entries that are no dictionary, lack a table row or are hidden by canShow are left out
      // here.
      if (!quest->parse(dynamic_cast<engine::Dictionary*>(item)) || !quest->canShow()) continue;
      m_quests->setObject(quest, static_cast<intptr_t>(quest->getQuestId()));
    }
  }
  // Without a random part the old counters stay; with one, a key it lacks becomes 0, because read
  // starts from 0.
  if (const engine::Dictionary* random = WireValue::dictForKey(data, "random")) {
    auto read = [random](const char* key) {
      int v = 0;
      WireValue::readInt(random, key, v);
      return v;
    };
    m_freeRefreshCount = read("refreshFreeCount");
    m_score = read("score");
    m_refreshCount = read("refreshCount");
    m_refreshCost = read("refreshCost");
    m_completeCount = read("completeCount");
    m_completeLimit = read("completeLimit");
  }
  GameData* g = GetGameData();
  // Decided only while the stored state is 0: it becomes 1 if the main quest is complete, and 2 if
  // it is running or there is none. This must follow the rebuild above, which getCurMainQuest
  // searches.
  if (g->getForeverHideRewardPopupState() == 0) {
    const QuestData* main = getCurMainQuest();
    g->setForeverHideRewardPopupState(main && main->isComplete() ? 1 : 2);
  }
}

void QuestsData::completeQuest(const engine::Dictionary* data) {
  QuestData* quest = QuestData::create();
  if (!quest->parse(data)) return;
  // Stored with the state the data gives and without asking canShow; an id already present is
  // replaced.
  m_quests->setObject(quest, static_cast<intptr_t>(quest->getQuestId()));
}

QuestData* QuestsData::getQuestById(int questId) const {
  return static_cast<QuestData*>(m_quests->objectForKey(static_cast<intptr_t>(questId)));
}

QuestData* QuestsData::getCurMainQuest() const {
  for (const engine::DictElement& e : m_quests->elements()) {
    auto* quest = static_cast<QuestData*>(e.object);
    const QuestDat* row = GetQuestConfig()->getDatById(quest->getQuestId());
    // A complete quest still qualifies, a closed one does not; with several matches the first in
    // dictionary order is returned.
    if (row && row->getIsShowInTown() && quest->getQuestState() != kQuestStateClosed) return quest;
  }
  return nullptr;
}

bool QuestsData::countsAsComplete(const QuestData* quest) const {
  if (!quest->isComplete()) return false;
  // A complete random quest stops counting once the score exceeds the cap; a score equal to the
  // cap still counts.
  return quest->getQuestType() != kRandomQuestType || m_score <= kRandomScoreCap;
}

int QuestsData::getCompleteQuestNum() const {
  int n = 0;
  for (const engine::DictElement& e : m_quests->elements()) {
    if (countsAsComplete(static_cast<QuestData*>(e.object))) ++n;
  }
  return n;
}

int QuestsData::getCompleteQuestNumByType(int type) const {
  int n = 0;
  for (const engine::DictElement& e : m_quests->elements()) {
    auto* quest = static_cast<QuestData*>(e.object);
    if (quest->getQuestType() == type && countsAsComplete(quest)) ++n;
  }
  return n;
}

void QuestsData::finishAppRateQuest() {
  for (const engine::DictElement& e : m_quests->elements()) {
    auto* quest = static_cast<QuestData*>(e.object);
    if (quest->getCheckType() == 9) {
      quest->complete();
      return;
    }
  }
}

void QuestsData::finishSNSShareQuest() {
  for (const engine::DictElement& e : m_quests->elements()) {
    auto* quest = static_cast<QuestData*>(e.object);
    // Either type matches, but just the first quest found is marked, so a second one stays as it
    // was.
    if (quest->getCheckType() == 17 || quest->getCheckType() == 31) {
      quest->complete();
      return;
    }
  }
}
