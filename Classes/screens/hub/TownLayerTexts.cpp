// TownLayer's texts: the marquee of broadcast notices and billboard tips,
// the notice lines built from their templates, and the chat panel.
#include <vector>
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/BillboardConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/ChatData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/NoticeData.h"
#include "data/model/NoticeDataMgr.h"
#include "data/model/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/String.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "screens/hub/HubTutorial.h"
#include "screens/hub/TownLayer.h"

using namespace engine;

namespace {
// Colour types for UIUtil::getColorByType, not colours themselves. The name colour is also used
// for the billboard tips.
constexpr int kNameColour = 16;
constexpr int kTextColour = 17;
constexpr size_t kChatsOnEntry = 5;

// A missing key reads as 0, just like a real zero, so a notice without a "type" is handled as type
// 0.
int intOf(Dictionary* d, const char* key) {
  const String* v = d->valueForKey(std::string(key));
  return v ? v->intValue() : 0;
}

// An id without a config row is shown as its number, so the line still has something in that
// place.
std::string mapName(int mapId) {
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  return row ? row->getMapName() : std::to_string(mapId);
}

// The template's pieces between its "%s" placeholders.
std::vector<std::string> splitPlaceholders(const std::string& text) {
  // Placeholders at the edges give empty pieces, and n placeholders give n + 1 pieces: "a%sb%sc"
  // becomes "a", "b", "c". The result is therefore never empty and p[0] can be read without a
  // check.
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = text.find("%s", from)) != std::string::npos; from = at + 2) out.push_back(text.substr(from, at - from));
  out.push_back(text.substr(from));
  return out;
}

// Template text run through the checked formatter: a piece that refuses its
// arguments (a stray conversion in a server-chosen template) is shown as
// written, never run as a raw format.
template <class... A>
std::string checked(const std::string& text, const A&... args) {
  std::string out;
  return StringUtil::formatChecked(out, text, {StringUtil::Arg(args)...}) ? out : text;
}

// Shifts a rarity into the colour types: rarity 3 gives type 7. The evolution notice applies the
// same shift to a card's quality.
int rarityColour(int objId) { return ResourceHelper::getObjRarity(objId) + 4; }

// Builds the star count and the name, with the phase when asked for: phase 2 adds "+2", phase 3
// adds "MAX", and a phase outside 1 to 9 adds nothing. An unknown card shows 0 stars.
std::string cardText(int cardType, bool withPhase) {
  CardInfoDat* card = GetCardInfoConfig()->getDatByID(cardType);
  std::string text = StringUtil::stringWithFormat("%d\xE2\x98\x85", card ? card->getStars() : 0) +
                     ResourceHelper::getObjName(cardType);
  int phase = card ? card->getPhase() : 0;
  if (withPhase && phase >= 1 && phase <= 9) text += phase == 3 ? "MAX" : StringUtil::stringWithFormat("+%d", phase);
  return text;
}
}  // namespace

// Appends one label to the line. x is the running right edge and is passed on from label to label:
// with x at 100, a gap of 10 and a label 50 wide, the label starts at 110 and x becomes 160. Empty
// text leaves x alone, gap included.
void TownLayer::addNoticeLabel(const std::string& text, int colourType, float& x, float gap) {
  if (text.empty()) return;
  ui::Label* label = ui::Label::create();
  UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, UIUtil::getColorByType(colourType));
  label->setAnchorPoint(Vec2(0, 0.5f));
  label->setText(text);
  x += gap;
  label->setPosition(Vec2(x, m_noticeText->getSize().height / 2));
  m_noticeText->addChild(label);
  // The width can be read only after the font and text are set above, otherwise the next label
  // would be placed wrongly.
  x += label->getSize().width;
}

float TownLayer::makeNoticeText(const std::string& text, int colourType) {
  m_noticeText->removeAllChildrenWithCleanup(true);
  float x = 0;
  addNoticeLabel(text, colourType, x);
  // The panel takes the exact width of its text because activateNoticeScroll works out distance
  // and time from it.
  m_noticeText->setSize(Size(x, m_noticeText->getSize().height));
  m_shownNotices.push_back(text);
  return x;
}

