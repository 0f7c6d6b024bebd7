// IapSubView: one recharge tile of the shop: an offer's gems, extra gems,
// price and picture; a touch starts its purchase through the publisher SDK
// (the month card first asks the server whether it may be bought).
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class IapItem;

class IapSubView : public engine::ui::Widget {
 public:
  static constexpr int kMonthCardId = 7;
  static constexpr int kMonthCardGems = 300;

  static IapSubView* create();
  ~IapSubView() override;
  bool init() override;

  // Null changes nothing.
  void loadIapId(IapItem* item);
  IapItem* getIapItem() const { return m_item; }
  void onIapBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  // Hands the offer to the SDK; true when the SDK took it (the start is then
  // posted and the promised gems remembered for the success dialog).
  static bool startPurchase(IapItem* item, int promisedGems);

 private:
  IapItem* m_item = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_sign = nullptr;
  engine::ui::Label* m_price = nullptr;
  engine::ui::Label* m_title = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Widget* m_addImg = nullptr;
  engine::ui::ImageView* m_gemImg = nullptr;
  engine::ui::Widget* m_moonCard = nullptr;
  float m_signX = 0;
  float m_priceX = 0;
};
