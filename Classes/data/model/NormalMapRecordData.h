// NormalMapRecordData: the notable clears of one campaign map, by kind: 0 the
// first clear, 1 the clear with the lowest combat value, 2 and up the latest
// clears, newest first.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class NormalRecordData;

class NormalMapRecordData : public engine::Ref {
 public:
  static NormalMapRecordData* create();
  NormalMapRecordData();
  ~NormalMapRecordData() override;

  // kind (integer key) to NormalRecordData.
  engine::Dictionary* getData() const { return m_data; }
  NormalRecordData* getRecordData(int kind) const;

  // Kinds the dictionary lacks keep their record. Null changes nothing.
  void parse(const engine::Dictionary* data);
  // The map a record dictionary belongs to; 0 when it names none.
  static int findMapId(const engine::Dictionary* data);

  static constexpr int kKindFirst = 0;
  static constexpr int kKindLowestCombatValue = 1;
  static constexpr int kKindLatest = 2;

 private:
  void parseKind(int kind, const engine::Dictionary* record);

  engine::Dictionary* m_data;
};