// Builds the line from several labels so that names, items and cards can have their own colours.
// The wording comes from the localized template; the values come from the notice's dictionary.
float TownLayer::makeNoticeText(Dictionary* notice) {
  m_noticeText->removeAllChildrenWithCleanup(true);
  int type = intOf(notice, "type");
  float x = 0;
  std::string line;
  // Keeps the plain-text copy in step with the labels. Gaps are only spacing on screen and do not
  // appear in the copy.
  auto add = [&](const std::string& text, int colour, float gap = 0) {
    addNoticeLabel(text, colour, x, gap);
    line += text;
  };
  // An unknown type becomes a single space: a blank line that still passes through the marquee, so
  // the cycle goes on.
  if (type < 0 || type > 10) {
    add(" ", kTextColour);
  } else {
    std::string name;
    if (const String* n = notice->valueForKey(std::string("name"))) name = n->getCString();
    // Template keys count from 1 while types count from 0: type 0 reads "event_1" and type 10
    // reads "event_11".
    std::string tmpl = LocalizationUtil::getInstance()->getDataByKey(StringUtil::stringWithFormat("event_%d", type + 1));
    // The first placeholder stands for the player's name, which gets its own label. Only the text
    // after it is kept, so the name leads the line; a template without a placeholder leaves rest
    // empty.
    size_t first = tmpl.find("%s");
    std::string rest = first == std::string::npos ? std::string() : tmpl.substr(first + 2);
    add(name, kNameColour);
    // Splits the remainder at its last placeholder, the one filled by a coloured label: " won %s
    // in %s!" gives the head " won %s in " and the tail "!". Any earlier placeholder stays in the
    // head and must be filled there.
    size_t last = rest.rfind("%s");
    std::string head = last == std::string::npos ? rest : rest.substr(0, last);
    std::string tail = last == std::string::npos ? std::string() : rest.substr(last + 2);
    switch (type) {
      case 0: {
        // Each card text covers two placeholders, so pieces 1 and 3, which lie inside a pair, are
        // not shown. The size checks below let a template with fewer placeholders end early.
        std::vector<std::string> p = splitPlaceholders(rest);
        int evolved = intOf(notice, "cardType");
        // The notice carries only the evolved type; the earlier form is found through it. Either
        // row may be missing, and then that card is left out.
        CardInfoDat* before = GetCardInfoConfig()->getDatByEvoCardType(evolved);
        CardInfoDat* after = GetCardInfoConfig()->getDatByID(evolved);
        add(p[0], kTextColour);
        if (before) add(cardText(before->getCardType(), true), before->getQuality() + 4);
        if (p.size() > 2) add(p[2], kTextColour);
        if (after) add(cardText(evolved, true), after->getQuality() + 4);
        if (p.size() > 4) add(p[4], kTextColour);
        break;
      }
      case 1: add(checked(rest, mapName(intOf(notice, "mapId"))), kTextColour); break;
      // The arguments follow the order of the template's placeholders: the combat value first,
      // then the map.
      case 2: add(checked(rest, intOf(notice, "combatValue"), mapName(intOf(notice, "mapId"))), kTextColour); break;
      case 3:
      case 4: add(rest, kTextColour); break;
      case 5: add(checked(rest, intOf(notice, "vipLevel")), kTextColour); break;
      case 6:
      case 7: {
        int item = intOf(notice, "itemId");
        // The map goes into the placeholder left in the head, while the item takes the last one,
        // cut out above.
        add(checked(head, mapName(intOf(notice, "mapId"))), kTextColour);
        add(ResourceHelper::getObjName(item), rarityColour(item));
        add(tail, kTextColour);
        break;
      }
      case 8:
      case 9: {
        int card = intOf(notice, "cardType");
        add(head, kTextColour);
        add(cardText(card, false), rarityColour(card));
        add(tail, kTextColour);
        break;
      }
      case 10: {
        add(head, kTextColour);
        auto* cards = dynamic_cast<Array*>(notice->objectForKey(std::string("cardTypes")));
        bool firstCard = true;
        if (cards) {
          for (Ref* o : *cards) {
            // The list may hold ids as strings or as integers. An element of neither kind counts
            // as id 0.
            auto* id = dynamic_cast<String*>(o);
            int card = id ? id->intValue() : 0;
            if (auto* n = dynamic_cast<Integer*>(o)) card = n->getValue();
            // Cards have no separator text between them; from the second on, a gap of 10 keeps
            // them apart.
            add(cardText(card, false), rarityColour(card), firstCard ? 0 : 10);
            firstCard = false;
          }
        }
        add(tail, kTextColour);
        break;
      }
      default: break;
    }
  }
  m_noticeText->setSize(Size(x, m_noticeText->getSize().height));
  m_shownNotices.push_back(line);
  return x;
}

