// MailsData: the mail box (MailData in list order); the mail records come with the mail replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
}

class MailsData : public engine::Ref {
 public:
  MailsData();
  ~MailsData() override;

  virtual engine::Array* getMails() const { return m_list; }
  virtual void reset();

 private:
  engine::Array* m_list;
};
