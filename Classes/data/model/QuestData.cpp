#include "data/model/QuestData.h"

#include "engine/Dictionary.h"

QuestData* QuestData::create() {
  auto* quest = new QuestData();
  quest->autorelease();
  return quest;
}

QuestData::~QuestData() { engine::safeRelease(m_params); }

void QuestData::setParams(engine::Dictionary* params) { engine::safeAssign(m_params, params); }
