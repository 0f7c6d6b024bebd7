// OSAActDatas: the opening-server activities, one record per row of their
// table, and the countdown to their end. The list parser and the push come
// with the opening-server replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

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

 private:
  engine::Dictionary* m_datas;
  double m_cd = 0;
  bool m_isJustInit = true;
};
