// Records: battle records kept for replay: ladder fights in arrival order and
// the notable clears of each campaign map. The record types come with the
// record replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class Records : public engine::Ref {
 public:
  Records();
  ~Records() override;

  virtual engine::Array* getLadderRecords() const { return m_ladderRecords; }
  virtual engine::Dictionary* getNormalRecords() const { return m_normalRecords; }
  virtual void reset();

 private:
  engine::Array* m_ladderRecords;
  engine::Dictionary* m_normalRecords;
};
