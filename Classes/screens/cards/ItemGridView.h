// ItemGridView: the tile of the inventory and fragment grids: an item's icon,
// name and count, grey under a cover when none is owned, and the merge mark
// when some item combines into it.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class ItemGridView : public engine::ui::Widget {
 public:
  static ItemGridView* create();
  bool init() override;

  void loadItem(int itemId, int count);
  engine::Sprite* getCover();
  void onGridTouched() {}
  engine::Sprite* getIcon() const { return m_icon; }
  engine::ui::Button* getMergeButton() const { return m_mergeButton; }
  engine::ui::Widget* getCountLabel() const { return m_countLabel; }
  engine::ui::Widget* getNameLabel() const { return m_nameLabel; }
  float getRootViewWidth() const { return 153; }
  float getRootViewHeight() const { return 170; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_bgButton = nullptr;
  engine::ui::Button* m_mergeButton = nullptr;
  engine::Sprite* m_icon = nullptr;
  engine::ui::Widget* m_countLabel = nullptr;
  engine::ui::Widget* m_nameLabel = nullptr;
  engine::Sprite* m_cover = nullptr;
  int m_itemId = 0;
  int m_count = -1;
};
