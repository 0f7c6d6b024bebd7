// HeadView: a friend's messenger head picture, as the pass-level share
// screen lines them up.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class ImageView;
}
}  // namespace engine
class FriendData;

class HeadView : public engine::ui::Widget {
 public:
  static constexpr float kWidth = 64;

  static HeadView* create();
  bool init() override;
  // The cached icon of the friend's open id, else the default icon. Null: nothing.
  void load(FriendData* friendData);
  engine::ui::ImageView* getHeadImg() const { return m_head; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_head = nullptr;
};
