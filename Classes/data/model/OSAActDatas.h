// OSAActDatas: the opening-server activities, one record per row of their
// table, and the countdown to their end; once it has run out nothing is
// offered or counted.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class OSAActDatas : public engine::Ref {
 public:
  OSAActDatas();
  ~OSAActDatas() override;

  // activity id (integer key) to OSAActData.
  virtual engine::Dictionary* getDatas() const { return m_datas; }
  virtual double getCd() const { return m_cd; }
  virtual void setCd(double v) { m_cd = v; }
  virtual bool getIsJustInit() const { return m_isJustInit; }
  virtual void setIsJustInit(bool v) { m_isJustInit = v; }

  // One record per table row, none reached; the countdown at 0.
  virtual void reset();
  // The countdown runs down and stops at 0.
  void updateData(float dt);

  // The activity list: known activities overwritten, the client's own
  // progress filled in for the VIP, score and level goals, then the countdown.
  void parse(const engine::Dictionary* data);
  // A pushed change of one known activity. Null changes nothing.
  void parseOne(const engine::Dictionary* data);
  // Not yet collected, collectable ones first, then by id.
  engine::Array* getDataByType(int actType) const;
  int getCompleteDataNumByType(int actType) const;
  // Collectable ones of every type but the score goals.
  int getCompleteDataNum() const;

 private:
  engine::Dictionary* m_datas;
  double m_cd = 0;
  bool m_isJustInit = true;
};
