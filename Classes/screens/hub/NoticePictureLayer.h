// NoticePictureLayer: the notice pictures shown full screen one after
// another on the dialog layer; the close button shows the next one, and
// after the last the screen removes itself.
#pragma once
#include <string>
#include <vector>

#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class ImageView;
}
}  // namespace engine

class NoticePictureLayer : public BaseLayer {
 public:
  static constexpr int kTouchPriority = -70;

  ZR_SCREEN_CREATE_FUNC(NoticePictureLayer)

  bool init() override;
  void onEnter() override;
  // Shows the picture at the index and advances; false when none is left.
  bool showImg();
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  size_t getIndex() const { return m_index; }
  const std::vector<std::string>& getPictureNames() const { return m_names; }

 private:
  std::vector<std::string> m_names;
  size_t m_index = 0;
  engine::ui::ImageView* m_bg = nullptr;
};
