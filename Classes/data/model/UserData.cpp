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

bool UserData::parse(const engine::Dictionary* data) {
  if (!data) return false;
  int userId = 0;
  std::string userName, nick, email;
  if (!WireValue::readInt(data, "userid", userId) || !WireValue::readString(data, "username", userName) ||
      !WireValue::readString(data, "nick", nick) || !WireValue::readString(data, "email", email)) {
    return false;
  }
  setUserId(userId);
  setUserName(userName);
  setNickName(nick);
  setEmail(email);
  return true;
}

bool UserData::hasChangeNick() const { return m_nickName.find("游客") == std::string::npos; }
