/*
 * Shows one of two chat channels in a table and sends lines to it. m_channel decides which store
 * list the table reads, which input line is on and which request a send makes; setCurrentTag
 * changes it and redraws all of that. Both tables take their rows from this object, which tells
 * them apart by pointer. Chat notifications reload the chat table, while the friend table shows
 * m_friends, a copy of the friend list that has to be refilled before that table reloads. init
 * builds the widgets and onEnter fills them.
 */
#include "screens/social/ChatLayer.h"

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/ChatData.h"
#include "data/model/ChatDataMgr.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "network/NetManager.h"
#include "screens/social/ChatCell.h"

using namespace engine;

namespace {
constexpr const char* kTabOn = "UI/cardset_960/mycard_kinda_bg1.png";
constexpr const char* kTabOff = "UI/cardset_960/mycard_kinda_bg2.png";
constexpr const char* kFriendLine = "UI/carddetail_960/detail_line.png";
const Color3B kGreen(123, 213, 43);
const Color3B kGrey(166, 166, 166);
constexpr float kTabDrop = 10;
constexpr float kPanelMove = 0.2f;
const Vec2 kPanelOpen(0, 60);
// The two places lie 270 apart, which is the panel height set in init; a change to one of these
// numbers has to be carried to the others.
const Vec2 kPanelClosed(0, -210);
constexpr float kFriendCellW = 180;
constexpr float kFriendCellH = 30;
constexpr float kLineWidth = 154;
// Shared by the opening and the closing slide, so that either can stop the other before it starts.
constexpr int kMoveActionTag = 0x4348;

std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
ChatDataMgr* chats() { return GetGameData()->getChatDataMgr(); }
}  // namespace

// Pairs with the retain in init; safeRelease also covers an init that failed before the array was
// made.
ChatLayer::~ChatLayer() { engine::safeRelease(m_friends); }

