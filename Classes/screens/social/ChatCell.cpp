/*
 * Builds a chat row from its layout and fills it from one chat entry at a time. init looks up and
 * styles the three labels once; loadChatData can then run again and again on the same row,
 * replacing all three texts and the name's colour, so a reused row shows nothing of its last
 * entry.
 */
#include "screens/social/ChatCell.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "data/model/ChatData.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {
constexpr int kColorTypeOwn = 14;
constexpr int kColorTypeTime = 12;
}  // namespace

ChatCell* ChatCell::create() {
  auto* cell = new ChatCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

// Gives back the reference to the entry that loadChatData stored last.
ChatCell::~ChatCell() { engine::safeRelease(m_chat); }

bool ChatCell::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/ChatCell.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  setSize(getRootViewSize());
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  m_time = ui::Helper::requireWidgetAs<ui::Label>(m_root, "time_label");
  m_msg = ui::Helper::requireWidgetAs<ui::Label>(m_root, "msg_label");
  if (!m_name || !m_time || !m_msg) return false;
  UIUtil::setUILabelBasicAttr(m_name, "Arial Black.ttf", 24, Color3B::WHITE);
  UIUtil::setUILabelShadow(m_name, Size(0, -1.5f));
  UIUtil::setUILabelBasicAttr(m_time, "Arial Black.ttf", 18, UIUtil::getColorByType(kColorTypeTime));
  UIUtil::setUILabelBasicAttr(m_msg, "Arial Black.ttf", 20, Color3B::WHITE);
  UIUtil::setUILabelShadow(m_msg, Size(0, -1.5f));
  return true;
}

// For example "dayT10:20:30.456Z" becomes "day 10:20:30": cutting at the dot drops the zone letter
// along with the fraction. Without a dot the whole rest after the "T" stays.
std::string ChatCell::shownTime(const std::string& text) {
  size_t t = text.find('T');
  if (t == std::string::npos) return text;
  std::string clock = text.substr(t + 1);
  size_t dot = clock.find('.');
  if (dot != std::string::npos) clock.resize(dot);
  return text.substr(0, t) + " " + clock;
}

void ChatCell::loadChatData(ChatData* chat) {
  if (!chat) return;
  engine::safeAssign(m_chat, chat);
  // Text typed by other players goes on show as it came: never a format,
  // never cut (the label draws a bad byte as a replacement mark).
  m_msg->setText(chat->getMsg());
  const std::string me = GetGameData()->getUserData()->getNickName();
  // An empty nickname matches nobody; otherwise a line with an empty sender would count as the
  // player's own.
  const bool mine = !me.empty() && chat->getFrom() == me;
  if (chat->getChatType() == kChatTypePrivate) {
    m_name->setText(mine ? "To: " + chat->getTo() : "From: " + chat->getFrom());
  } else {
    m_name->setText(chat->getFrom());
  }
  UIUtil::setUILabelColor(m_name, mine ? UIUtil::getColorByType(kColorTypeOwn) : Color3B::WHITE);
  m_time->setText(shownTime(chat->getTimeStr()));
}
