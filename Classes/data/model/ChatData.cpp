/*
 * Turns a server chat entry into fields ready for display, decoding the text and shifting and
 * reformatting the time.
 */
#include "data/model/ChatData.h"

#include "app/util/DateTime.h"
#include "data/model/WireValue.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"

namespace {
// The chat shows the server's time in its own zone.
constexpr int kServerZoneHours = 8;
}  // namespace

ChatData* ChatData::create() {
  auto* chat = new ChatData();
  chat->autorelease();
  return chat;
}

std::string ChatData::displayTime(const std::string& serverTime) {
  DateTime when(serverTime);
  when.addHours(kServerZoneHours);
  const std::string utc = when.getUTCString();
  const size_t t = utc.find('T');
  if (t == std::string::npos) return utc;
  std::string clock = utc.substr(t + 1);
  // Cuts the fraction off: "04:30:15.000Z" becomes "04:30:15". Without a dot, find gives npos and
  // substr keeps the whole text.
  clock = clock.substr(0, clock.find('.'));
  return utc.substr(0, t) + " " + clock;
}

void ChatData::parse(const engine::Dictionary* data) {
  if (!data) return;
  // Fields are cleared before reading so that a reused object shows nothing from its former line.
  m_chatId = 0;
  WireValue::readInt(data, "chatId", m_chatId);
  m_from.clear();
  WireValue::readString(data, "from", m_from);
  m_to.clear();
  WireValue::readString(data, "target", m_to);
  std::string encoded;
  WireValue::readString(data, "chat", encoded);
  if (!engine::Base64::decode(encoded, m_msg)) m_msg.clear();
  std::string time;
  m_timeStr = WireValue::readString(data, "time", time) ? displayTime(time) : "old data";
}