bool ChatLayer::init() {
  if (!BaseLayer::init() || !loadLayout("ChatView")) return false;
  ui::Widget* panel = getWidgetByName("panel");
  if (!panel) return false;
  panel->setTouchEnabled(true);
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, ui::toucheventselector(&ChatLayer::onReturnTouched));
  }
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setupTitleLabel(title, 30);
    title->setText(loc("Chat_Title"));
  }
  const char* tabKeys[] = {"ChatWorldChannel", "ChatPrivateChannel"};
  for (int i = 0; i < 2; ++i) {
    m_tabs[i] = getWidget<ui::Button>("tag_button" + std::to_string(i));
    if (!m_tabs[i]) return false;
    // The tag is the channel number that onTabTouched hands to setCurrentTag, so the order of the
    // tabs has to follow ChatChannel.
    m_tabs[i]->setTag(i);
    m_tabs[i]->setTitleText(loc(tabKeys[i]));
    UIUtil::setUIButtonBasicAttr(m_tabs[i], "Arial Black.ttf", 24, Color3B::WHITE);
    UIUtil::setUIButtonBoldStroke(m_tabs[i], Color3B::BLACK, 2, 1);
    m_tabs[i]->addTouchEventListener(this, ui::toucheventselector(&ChatLayer::onTabTouched));
    // One height serves both tabs, and the last one read stays. The layout therefore has to place
    // the two tabs level.
    m_tabBaseY = m_tabs[i]->getPositionY();
  }
  ui::Widget* container = getWidgetByName("tableview_container");
  if (!container) return false;
  const float width = ChatCell::getRootViewSize().width;
  m_chatTable = TableView::create(this, Size(width, container->getSize().height));
  if (!m_chatTable) return false;
  m_chatTable->setDelegate(this);
  m_chatTable->setDirection(ScrollViewDirection::Vertical);
  // Index 0 lies at the bottom with this order; chatIndexOf and the friend rows turn their indices
  // round to suit it.
  m_chatTable->setVerticalFillOrder(TableViewVerticalFillOrder::BottomUp);
  m_chatTable->setPosition(Vec2((container->getSize().width - width) / 2, 0));
  m_chatTable->setTouchPriority(getTouchGroup()->getTouchPriority());
  container->addChild(m_chatTable);

  const char* panels[] = {"input_world_panel", "input_private_panel"};
  const char* sends[] = {"input_world_btn", "input_private_btn"};
  for (int i = 0; i < 2; ++i) {
    m_inputPanels[i] = getWidgetByName(panels[i]);
    auto* send = getWidget<ui::Button>(sends[i]);
    if (!m_inputPanels[i] || !send) return false;
    send->setTag(i);
    send->setTitleText(loc("Chat_SendMsg"));
    UIUtil::setUIButtonBasicAttr(send, "Arial Black.ttf", 30, kGreen);
    UIUtil::setUIButtonBoldStroke(send, Color3B::BLACK, 3, 1);
    send->addTouchEventListener(this, ui::toucheventselector(&ChatLayer::onSendTouched));
  }
  m_worldBox = makeBox("input_world_container");
  m_privateBox = makeBox("input_private_container");
  m_friendButton = getWidget<ui::Button>("input_private_friend_btn");
  if (!m_worldBox || !m_privateBox || !m_friendButton) return false;
  m_friendButton->setTitleText(loc("Chat_SelectFriend"));
  UIUtil::setUIButtonBasicAttr(m_friendButton, "Arial Black.ttf", 30, kGreen);
  UIUtil::setUIButtonBoldStroke(m_friendButton, Color3B::BLACK, 3, 1);
  m_friendButton->addTouchEventListener(this, ui::toucheventselector(&ChatLayer::onFriendButtonTouched));

  m_friendPanel = ui::Layout::create();
  m_friendPanel->setSize(Size(180, 270));
  UIUtil::setUILayoutAttr(m_friendPanel, Color3B::BLACK, 175);
  panel->addChild(m_friendPanel, 4);
  m_friendTable = TableView::create(this, Size(180, 250));
  if (!m_friendTable) return false;
  m_friendTable->setDelegate(this);
  m_friendTable->setDirection(ScrollViewDirection::Vertical);
  m_friendTable->setVerticalFillOrder(TableViewVerticalFillOrder::BottomUp);
  m_friendTable->setPosition(Vec2(0, 20));
  m_friendTable->setTouchPriority(getTouchGroup()->getTouchPriority() - 1);
  m_friendPanel->addChild(m_friendTable);
  m_friends = Array::create();
  // create returns an autoreleased array, which would be gone after the current frame without this
  // retain.
  m_friends->retain();
  // Has to come after the panel and its table are made, since it uses both.
  closeFriendPanel(false);
  return true;
}

// Makes an input box that fills the named holder and sits on its centre. Null when the holder or
// the box can't be had, which makes init fail.
EditBox* ChatLayer::makeBox(const char* containerName) {
  ui::Widget* holder = getWidgetByName(containerName);
  if (!holder) return nullptr;
  Scale9Sprite* background = Scale9Sprite::create("UI/main_960/green_edit.png");
  // Fully transparent, so the box shows its text without this picture behind it.
  if (background) background->setOpacity(0);
  EditBox* box = EditBox::create(holder->getSize(), background);
  if (!box) return nullptr;
  box->setFont("Arial Black.ttf", 24);
  box->setFontColor(Color3B::WHITE);
  box->setTextHorizontalAlignment(TextHAlignment::LEFT);
  // Counted in characters: a long line is never cut inside one.
  box->setMaxLength(kMaxChars);
  box->setReturnType(KeyboardReturnType::DONE);
  box->setTouchPriority(getTouchGroup()->getTouchPriority());
  box->setDelegate(this);
  box->setPosition(Vec2(holder->getSize().width / 2, holder->getSize().height / 2));
  holder->addChild(box);
  return box;
}

void ChatLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  nc->addObserver(this, [this](Ref*) { onPush(kChatChannelWorld); }, "onGlobalChat");
  nc->addObserver(this, [this](Ref*) { onPush(kChatChannelPrivate); }, "onPrivateChat");
  nc->addObserver(this, [this](Ref* r) {
    if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(r))) return;
    // The array is refilled first, because the table takes both its row count and its rows from
    // it. A failed reply leaves the list as it was.
    refreshFriendList();
    reload(m_friendTable, false);
  }, "gamelogic.friendHandler.friendList");
}

// Draws everything afresh, since the lists may have changed while the screen was away. It also
// gives the world channel its first drawing: setCurrentTag would return at once for the channel
// that is already current.
void ChatLayer::onEnter() {
  BaseLayer::onEnter();
  refresh();
  refreshTable(true);
  refreshFriendList();
  m_friendTable->reloadData();
  closeFriendPanel(false);
}

void ChatLayer::setCurrentTag(int channel) {
  // Letting only the two known channels through keeps m_channel at 0 or 1, as refresh expects when
  // it compares it with its array indices.
  if (channel == m_channel || (channel != kChatChannelWorld && channel != kChatChannelPrivate)) return;
  m_channel = channel;
  refresh();
  refreshTable(true);
  closeFriendPanel(false);
}

void ChatLayer::refresh() {
  for (int i = 0; i < 2; ++i) {
    bool current = i == m_channel;
    m_tabs[i]->loadTextures(current ? kTabOn : kTabOff, "", "");
    m_tabs[i]->setTitleColor(current ? kGreen : kGrey);
    // Worked out from the stored base height and not from the present one, so repeated calls don't
    // push the tab further down: it sits 10 below the base when current and on it when not.
    m_tabs[i]->setPositionY(current ? m_tabBaseY - kTabDrop : m_tabBaseY);
  }
  EditBox* boxes[2] = {m_worldBox, m_privateBox};
  for (int i = 0; i < 2; ++i) {
    bool on = i == m_channel;
    // The two input lines share one place: only the enabled one is drawn.
    m_inputPanels[i]->setEnabled(on);
    m_inputPanels[i]->setVisible(on);
    boxes[i]->setEnabled(on);
    boxes[i]->setVisible(on);
  }
}

Array* ChatLayer::currentList() const {
  return m_channel == kChatChannelPrivate ? chats()->getPrivateChats() : chats()->getGlobalChats();
}

// Turns a table index, counted from the bottom, into a place in the store, counted from the oldest
// line. With 130 lines, count is 100 and skipped 30: index 0 gives 129, the newest, index 99 gives
// 30, and index 100 gives -1. With 3 lines nothing is skipped and index 0 gives 2.
int ChatLayer::chatIndexOf(unsigned int index) const {
  Array* list = currentList();
  const int length = list ? static_cast<int>(list->count()) : 0;
  const int count = length > static_cast<int>(kShownLines) ? static_cast<int>(kShownLines) : length;
  if (static_cast<int>(index) >= count) return -1;
  const int skipped = length - count;
  return count - 1 - static_cast<int>(index) + skipped;
}

void ChatLayer::reload(TableView* table, bool toNewest) {
  // Both values are read before reloadData, which changes the content height that the minimum
  // offset depends on.
  Vec2 offset = table->getContentOffset();
  Vec2 oldMin = table->minContainerOffset();
  table->reloadData();
  if (toNewest) {
    table->setContentOffset(table->maxContainerOffset());
  } else {
    // Keeps the distance from the minimum offset, which is the top of the content. For example,
    // with a minimum of -500 and an offset of -200 the distance is 300; one more row of 100 moves
    // the minimum to -600, and the new offset of -300 keeps the same distance.
    table->setContentOffset(Vec2(offset.x, offset.y - oldMin.y + table->minContainerOffset().y));
  }
}

void ChatLayer::refreshTable(bool toNewest) { reload(m_chatTable, toNewest); }

