// CardSetLayer: the one screen that lists the player's cards, in rows of
// five, in one of ten modes (CardSetMode): browsing, selling, choosing an
// upgrade main card or its fodder, an evolution card or its material, a
// group captain, or a card to send. The mode decides the list, its order,
// what a tap does, the confirm button and where return leads. It is the data
// source and delegate of its table.
#pragma once
#include <memory>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/TableView.h"

class CardData;
class GridTableView;
class MainCardView;
class MaskSprite;
class MoneyView;
class SendOnce;
namespace engine {
class LabelTTF;
}
namespace engine::ui {
class Button;
class ImageView;
class LoadingBar;
}  // namespace engine::ui

class CardSetLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kPerRow = 5;
  static constexpr int kLabelTagBase = 43943;
  static constexpr float kRowHeight = 220;
  static constexpr float kEvoRowHeight = 240;
  static constexpr float kSlotX = 25;
  static constexpr float kSlotStep = 190;
  static constexpr float kSlotWidth = 150;
  static constexpr float kSlotHeight = 210;
  static constexpr int kGuideFingerTag = 283756;

  ZR_SCREEN_CREATE_FUNC(CardSetLayer)
  CardSetLayer();
  ~CardSetLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  // The scene's sub-state; a number outside the ten modes is refused (false,
  // nothing changes).
  bool setType(int mode);
  int getType() const { return m_mode; }
  void showCardDetail(CardData* card);

  // Table data source and delegate.
  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  int getRowNum() const;

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSellBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onUpgradeTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEvolutionTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEditTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onClassFilterBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onMonsterFilterTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  void onReceiveCardBagRefreshNotify(engine::Dictionary* reply);
  void onReceiveCardSellNotify(engine::Dictionary* reply);
  void onReceiveCardLock(engine::Dictionary* reply);

  // The card under a tap at a point of a cell (its own space): the slot's
  // widget when it is enabled, visible and holds a listed card; else null.
  MainCardView* cardViewAt(engine::TableViewCell* cell, const engine::Vec2& point, CardData** card) const;
  // Runs the mode's action for a tap on a card (or its detail button).
  void onCardTapped(MainCardView* view, CardData* card, bool onDetailButton);
  bool tryAddCardIntoUpgradeResource(MainCardView* view, CardData* card);

  const std::vector<CardData*>& getListedCards() const { return m_cards; }
  int getClassFilter() const { return m_classFilter; }
  int getChosenSendUid() const { return m_sendUid; }
  bool isAutoSell() const { return m_autoSell; }
  GridTableView* getTableView() const { return m_table; }
  engine::ui::Button* getConfirmButton() const { return m_sellBtn; }
  engine::ui::Widget* getSellPriceLabel() const { return m_sellPrice; }
  engine::ui::Widget* getCountLabel() const { return m_cardNum; }
  engine::ui::Widget* getMainCardPanel() const { return m_mainCardPanel; }
  // The widget showing a uid among the loaded rows, or null.
  MainCardView* viewOfUid(int uid) const;

  // The main tutorial's hints on the list, and the feature guide's finger.
  void checkTutorial();
  void checkFreewillTutorial();
  // An enabled, visible widget of the loaded rows showing a card of the type
  // (or the uid); null when none is loaded.
  MainCardView* getTutorialTarget(int cardType) const;
  MainCardView* getTutorialTargetByUID(int uid) const;
  engine::Node* getGuideFinger() const { return m_guideFinger; }

 private:
  struct ExpRow {
    engine::ui::LoadingBar* bar = nullptr;
    engine::ui::LoadingBar* preview = nullptr;
    engine::ui::Widget* cur = nullptr;
    engine::ui::Widget* next = nullptr;
    engine::ui::Widget* gain = nullptr;
    engine::ui::Widget* full = nullptr;
  };

  void refreshLayoutByType();
  void refreshMonsterMark();
  void refreshLabels();
  void refreshSellCardInfo();
  void refreshMainCardInfo();
  void refreshClassButtonAndTableView(bool keepOffset);
  void refreshTableOffset();
  void refreshMainCardHead();
  void getCurrentEatUpgradeCardExp(int& exp, int& sskill, int& pskill) const;
  void setShown(engine::ui::Widget* w, bool on);
  void switchTo(int state, int sub);
  void makeSureFakeData();
  void onFreewillCardTapped();
  void toast(const char* key);

  engine::ui::ImageView* m_titleImg = nullptr;
  MoneyView* m_coinView = nullptr;
  engine::ui::Widget* m_cardNum = nullptr;
  engine::ui::Widget* m_sellPrice = nullptr;
  engine::ui::Widget* m_sellPricePanel = nullptr;
  engine::ui::Button* m_monsterFilterBtn = nullptr;
  engine::ui::Widget* m_monsterFilterImg = nullptr;
  engine::ui::Widget* m_monsterFilterLabel = nullptr;
  engine::ui::Button* m_sellBtn = nullptr;
  engine::ui::Widget* m_sellLabel = nullptr;
  engine::ui::Widget* m_tablePanel = nullptr;
  GridTableView* m_table = nullptr;
  engine::ui::Widget* m_filterPanel = nullptr;
  engine::ui::Button* m_classButtons[7] = {};
  engine::ui::Widget* m_allClassLabel = nullptr;
  engine::ui::Widget* m_mainCardPanel = nullptr;
  engine::ui::Widget* m_mainCardCostPanel = nullptr;
  MaskSprite* m_mainCardHead = nullptr;
  engine::ui::ImageView* m_mainCardHeadBg = nullptr;
  engine::ui::Widget* m_mainCardCost = nullptr;
  ExpRow m_expRows[3];
  engine::ui::Button* m_shareBtn = nullptr;
  engine::ui::Widget* m_actionPanel = nullptr;
  int m_mode = 0;
  int m_classFilter = 0;
  int m_sendUid = 0;
  float m_allButtonBaseY = 0;
  bool m_autoSell = false;
  std::vector<CardData*> m_cards;
  std::vector<int> m_savedFodder;
  engine::Node* m_guideFinger = nullptr;
};
