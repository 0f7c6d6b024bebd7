/*
 * Keeps the mail box in one retained array that parse empties and refills, so the array from
 * getMails stays the same object. The unchecked casts to MailData rely on parse adding nothing
 * else.
 */
#include "data/model/MailsData.h"

#include "data/model/MailData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"

MailsData::MailsData() : m_list(engine::Array::createWithCapacity(100)) { m_list->retain(); }

MailsData::~MailsData() { engine::safeRelease(m_list); }

void MailsData::reset() { m_list->removeAllObjects(); }

void MailsData::parse(const engine::Array* list) {
  if (!list) return;
  // Runs after the null check, so a null list keeps the old mails while an empty one clears the
  // box.
  m_list->removeAllObjects();
  for (engine::Ref* item : *list) {
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    MailData* mail = MailData::create();
    mail->parse(entry);
    m_list->addObject(mail);
  }
}

int MailsData::getMailNum() const { return static_cast<int>(m_list->count()); }

int MailsData::getUnreadMailNum() const {
  int n = 0;
  for (engine::Ref* mail : *m_list) {
    if (static_cast<MailData*>(mail)->getMailState() == 0) ++n;
  }
  return n;
}

void MailsData::updateData(double dt) {
  for (engine::Ref* mail : *m_list) static_cast<MailData*>(mail)->updateData(dt);
}
