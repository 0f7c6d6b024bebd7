// MailData: one mail: title, text, read state, the rewards attached (object
// id to count) and the seconds until the server deletes it.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class MailData : public engine::Ref {
 public:
  static MailData* create();
  MailData();
  ~MailData() override;

  virtual int getMailId() const { return m_mailId; }
  virtual void setMailId(int v) { m_mailId = v; }
  // 0 unread, 1 read, 2 collected.
  virtual int getMailState() const { return m_mailState; }
  virtual void setMailState(int v) { m_mailState = v; }
  // object id (integer key) to an engine integer count.
  virtual engine::Dictionary* getRewards() const { return m_rewards; }
  virtual double getDeleteCD() const { return m_deleteCD; }
  virtual void setDeleteCD(double v) { m_deleteCD = v; }
  virtual std::string getTitle() const { return m_title; }
  virtual void setTitle(std::string v) { m_title = std::move(v); }
  virtual std::string getContent() const { return m_content; }
  virtual void setContent(std::string v) { m_content = std::move(v); }

  // Null changes nothing; reward entries without an object id or a positive
  // count are skipped.
  void parse(const engine::Dictionary* data);
  bool hasReward() const;
  bool shouldDelete() const { return m_deleteCD <= 0; }
  void updateData(double dt);

 private:
  int m_mailId = 0;
  int m_mailState = 0;
  engine::Dictionary* m_rewards;
  double m_deleteCD = 0;
  std::string m_title;
  std::string m_content;
};
