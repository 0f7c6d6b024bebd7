// UserData: the player's account as the server names it.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class UserData : public engine::Ref {
 public:
  UserData();

  virtual int getUserId() const { return m_userId; }
  virtual void setUserId(int v) { m_userId = v; }
  virtual std::string getUserName() const { return m_userName; }
  virtual void setUserName(std::string v) { m_userName = std::move(v); }
  virtual std::string getNickName() const { return m_nickName; }
  virtual void setNickName(std::string v) { m_nickName = std::move(v); }
  virtual std::string getEmail() const { return m_email; }
  virtual void setEmail(std::string v) { m_email = std::move(v); }
  virtual int getHighestCombatVal() const { return m_highestCombatVal; }
  virtual void setHighestCombatVal(int v) { m_highestCombatVal = v; }
  virtual int getCurrentRank() const { return m_currentRank; }
  virtual void setCurrentRank(int v) { m_currentRank = v; }

  // Needs all of "userid", "username", "nick" and "email"; a reply lacking
  // one changes nothing (returns false).
  bool parse(const engine::Dictionary* data);
  // Whether parse would take the record.
  static bool isRecord(const engine::Dictionary* data);
  // Clears the account; the combat value and the rank stay.
  virtual void reset();
  // The server's guest nickname contains this text until the player picks one.
  bool hasChangeNick() const;
  bool hasBindEmail() const { return !m_email.empty(); }

 private:
  int m_userId = 0;
  std::string m_userName;
  std::string m_nickName;
  std::string m_email;
  int m_highestCombatVal = 0;
  int m_currentRank = 990;
};
