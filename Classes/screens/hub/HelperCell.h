// HelperCell: one way to get a resource on the guide screen: its title and
// introduction, a live status line (green: ready, red: locked or used up)
// and a go button to the place. The entry index is category * 10 + entry.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

class HelperCell : public engine::ui::Widget {
 public:
  static HelperCell* create();
  static engine::Size getRootViewSize() { return engine::Size(700, 98); }
  bool init() override;

  void setCellIndex(int index) { m_index = index; }
  int getCellIndex() const { return m_index; }
  void refresh();
  void refreshTime();
  void updateCell() { refreshTime(); }
  void enterToLayer();
  bool isButton2Touched(engine::Touch* touch) const;

  // Status text and readiness of an entry, as the cell draws them.
  static void statusOf(int index, std::string& text, bool& ready);
  engine::ui::Label* getStatusLabel() const { return m_time; }
  engine::ui::Button* getButton() const { return m_button; }

 private:
  void setStatus(const std::string& text, bool ready);

  int m_index = 0;
  engine::ui::Label* m_title = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_time = nullptr;
  engine::ui::Button* m_button = nullptr;
};
