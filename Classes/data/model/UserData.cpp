/*
 * Fills the account from a server record, taking it whole or not at all; isRecord and parse share
 * readRecord, so both accept the same records.
 */
#include "data/model/UserData.h"

#include "data/model/WireValue.h"
#include "engine/Dictionary.h"

UserData::UserData() { reset(); }

void UserData::reset() {
  m_userId = 0;
  m_userName.clear();
  m_nickName.clear();
  m_email.clear();
}

namespace {

// The && chain stops at the first absent key, so the outputs may be partly filled on false.
bool readRecord(const engine::Dictionary* data, int& userId, std::string& userName, std::string& nick,
                std::string& email) {
  return data && WireValue::readInt(data, "userid", userId) && WireValue::readString(data, "username", userName) &&
         WireValue::readString(data, "nick", nick) && WireValue::readString(data, "email", email);
}

}  // namespace

bool UserData::isRecord(const engine::Dictionary* data) {
  int userId = 0;
  std::string userName, nick, email;
  return readRecord(data, userId, userName, nick, email);
}

bool UserData::parse(const engine::Dictionary* data) {
  int userId = 0;
  std::string userName, nick, email;
  // Reading into locals first keeps the current account intact when a field is missing.
  if (!readRecord(data, userId, userName, nick, email)) return false;
  setUserId(userId);
  setUserName(userName);
  setNickName(nick);
  setEmail(email);
  return true;
}

bool UserData::hasChangeNick() const { return m_nickName.find("游客") == std::string::npos; }
