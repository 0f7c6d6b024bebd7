// ChatCell: one chat line of the chat screen: who sent it (or, for the
// player's own private line, to whom), when, and the text as typed.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine
class ChatData;

class ChatCell : public engine::ui::Widget {
 public:
  static ChatCell* create();
  ~ChatCell() override;
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(720, 100); }

  void loadChatData(ChatData* chat);
  ChatData* getChat() const { return m_chat; }
  bool isTouched(const engine::Vec2&) const { return false; }
  engine::ui::Label* getNameLabel() const { return m_name; }
  engine::ui::Label* getTimeLabel() const { return m_time; }
  engine::ui::Label* getMsgLabel() const { return m_msg; }

  // The time as the row shows it: a date and a time split at "T" shown
  // with a blank between and the fraction of seconds dropped; any other
  // text unchanged.
  static std::string shownTime(const std::string& text);

 private:
  ChatData* m_chat = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_time = nullptr;
  engine::ui::Label* m_msg = nullptr;
};