// One turn of the marquee: takes the oldest queued notice, or a random billboard tip when the
// queue is empty or its entry is unusable, and starts the scroll. The scroll's last action calls
// this again, so one call keeps the marquee going.
void TownLayer::checkAvailableNotice() {
  NoticeDataMgr* mgr = GetGameData()->getNoticeDataMgr();
  Array* queue = mgr ? mgr->getNotices() : nullptr;
  if (queue && queue->count() > 0) {
    auto* notice = dynamic_cast<NoticeData*>(queue->objectAtIndex(0));
    if (notice && notice->isValidNotice() && notice->getNoticeData()) {
      makeNoticeText(notice->getNoticeData());
    } else {
      makeNoticeText(GetBillBoardConfig()->randomString(), kNameColour);
    }
    // Removed only after the line is built, because the queue may hold the last reference to the
    // notice. Unusable entries go too, or they would block the queue.
    queue->removeObjectAtIndex(0);
  } else {
    makeNoticeText(GetBillBoardConfig()->randomString(), kNameColour);
  }
  activateNoticeScroll();
}

void TownLayer::activateNoticeScroll() {
  // The text starts at the panel's right edge, slides to 5 left of its resting place, springs back
  // to 0 and waits 3 seconds. It then leaves at 80 units a second: a text 300 wide moves 320 in 4
  // seconds. Both sizes must be set before this runs.
  float panelW = m_noticePanel->getSize().width;
  float textW = m_noticeText->getSize().width;
  Vec2 start(panelW, 0);
  // Ends a scroll still under way. Otherwise two sequences would move the same panel and each
  // would start further turns.
  m_noticeText->stopAllActions();
  m_noticeText->setPosition(start);
  m_noticeText->runAction(Sequence::create({
      EaseInOut::create(MoveBy::create(0.2f, Vec2(-(panelW + 5), 0)), 2), MoveBy::create(0.05f, Vec2(5, 0)),
      DelayTime::create(3), MoveBy::create((textW + 20) / 80, Vec2(-(textW + 20), 0)), DelayTime::create(1),
      CallFunc::create([this, start] {
        m_noticeText->setPosition(start);
        checkAvailableNotice();
      })}));
}

// A private message the player sent is shown with its receiver, all others with their sender. An
// object that is not a chat gives an empty string.
std::string TownLayer::chatLine(Ref* o) const {
  auto* chat = dynamic_cast<ChatData*>(o);
  if (!chat) return std::string();
  if (chat->getChatType() == 1 && chat->getFrom() == GetGameData()->getUserData()->getNickName()) {
    return "TO " + chat->getTo() + " : " + chat->getMsg();
  }
  return chat->getFrom() + " : " + chat->getMsg();
}

