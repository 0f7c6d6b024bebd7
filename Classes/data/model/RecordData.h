// RecordData: the common part of a battle record kept for replay: the kind of
// battle, its input (seed and super-skill timings) and when it was fought.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class RecordBattleData;

class RecordData : public engine::Ref {
 public:
  RecordData();
  ~RecordData() override;

  // False when the dictionary is not a record of this kind (nothing changes).
  virtual bool parse(const engine::Dictionary* data) = 0;
  virtual int getBattleType() const { return m_battleType; }
  virtual RecordBattleData* getRecordBattleData() const { return m_recordBattleData; }
  virtual std::string getRecordTime() const { return m_recordTime; }

 protected:
  // battleType, recordTime and the battle input of one record dictionary.
  void parseCommon(const engine::Dictionary* data);

  int m_battleType = 0;
  RecordBattleData* m_recordBattleData;
  std::string m_recordTime;
};
