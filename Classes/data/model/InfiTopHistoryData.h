// InfiTopHistoryData: the best climb of the endless tower on record.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class InfiTopHistoryData : public engine::Ref {
 public:
  static InfiTopHistoryData* create();

  virtual std::string getNick() const { return m_nick; }
  virtual void setNick(std::string v) { m_nick = std::move(v); }
  virtual int getLevel() const { return m_level; }
  virtual void setLevel(int v) { m_level = v; }
  virtual int getSubLevel() const { return m_subLevel; }
  virtual void setSubLevel(int v) { m_subLevel = v; }

  // The server counts layers and battles from 0; these count from 1.
  void parse(const engine::Dictionary* data);
  void reset();

 private:
  std::string m_nick;
  int m_level = 0;
  int m_subLevel = 0;
};
