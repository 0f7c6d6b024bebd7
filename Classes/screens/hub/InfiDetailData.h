// InfiDetailData: one level of the tower's current layer as the activity
// level list shows it: its map, its place in the layer and whether it is passed.
#pragma once
#include "engine/Ref.h"

class InfiDetailData : public engine::Ref {
 public:
  static InfiDetailData* create();
  virtual bool getIsPass() const { return m_isPass; }
  virtual void setIsPass(bool v) { m_isPass = v; }
  virtual int getMapId() const { return m_mapId; }
  virtual void setMapId(int v) { m_mapId = v; }
  virtual int getIndex() const { return m_index; }
  virtual void setIndex(int v) { m_index = v; }

 private:
  bool m_isPass = false;
  int m_mapId = 0;
  int m_index = 0;
};
