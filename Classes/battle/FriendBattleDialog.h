// FriendBattleDialog: the challenged friend's messenger picture and a line
// of text, shown beside the formation before a close-friend challenge.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Label;
}
class FriendData;

class FriendBattleDialog : public engine::ui::Widget {
 public:
  static FriendBattleDialog* create();
  bool init() override;

  // A null friend changes nothing.
  void loadFriend(FriendData* friendData);

  engine::ui::Label* getDescLabel() const { return m_desc; }
  engine::ui::ImageView* getHeadImage() const { return m_head; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_head = nullptr;
  engine::ui::Label* m_desc = nullptr;
};
