// NoticeDataMgr: the broadcast notices in arrival order, until the screens
// take them; the queue holds at most 101.
#pragma once
#include <cstddef>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class NoticeDataMgr : public engine::Ref {
 public:
  NoticeDataMgr();
  ~NoticeDataMgr() override;

  // NoticeData in arrival order; screens remove the ones they have shown.
  virtual engine::Array* getNotices() const { return m_list; }
  virtual void reset();

  // The notice push: queued while the queue holds 100 or fewer, even when it
  // is not valid (the screens skip those). Null changes nothing.
  void parseNewNotice(engine::Dictionary* data);

  static constexpr size_t kQueueLimit = 100;

 private:
  engine::Array* m_list;
};