void TownLayer::showChats() {
  Array* latest = GetGameData()->getChatDataMgr()->getLatestChats();
  if (!latest) return;
  // Starts at the last five: with 8 chats it begins at index 3, and with 5 or fewer at 0.
  size_t from = latest->count() > kChatsOnEntry ? latest->count() - kChatsOnEntry : 0;
  for (size_t i = from; i < latest->count(); ++i) {
    auto* chat = dynamic_cast<ChatData*>(latest->objectAtIndex(i));
    if (!chat) continue;
    // A reference, so that private and global chats each keep their own last id. Ids at or below
    // it are skipped, which keeps a second call from repeating lines; this relies on ids rising
    // within each kind.
    int& lastId = chat->getChatType() == 1 ? m_lastPrivateChatId : m_lastGlobalChatId;
    if (chat->getChatId() <= lastId) continue;
    lastId = chat->getChatId();
    showChatMsg(chatLine(chat), chat->getChatType() == 1);
  }
}

// Shows the newest chat without comparing ids, so calling it twice for one chat shows the line
// twice. It does record the id, which makes a later showChats skip that chat.
void TownLayer::showLastChat() {
  Array* latest = GetGameData()->getChatDataMgr()->getLatestChats();
  if (!latest || latest->count() == 0) return;
  auto* chat = dynamic_cast<ChatData*>(latest->objectAtIndex(latest->count() - 1));
  if (!chat) return;
  (chat->getChatType() == 1 ? m_lastPrivateChatId : m_lastGlobalChatId) = chat->getChatId();
  showChatMsg(chatLine(chat), chat->getChatType() == 1);
}

void TownLayer::showChatMsg(const std::string& text, bool isPrivate) {
  ui::Label* label = nullptr;
  if (m_freeChatLabels->count() > 0) {
    label = static_cast<ui::Label*>(m_freeChatLabels->objectAtIndex(m_freeChatLabels->count() - 1));
    // Removing the label from the pool may drop its last reference. The retain carries it over the
    // removal, and the autorelease keeps it alive until the panel and m_chatLabels hold it.
    label->retain();
    m_freeChatLabels->removeObjectAtIndex(m_freeChatLabels->count() - 1);
    label->autorelease();
  } else {
    label = ui::Label::create();
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    label->setTextAreaSize(Size(m_chatPanel->getSize().width, 0));
    UIUtil::setUILabelStroke(label, Color3B(0, 0, 0), 3);
    label->setAnchorPoint(Vec2(0, 0));
  }
  // Set for reused labels too, since a pooled one still has the colour of its last message.
  UIUtil::setUILabelColor(label, isPrivate ? Color3B(230, 0, 180) : Color3B(255, 255, 255));
  label->setText(text);
  m_chatPanel->addChild(label);
  // Added at the end: the array runs from oldest to newest, and updateAllChatLabel counts on that
  // order.
  m_chatLabels->addObject(label);
  updateAllChatLabel();
}

// Places the newest line at the bottom and each older one 28 higher. Going backwards means a
// removal does not shift the indexes still to be visited.
void TownLayer::updateAllChatLabel() {
  float top = m_chatPanel->getSize().height;
  for (size_t n = m_chatLabels->count(), k = 0; n-- > 0; ++k) {
    auto* label = static_cast<ui::Label*>(m_chatLabels->objectAtIndex(n));
    float y = 28.0f * k;
    // In a panel 100 high with labels 28 high, lines at 0, 28 and 56 fit; the fourth would reach
    // 84 + 28 = 112 and is taken off.
    if (y + label->getSize().height > top) {
      // Off the panel's top: back to the pool.
      label->removeFromParentAndCleanup(false);
      // The pool takes the label before m_chatLabels lets it go, so a reference is held
      // throughout.
      m_freeChatLabels->addObject(label);
      m_chatLabels->removeObjectAtIndex(n);
      continue;
    }
    label->setPosition(Vec2(10, y));
  }
  // The panel's dark backdrop only behind lines: an empty panel draws nothing.
  m_chatPanel->setBackGroundColorType(m_chatLabels->count() > 0 ? ui::LayoutBackGroundColorType::Solid
                                                                : ui::LayoutBackGroundColorType::None);
}
