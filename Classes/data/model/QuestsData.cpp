#include "data/model/QuestsData.h"

#include "data/model/QuestData.h"
#include "engine/Dictionary.h"

QuestsData::QuestsData() : m_quests(engine::Dictionary::create()) { m_quests->retain(); }

QuestsData::~QuestsData() { engine::safeRelease(m_quests); }

void QuestsData::reset() {
  m_quests->removeAllObjects();
  m_freeRefreshCount = m_refreshCount = m_refreshCost = m_score = m_completeCount = m_completeLimit = 0;
}

QuestData* QuestsData::getQuestById(int questId) const {
  return static_cast<QuestData*>(m_quests->objectForKey(static_cast<intptr_t>(questId)));
}
