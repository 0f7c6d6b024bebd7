// CloseFriendCellView: one row of the close-friend tab: a messenger friend
// who plays (or the player's own record), ranked by combat value, with the
// gift buttons, the plunder button with its cool-down countdown or the
// money it would bring, and the messenger name and picture.
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"
#include "screens/social/FriendRowMount.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class CardData;
class FriendData;
class FriendMineData;
class MaskSprite;

class CloseFriendCellView : public engine::ui::Widget {
 public:
  static CloseFriendCellView* create();
  ~CloseFriendCellView() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(846, 107); }

  void loadFriendData(FriendData* friendData);
  void loadFriendMineData(FriendMineData* mine);
  // The rank badge: medals for the first three positions, the number after.
  void updateRank(int position);
  void updatePlunderInfo();
  // Per frame: the card level flash and the plunder state.
  void updateLabel();
  void showRope();
  void hideRope();
  engine::ui::Button* getButton2() const { return m_row.button2; }
  // A FriendData or the FriendMineData.
  engine::Ref* getData() const { return m_data; }
  void setData(engine::Ref* data);
  FriendData* getFriend() const;
  FriendMineData* getMine() const;
  // The card the row shows: the leader card, or for the own row without
  // one the captain of the current group (null when neither exists).
  CardData* getShownCard() const;

  bool isButton1Touched(const engine::Vec2& world) const;
  bool isButton2Touched(const engine::Vec2& world) const;
  bool isHeadTouched(const engine::Vec2& world) const;
  bool isPlunderTouched(const engine::Vec2& world) const;
  bool isSendGiftTouched(const engine::Vec2&) const { return false; }

  // The cool-down left as "hh:mm:ss" (whole seconds; zero when over).
  static std::string cooldownText(double elapsed);

 private:
  engine::ui::Widget* part(const char* name) const;
  engine::ui::Label* label(const char* name) const;
  void loadCommon(const std::string& nick, int level, const std::string& snsNick, const std::string& openId,
                  int combatValue, const char* background);

  engine::Ref* m_data = nullptr;
  FriendRowMount m_row;
};
