// ChatDataMgr: the world and private chat lines and the latest of both.
// Filling them (and mirroring them to the native chat window) comes with the
// chat replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
}

class ChatDataMgr : public engine::Ref {
 public:
  ChatDataMgr();
  ~ChatDataMgr() override;

  virtual void reset();
  engine::Array* getGlobalChats() const { return m_globalChats; }
  engine::Array* getPrivateChats() const { return m_privateChats; }
  engine::Array* getLatestChats() const { return m_latestChats; }

 private:
  engine::Array* m_globalChats;
  engine::Array* m_privateChats;
  engine::Array* m_latestChats;
};
