// HireFriendLayer: the assistant-hire screen laid over the level screens:
// close friends, friends and strangers to take one leader card into the
// coming battle, a paid stranger refresh, or a skip.
#pragma once
#include "app/BaseLayer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "engine/TableView.h"

namespace engine {
class Array;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine
class AssistantData;

// True when a goes before b: by kind (close friend, friend, stranger), then
// by level, higher first.
bool sorter_assistant(const AssistantData* a, const AssistantData* b);
int priority_of_assist_type(int kind);

class HireFriendLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kCellTag = 123456;
  static constexpr int kChangeCost = 1000;
  static constexpr float kFriendListInterval = 3600;

  ZR_SCREEN_CREATE_FUNC(HireFriendLayer)
  ~HireFriendLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void refresh();
  virtual int getType() const { return m_type; }
  virtual void setType(int type) { m_type = type; }
  void exitSelf();
  void enterBattle();
  int getRow(unsigned int index) const;
  void checkTutorial(engine::Ref* sender);
  engine::Array* getAssistants() const { return m_assistants; }
  engine::TableView* getTable() const { return m_table; }
  // What a touch at a world point of a cell does (the table's touch).
  void touchCellAt(engine::TableViewCell* cell, const engine::Vec2& world);

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}

  void onReturnBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSkipTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onChangeFriendTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTipTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onChangeFriendConfirm(engine::Node* button, CommonPopUpView* dialog);

 private:
  void pick(AssistantData* assistant);

  int m_type = 0;
  engine::Array* m_assistants = nullptr;
  engine::TableView* m_table = nullptr;
  engine::ui::Label* m_title = nullptr;
};
