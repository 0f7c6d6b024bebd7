// MailsData: the mail box, in the server's order, replaced whole by each
// mail-list reply.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
}

class MailsData : public engine::Ref {
 public:
  MailsData();
  ~MailsData() override;

  // MailData in list order.
  virtual engine::Array* getMails() const { return m_list; }
  virtual void reset();

  // Null changes nothing; elements that are not dictionaries are skipped.
  void parse(const engine::Array* list);
  int getMailNum() const;
  // Mails still unread: the hub's red mark.
  int getUnreadMailNum() const;
  // Every mail's delete countdown, never below 0.
  void updateData(double dt);

 private:
  engine::Array* m_list;
};
