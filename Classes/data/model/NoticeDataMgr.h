// NoticeDataMgr: the broadcast notices in arrival order; the notice records come with the notice push.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
}

class NoticeDataMgr : public engine::Ref {
 public:
  NoticeDataMgr();
  ~NoticeDataMgr() override;

  virtual engine::Array* getNotices() const { return m_list; }
  virtual void reset();

 private:
  engine::Array* m_list;
};
