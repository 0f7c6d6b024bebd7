// VipShopSubView: one goods tile of the shop's other-goods tab (the gem mart):
// a real entry with its price and the purchases left, or a placeholder that
// a VIP level opens. Its buy button asks for a cost confirmation and buys
// the slot once per confirmation.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class CommonPopUpView;
class ObjView;
class SendOnce;
class ShopItem;

class VipShopSubView : public engine::ui::Widget {
 public:
  static VipShopSubView* create();
  ~VipShopSubView() override;
  bool init() override;

  // Null changes nothing; a ShopItemVipDummy shows as a locked placeholder.
  void loadShopItem(ShopItem* item);
  ShopItem* getShopItem() const { return m_item; }
  static std::string getName(const ShopItem* item);

  void onBuyTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBuyConfirm(engine::Node* button, CommonPopUpView* dialog);

 private:
  void loadPlaceholder(int vipLv);
  void loadEntry();

  ShopItem* m_item = nullptr;
  // The slot the open confirmation is for: a reload under it buys nothing.
  int m_confirmSlot = -1;
  int m_confirmItemId = -1;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Button* m_priceBtn = nullptr;
  engine::ui::ImageView* m_priceImg = nullptr;
  engine::ui::Label* m_priceLabel = nullptr;
  engine::ui::Label* m_title = nullptr;
  engine::ui::ImageView* m_gemImg = nullptr;
  ObjView* m_icon = nullptr;
  engine::ui::Widget* m_cover = nullptr;
  engine::ui::Label* m_numTitle = nullptr;
  engine::ui::Label* m_numValue = nullptr;
  engine::ui::Label* m_condLabel = nullptr;
  engine::ui::Label* m_itemNum = nullptr;
};
