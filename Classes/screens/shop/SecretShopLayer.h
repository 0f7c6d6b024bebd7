// SecretShopLayer: one server-side item shop (types 1-6: secret, gem mart,
// ladder, tower, dark door, guild): its goods two per row, the countdown to
// the next restock and a manual refresh. A purchase is confirmed first and
// buys exactly the goods the confirmation showed.
#pragma once
#include "app/BaseLayer.h"
#include "engine/TableView.h"

namespace engine {
class Array;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class CommonPopUpView;
class MoneyView;
class ShopData;
class ShopItem;

class SecretShopLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kMinType = 1;
  static constexpr int kMaxType = 6;
  static constexpr int kTileTag0 = 0;

  ZR_SCREEN_CREATE_FUNC(SecretShopLayer)
  SecretShopLayer();
  ~SecretShopLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  // False (nothing changed) for a type outside 1-6.
  bool setType(int type);
  int getType() const { return m_type; }
  void refresh();
  void refreshCDTimer();
  static std::string formatCD(double seconds);

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView* view) override {}
  void scrollViewDidZoom(engine::ScrollView* view) override {}

  void onExitTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onRefreshTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBuyConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onRefreshConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onReceiveShopInfo(engine::Dictionary* reply);
  void onReceiveBuyItem(engine::Dictionary* reply);
  void onReceiveRefresh(engine::Dictionary* reply);
  void onShopRestock(engine::Ref* object);

  engine::Array* getGoods() const { return m_goods; }
  engine::TableView* getTableView() const { return m_table; }
  CommonPopUpView* getBuyConfirm() const { return m_buyConfirm; }

 private:
  ShopData* shop() const;
  void askToBuy(ShopItem* item);
  void closeBuyConfirm();
  void onRequestAnswered(engine::Dictionary* reply, bool contentsReplaced, bool isBuy);

  int m_type = 1;
  engine::Array* m_goods = nullptr;
  ShopItem* m_pending = nullptr;  // the goods awaiting confirmation (retained)
  CommonPopUpView* m_buyConfirm = nullptr;  // the open buy confirmation (retained)
  engine::TableView* m_table = nullptr;
  MoneyView* m_money = nullptr;
  MoneyView* m_gem = nullptr;
  float m_fgX = 0;
  engine::ui::ImageView* m_titleImg = nullptr;
  engine::ui::ImageView* m_fg = nullptr;
  engine::ui::Label* m_timerValue = nullptr;
  engine::ui::Label* m_costTitle = nullptr;
  engine::ui::ImageView* m_costImg = nullptr;
  engine::ui::Label* m_costValue = nullptr;
  engine::ui::Label* m_freeNum = nullptr;
  engine::ui::Button* m_refreshBtn = nullptr;
};
