#include "data/model/AssistantData.h"

#include "data/model/CardData.h"

AssistantData* AssistantData::create() {
  auto* assistant = new AssistantData();
  assistant->autorelease();
  return assistant;
}

AssistantData::~AssistantData() { engine::safeRelease(m_card); }

void AssistantData::setCard(CardData* card) { engine::safeAssign(m_card, card); }

void AssistantData::reset() {
  m_kind = kAssistantKindStranger;
  m_userId = m_level = m_freeSuper = 0;
  m_openId.clear();
  m_snsNick.clear();
  m_nickName.clear();
  engine::safeRelease(m_card);
}
