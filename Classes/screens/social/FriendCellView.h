// FriendCellView: one row of the friends screen: a friend, an incoming
// request or a searched player, with the leader card's head and level, the
// gift buttons or the accept and decline buttons, and the delete button.
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"
#include "screens/social/FriendRowMount.h"

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine
class FriendData;
class MaskSprite;

class FriendCellView : public engine::ui::Widget {
 public:
  static FriendCellView* create();
  ~FriendCellView() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(766, 107); }

  void loadFriendData(FriendData* friendData);
  FriendData* getData() const { return m_data; }
  void setData(FriendData* friendData);
  // The card level label's per-frame flash.
  void updateLabel();
  void showRope();
  void hideRope();
  engine::ui::Button* getButton2() const { return m_row.button2; }
  engine::ui::Widget* getRoot() const { return m_row.root; }

  bool isSendGiftTouched(const engine::Vec2& world) const;
  bool isDeleteTouched(const engine::Vec2& world) const;
  bool isButton1Touched(const engine::Vec2& world) const;
  bool isButton2Touched(const engine::Vec2& world) const;
  bool isHeadTouched(const engine::Vec2& world) const;

 private:
  engine::ui::Widget* part(const char* name) const;
  engine::ui::Label* label(const char* name) const;

  FriendData* m_data = nullptr;
  FriendRowMount m_row;
};
