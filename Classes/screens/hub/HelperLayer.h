// HelperLayer: the guide screen: five tabs (power, coins, gems, cards,
// experience), each listing the ways to get that resource with a live
// status and a go button, above them the current main quest with a button
// that claims its reward or goes to where it is done, and the power of the
// current card group.
#pragma once
#include <map>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/TableView.h"

namespace zr::animation {
class ZRCharaInst;
}

class HelperLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kFirstTag = 120000;
  static constexpr int kCellTag = 123456;
  static constexpr float kReRequestSeconds = 300;
  static constexpr int kLadderLevel = 12;
  static constexpr int kArrowTag = 283756;
  static constexpr int kArrowZ = 200;

  ZR_SCREEN_CREATE_FUNC(HelperLayer)
  HelperLayer();
  ~HelperLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  virtual int getRow(int index) const;

  void refreshQuest();
  void refreshCells();
  void sortCurrentTag();
  void checkTutorial();
  void checkFreewillTutorial();
  // The feature guide's finger, made on first use; null when its animation
  // file is missing.
  engine::Node* getArrow();
  // The main-quest button's two "ui_button" glows, made on first use: scale
  // s * 0.7, the first raised by topFactor, the mirrored one lowered by
  // bottomFactor (in 0.4 button heights from the centre).
  void activateButtonFrameAnimation(float scale, float topFactor, float bottomFactor);
  void onExitTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTagPressed(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEnterTask(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEnterToEachLayer(engine::Ref* sender, engine::ui::TouchEventType event);

  // Readiness of an entry of a category; ready entries sort first.
  static bool isCellReady(int category, int entry);
  // Purchases left of the gem mart's coin offer; 0 before the mart is loaded.
  static int coinOffersLeft();

  int getCurrentTag() const { return m_tag; }
  const std::vector<int>& getEntries(int category) { return m_entries[category]; }
  zr::animation::ZRCharaInst* getButtonFrameAnimation(int i) const { return m_buttonAni[i]; }
  engine::TableView* getTableView() const { return m_table; }

 private:
  int m_tag = kFirstTag;
  std::map<int, std::vector<int>> m_entries;
  engine::TableView* m_table = nullptr;
  bool m_questComplete = false;
  engine::Node* m_arrow = nullptr;
  zr::animation::ZRCharaInst* m_buttonAni[2] = {nullptr, nullptr};
};
