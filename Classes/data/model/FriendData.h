// FriendData: one entry of the friend list (or of the pending requests), with
// the counters of seconds since the last gift, assist, login, free super
// skill and challenge. Parsing comes with the friend replies.
#pragma once
#include "engine/Ref.h"

class FriendData : public engine::Ref {
 public:
  static FriendData* create();

  virtual double getSendTime() const { return m_sendTime; }
  virtual void setSendTime(double v) { m_sendTime = v; }
  virtual double getRecvTime() const { return m_recvTime; }
  virtual void setRecvTime(double v) { m_recvTime = v; }
  virtual double getAssistCD() const { return m_assistCD; }
  virtual void setAssistCD(double v) { m_assistCD = v; }
  virtual double getLastLoginCD() const { return m_lastLoginCD; }
  virtual void setLastLoginCD(double v) { m_lastLoginCD = v; }
  virtual double getFreeSuperCD() const { return m_freeSuperCD; }
  virtual void setFreeSuperCD(double v) { m_freeSuperCD = v; }
  virtual double getChallengeCD() const { return m_challengeCD; }
  virtual void setChallengeCD(double v) { m_challengeCD = v; }

  int getUserId() const { return m_userId; }
  void setUserId(int v) { m_userId = v; }
  // The counters count up; entries without a user id stand still.
  void update(double dt);

 private:
  int m_userId = 0;
  double m_sendTime = 0;
  double m_recvTime = 0;
  double m_assistCD = 0;
  double m_lastLoginCD = 0;
  double m_freeSuperCD = 0;
  double m_challengeCD = 0;
};
