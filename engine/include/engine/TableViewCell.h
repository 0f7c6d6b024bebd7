// TableViewCell: one row (or column) of a table view, reused for other
// indexes once it scrolls out of sight.
#pragma once
#include "engine/Node.h"

namespace engine {

class TableViewCell : public Node {
 public:
  static constexpr unsigned int kInvalidIndex = static_cast<unsigned int>(-1);
  static TableViewCell* create();
  TableViewCell() { m_anchorPoint = Vec2(); }
  unsigned int getIdx() const { return m_idx; }
  void setIdx(unsigned int idx) { m_idx = idx; }
  void reset() { m_idx = kInvalidIndex; }

 private:
  unsigned int m_idx = kInvalidIndex;
};

}  // namespace engine