void ChatLayer::onPush(int channel) {
  // A line for the other channel needs no work here, as its list is read from the store when that
  // tab is chosen.
  if (channel != m_channel) return;
  // Following the newest line only when it was in view.
  bool atNewest = m_chatTable->getContentOffset().y >= m_chatTable->maxContainerOffset().y;
  refreshTable(atNewest);
}

// Copies the entries into an array of its own, so the rows keep to this state until the next call
// even if the store's list changes in between. Without a list the array stays empty.
void ChatLayer::refreshFriendList() {
  m_friends->removeAllObjects();
  if (Array* real = GetGameData()->getFriendsData()->getRealFriends()) {
    for (Ref* o : *real) m_friends->addObject(o);
  }
}

// The friend table's tag holds the state, 1 for open and 0 for closed. It is set when a slide
// starts and not when it ends, so a tap during a slide turns the panel back.
bool ChatLayer::isFriendPanelOpen() const { return m_friendTable->getTag() == 1; }

void ChatLayer::openFriendPanel() {
  m_friendTable->setTag(1);
  m_friendTable->setTouchEnabled(true);
  // A closing slide still under way would go on to hide the panel after it was opened again.
  m_friendPanel->stopActionByTag(kMoveActionTag);
  m_friendPanel->setVisible(true);
  Action* move = MoveTo::create(kPanelMove, kPanelOpen);
  move->setTag(kMoveActionTag);
  m_friendPanel->runAction(move);
}

void ChatLayer::closeFriendPanel(bool animated) {
  m_friendTable->setTag(0);
  // Touches go off at once, even for a slide, so no friend can be picked from a panel on its way
  // out.
  m_friendTable->setTouchEnabled(false);
  m_friendPanel->stopActionByTag(kMoveActionTag);
  // Closed, its top edge would still lie over the input line: it hides.
  if (!animated) {
    m_friendPanel->setPosition(kPanelClosed);
    m_friendPanel->setVisible(false);
    return;
  }
  ui::Layout* panel = m_friendPanel;
  // The panel is hidden only after the move has ended, or the slide would not be seen. The action
  // runs on the panel itself, so the captured pointer is valid when the callback runs.
  Action* move = Sequence::create({MoveTo::create(kPanelMove, kPanelClosed), CallFunc::create([panel] {
                                     panel->setVisible(false);
                                   })});
  move->setTag(kMoveActionTag);
  m_friendPanel->runAction(move);
}

void ChatLayer::selectFriend(int userId) {
  // An unknown id keeps the earlier receiver and button text, but the panel closes all the same.
  // The nickname is stored because the private request addresses its receiver by name.
  if (FriendData* f = GetGameData()->getFriendsData()->getFriendById(userId)) {
    m_receiver = f->getNickName();
    m_friendButton->setTitleText(m_receiver);
  }
  closeFriendPanel(false);
}

unsigned int ChatLayer::numberOfCellsInTableView(TableView* table) {
  // A table asks while it is being made, before it is known by name.
  if (table != m_chatTable && table != m_friendTable) return 0;
  // The table can ask before init has made the array, hence the null check.
  if (table == m_friendTable) return m_friends ? static_cast<unsigned int>(m_friends->count()) : 0;
  Array* list = currentList();
  unsigned int n = list ? static_cast<unsigned int>(list->count()) : 0;
  // The same limit as in chatIndexOf; the two have to agree, or rows would be asked for that have
  // no line.
  return n > kShownLines ? kShownLines : n;
}

Size ChatLayer::tableCellSizeForIndex(TableView* table, unsigned int) {
  if (table == m_friendTable) return Size(kFriendCellW, kFriendCellH);
  return ChatCell::getRootViewSize();
}

