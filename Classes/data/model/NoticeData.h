// NoticeData: one broadcast notice (a player's feat shown as scrolling news),
// kept as the dictionary the server pushed.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class NoticeData : public engine::Ref {
 public:
  static NoticeData* create();
  ~NoticeData() override;

  virtual engine::Dictionary* getNoticeData() const { return m_noticeData; }
  virtual void setNoticeData(engine::Dictionary* data);

  // A known type (0 to 10) with "name" and every key its text needs.
  bool isValidNotice() const;

 private:
  engine::Dictionary* m_noticeData = nullptr;
};
