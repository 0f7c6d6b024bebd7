// RankCell: one row of the ranking dialog: the place (a medal picture for
// the first three), level, nick, the leader card's head and the value the
// list ranks by (combat value on the ladder, floor on the tower).
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class InfiRankData;
class LadderRankData;
class MaskSprite;

class RankCell : public engine::ui::Widget {
 public:
  static RankCell* create();
  ~RankCell() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(466, 66); }

  // Null: nothing.
  void loadLadderRank(LadderRankData* row);
  void loadInfiRank(InfiRankData* row);
  // The ladder or tower row shown (retained); null before the first load.
  engine::Ref* getData() const { return m_data; }
  bool isHeadTouched(const engine::Touch* touch) const;
  MaskSprite* getHead() const { return m_head; }

 private:
  void showRank(int rank);
  void placeValue();

  engine::Ref* m_data = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_headBg = nullptr;
  MaskSprite* m_head = nullptr;
  engine::ui::ImageView* m_rankImg = nullptr;
  engine::ui::Label* m_rankLabel = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_combat = nullptr;
  engine::ui::Label* m_combatValue = nullptr;
};