// Takes a used cell where the table has one and builds children only for a new one. The children
// are found again by their tags, so a reused cell just gets new contents.
TableViewCell* ChatLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (table == m_friendTable) {
    if (!cell) {
      cell = TableViewCell::create();
      Sprite* line = Sprite::create(kFriendLine);
      float lineH = line ? line->getContentSize().height : 0;
      LabelTTF* name = LabelTTF::create("", "Arial Black.ttf", 22, Size(180, 35), TextHAlignment::CENTER,
                                        TextVAlignment::CENTER);
      if (name) {
        name->setTag(kFriendLabelTag);
        name->setPosition(Vec2(90, (lineH + 35) / 2));
        cell->addChild(name);
      }
      if (line) {
        // Stretches or shrinks the line to 154 wide, so a picture 308 wide gets a scale of 0.5.
        // The check avoids a division by zero.
        if (line->getContentSize().width > 0) line->setScaleX(kLineWidth / line->getContentSize().width);
        line->setPosition(Vec2(90, lineH / 2));
        cell->addChild(line);
      }
    }
    // Index 0 is the bottom row, so the list is read backwards and the first friend comes out on
    // top: of 5 friends, index 0 shows entry 4 and index 4 shows entry 0.
    int at = static_cast<int>(m_friends->count()) - 1 - static_cast<int>(idx);
    auto* f = at >= 0 ? dynamic_cast<FriendData*>(m_friends->objectAtIndex(at)) : nullptr;
    if (f) {
      if (auto* name = dynamic_cast<LabelTTF*>(cell->getChildByTag(kFriendLabelTag))) name->setString(f->getNickName());
      // tableCellTouched reads the user id back from this tag, so it has to be renewed whenever a
      // cell is reused.
      cell->setTag(f->getUserId());
    }
    return cell;
  }
  if (!cell) cell = TableViewCell::create();
  auto* row = dynamic_cast<ChatCell*>(cell->getChildByTag(kChatRowTag));
  if (!row) {
    row = ChatCell::create();
    // The table still gets a cell, only an empty one, and the row is tried again when that cell is
    // reused.
    if (!row) return cell;
    row->setTag(kChatRowTag);
    cell->addChild(row);
  }
  int at = chatIndexOf(idx);
  Array* list = currentList();
  // Covers the -1 of chatIndexOf as well as a list that is missing or too short.
  if (at >= 0 && list && at < static_cast<int>(list->count())) {
    row->loadChatData(dynamic_cast<ChatData*>(list->objectAtIndex(at)));
  }
  return cell;
}

void ChatLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  // Touches on chat rows do nothing; a touched friend row becomes the receiver.
  if (table == m_friendTable && cell) selectFriend(cell->getTag());
}

void ChatLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // Leaves through the scene: taking the current screen off alone would
  // leave the scene with no screen at all.
  GameScene* scene = GameScene::getInstance();
  // Falls back to the town when there is no earlier state to return to.
  if (!scene->goToLastGameState()) scene->setNextState(kGameStateTown, 0);
}

void ChatLayer::onTabTouched(Ref* sender, ui::TouchEventType event) {
  auto* tab = dynamic_cast<ui::Widget*>(sender);
  if (event == ui::TOUCH_EVENT_ENDED && tab) setCurrentTag(tab->getTag());
}

// Sends to the current channel, whichever button was pressed. No row is added here: the table
// reads the store again when a chat notification comes in.
void ChatLayer::onSendTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  NetManager* net = NetManager::getInstance();
  if (m_channel == kChatChannelPrivate) {
    const std::string text = m_privateBox->getText();
    // Without a text or a chosen receiver nothing is sent, and what was typed stays in the box.
    if (text.empty() || m_receiver.empty()) return;
    net->requestPrivateChat(text, m_receiver);
    // The text was copied out above, so the box can be emptied for the next line.
    m_privateBox->setText("");
  } else {
    const std::string text = m_worldBox->getText();
    if (text.empty()) return;
    net->requestGlobalChat(text);
    m_worldBox->setText("");
  }
}

void ChatLayer::onFriendButtonTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  if (isFriendPanelOpen()) {
    closeFriendPanel(true);
  } else {
    openFriendPanel();
  }
}
