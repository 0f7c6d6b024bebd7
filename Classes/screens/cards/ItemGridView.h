// ItemGridView: one tile of the inventory grid: the item's picture over its
// plate, its count and name, a merge mark when another item combines into
// it, and a cover over an item the player has none of.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

class ItemGridView : public engine::ui::Widget {
 public:
  static constexpr const char* kLayoutFile = "UI/ItemGridView.json";
  static constexpr const char* kPlate = "UI/item_960/prop_kindbg00.png";
  static constexpr const char* kCover = "UI/item_960/prop_kindbg_cover.png";

  static ItemGridView* create();
  bool init() override;

  void loadItem(int itemId, int count);
  engine::Sprite* getCover();
  void onGridTouched() {}
  static float getRootViewWidth() { return 153; }
  static float getRootViewHeight() { return 170; }

  int getItemId() const { return m_itemId; }
  int getCount() const { return m_count; }
  engine::Sprite* getIcon() const { return m_icon; }
  engine::ui::Label* getNumLabel() const { return m_num; }
  engine::ui::Label* getNameLabel() const { return m_name; }
  engine::ui::Widget* getMergeButton() const { return m_merge; }

 private:
  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Widget* m_merge = nullptr;
  engine::Sprite* m_icon = nullptr;
  engine::Sprite* m_cover = nullptr;
  engine::ui::Label* m_num = nullptr;
  engine::ui::Label* m_name = nullptr;
  int m_itemId = 0;
  int m_count = -1;
};
