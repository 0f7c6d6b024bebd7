// SecretShopItemView: one goods tile of an item shop: the goods' icon, name
// and count, its price, and a sold-out mark once its buy limit is reached.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class ObjView;
class ShopItem;

class SecretShopItemView : public engine::ui::Widget {
 public:
  static SecretShopItemView* create();
  ~SecretShopItemView() override;
  bool init() override;

  // Null changes nothing.
  void load(ShopItem* item);
  ShopItem* getShopItem() const { return m_item; }
  // Hit tests, false while the tile is disabled.
  bool isHeadTouched(engine::Touch* touch) const;
  bool isBuyTouched(engine::Touch* touch) const;

 private:
  bool hits(engine::ui::Widget* w, engine::Touch* touch) const;

  ShopItem* m_item = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_head = nullptr;
  ObjView* m_icon = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_num = nullptr;
  engine::ui::ImageView* m_priceImg = nullptr;
  engine::ui::Label* m_priceLabel = nullptr;
  engine::ui::Widget* m_mask = nullptr;
  engine::ui::Button* m_btn = nullptr;
  engine::ui::Label* m_allSold = nullptr;
  engine::ui::Widget* m_allSoldBg = nullptr;
};
