/*
 * Reads one mail into its texts, state, deletion countdown and rewards, which are stored as counts
 * under integer item ids. The reward dictionary is created once and emptied on each parse, so
 * hasReward reflects the latest reply.
 */
#include "data/model/MailData.h"

#include <cmath>

#include "app/util/LocalizationUtil.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace {
// The server names these texts by key; the client holds their words.
const char* const kVipTitleKey = "Lumo_VIP_LOGIN_REWARD_MAIL_TITLE";
const char* const kVipContentKey = "Lumo_VIP_LOGIN_REWARD_MAIL_CONTENT";
}  // namespace

MailData* MailData::create() {
  auto* mail = new MailData();
  mail->autorelease();
  return mail;
}

MailData::MailData() : m_rewards(engine::Dictionary::create()) { m_rewards->retain(); }

MailData::~MailData() { engine::safeRelease(m_rewards); }

void MailData::parse(const engine::Dictionary* data) {
  if (!data) return;
  m_title.clear();
  m_content.clear();
  WireValue::readString(data, "title", m_title);
  WireValue::readString(data, "content", m_content);
  // Only a title equal to the whole key is replaced by the localized text; others stay as sent.
  if (m_title == kVipTitleKey) m_title = LocalizationUtil::getInstance()->getDataByKey(kVipTitleKey);
  if (m_content == kVipContentKey) m_content = LocalizationUtil::getInstance()->getDataByKey(kVipContentKey);
  m_mailId = m_mailState = 0;
  m_deleteCD = 0;
  WireValue::readInt(data, "id", m_mailId);
  WireValue::readInt(data, "state", m_mailState);
  WireValue::readDouble(data, "deleteCD", m_deleteCD);
  m_rewards->removeAllObjects();
  if (const engine::Array* rewards = WireValue::arrayForKey(data, "rewards")) {
    for (engine::Ref* item : *rewards) {
      auto* entry = dynamic_cast<engine::Dictionary*>(item);
      // Item id 0 is accepted, so -1 has to mark a missing id. Both locals start afresh for each
      // entry, and one lacking an id or a positive count is dropped.
      int itemId = -1;
      int count = 0;
      WireValue::readInt(entry, "itemId", itemId);
      WireValue::readInt(entry, "count", count);
      if (itemId >= 0 && count > 0) m_rewards->setObject(engine::Integer::create(count), static_cast<intptr_t>(itemId));
    }
  }
}

bool MailData::hasReward() const { return m_rewards->count() > 0; }

void MailData::updateData(double dt) {
  // A NaN step would stick in the countdown, because the comparison below is false for NaN.
  if (!std::isfinite(dt)) return;
  m_deleteCD -= dt;
  if (m_deleteCD < 0) m_deleteCD = 0;
}
