// Records: battle records kept for replay: ladder fights in arrival order and
// the notable clears of each campaign map.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class NormalMapRecordData;

class Records : public engine::Ref {
 public:
  Records();
  ~Records() override;

  // LadderRecordData in arrival order.
  virtual engine::Array* getLadderRecords() const { return m_ladderRecords; }
  // map id (integer key) to NormalMapRecordData.
  virtual engine::Dictionary* getNormalRecords() const { return m_normalRecords; }
  virtual void reset();

  // The record-list reply: an array appends ladder records (entries without
  // "info" are skipped); a non-empty dictionary is the records of one map.
  void parse(engine::Ref* reply);
  int getMaxLadderRecordId() const;
  NormalMapRecordData* getMapRecords(int mapId) const;

 private:
  engine::Array* m_ladderRecords;
  engine::Dictionary* m_normalRecords;
};
