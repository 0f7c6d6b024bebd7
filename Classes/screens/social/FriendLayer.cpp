/*
 * Runs the friends screen: one table and one search panel shared by several tabs. Data moves from
 * the friends model through fillList into m_list, and from there through the table callbacks into
 * row views; refresh is the one place that brings tabs, list, panel and counters in line with
 * m_currentTab. Requests go to the server, and the answers come back as notifications named after
 * their routes. The table fills from the bottom while the list runs from the top, so callbacks
 * turn a table index into a list row through getRow.
 */
#include "screens/social/FriendLayer.h"

#include <algorithm>
#include <vector>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/widgets/CaptionFit.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/SyncUIData.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/Scale9Sprite.h"
#include "engine/TableViewCell.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "platform/PYLKManager.h"
#include "screens/cards/SendOnce.h"
#include "screens/social/CloseFriendCellView.h"
#include "screens/social/FriendCellView.h"
#include "screens/social/FriendFightResultPopup.h"
#include "screens/social/RowParts.h"

using namespace engine;

namespace {
constexpr const char* kTabOn = "UI/cardset_960/mycard_kinda_bg1.png";
constexpr const char* kTabOff = "UI/cardset_960/mycard_kinda_bg2.png";
// How far the current tab's plate sits below the others.
constexpr float kTabDrop = 10;
const Color3B kOtherTabTint(70, 45, 20);
// Extra height for the cell of the first row and for the cell at the bottom of the table;
// tableCellSizeForIndex adds it.
constexpr int kTopGap = 15;
constexpr int kBottomGap = 70;
constexpr int kSearchMaxChars = 24;
// One bit per friend type, the form in which getSortedDataByMask is told which entries to return.
constexpr int kMaskFriends = 1 << kFriendTypeFriend;
constexpr int kMaskRequests = 1 << kFriendTypeRequest;
constexpr int kMaskClose = 1 << kFriendTypeCloseFriend;
const char* const kTabKeys[FriendLayer::kTabCount] = {"FriendTag_Mine", "FriendTag_CloseFriend", "FriendTag_BlackList",
                                                      "FriendTag_AddFriend", "FriendTag_AddRequests"};

std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
FriendsData* friends() { return GetGameData()->getFriendsData(); }
NetManager* net() { return NetManager::getInstance(); }

// The close-friend list mixes friends with the player's own record, so both kinds are read here;
// another object counts as 0.
int combatOf(Ref* o) {
  if (auto* f = dynamic_cast<FriendData*>(o)) return f->getHighestCombatValue();
  if (auto* m = dynamic_cast<FriendMineData*>(o)) return m->getHighestCombatValue();
  return 0;
}
int levelOf(Ref* o) {
  if (auto* f = dynamic_cast<FriendData*>(o)) return f->getLevel();
  if (auto* m = dynamic_cast<FriendMineData*>(o)) return m->getLevel();
  return 0;
}
}  // namespace

// Higher best combat value first, then higher level.
bool close_friend_sorter(Ref* a, Ref* b) {
  // With value and level both equal the answer is false in either order, as the standard sort
  // requires. 500 at level 10 comes before 500 at level 8, and both before 400 at level 30.
  if (combatOf(a) != combatOf(b)) return combatOf(a) > combatOf(b);
  return levelOf(a) > levelOf(b);
}

FriendLayer::FriendLayer() = default;

FriendLayer::~FriendLayer() {
  // Both were retained when they were built; the senders free themselves through their unique_ptr.
  engine::safeRelease(m_list);
  engine::safeRelease(m_searchResult);
}

std::string FriendLayer::getSpecMuti(const std::string& key) {
  // The platform picks the word put into the localised text; if the text does not accept it as a
  // format, the text is returned unfilled.
  int platform = PYLKManager::getInstance()->getPlatform();
  const char* word = platform == 2 ? "LumoFriend" : platform == 1 ? "PembaFriend" : "CloseFriend";
  std::string out;
  // The localised text is the format, the word its only argument.
  if (StringUtil::formatChecked(out, loc(key.c_str()), {StringUtil::Arg(loc(word))}, StringUtil::kNoLimit)) return out;
  return loc(key.c_str());
}

bool FriendLayer::init() {
  // The layout has to be loaded before the widget lookups below.
  if (!BaseLayer::init() || !loadLayout("FriendView")) return false;
  // The list must exist before the table is built, because the table's callbacks count and read
  // it. It is created autoreleased, hence the retain.
  m_list = Array::createWithCapacity(64);
  m_list->retain();
  // One sender per action, each bound to its route; addNotificationListener observes the same
  // routes for the answers.
  m_sendGift = std::make_unique<SendOnce>("gamelogic.friendHandler.sendFriendStrength");
  m_sendAll = std::make_unique<SendOnce>("gamelogic.friendHandler.sendAllFriendStrength");
  m_recvGift = std::make_unique<SendOnce>("gamelogic.friendHandler.recvFriendStrength");
  m_gainMoney = std::make_unique<SendOnce>("gamelogic.snsLumoHandler.gainProduceMoney");
  m_delete = std::make_unique<SendOnce>("gamelogic.friendHandler.deleteFriend");
  m_accept = std::make_unique<SendOnce>("gamelogic.friendHandler.acceptFriend");

  // Gives null when the layout lacks the widget. Only the return button is required; a missing
  // invite or send-all button just goes without a handler.
  auto hook = [this](const char* name, ui::SEL_TouchEvent handler) {
    ui::Widget* w = getWidgetByName(name);
    if (w) {
      w->setTouchEnabled(true);
      w->addTouchEventListener(this, handler);
    }
    return w;
  };
  if (!hook("friend_return_btn", ui::toucheventselector(&FriendLayer::onReturnTouched))) return false;
  for (const char* name : {"friend_num_label", "get_strengthen_label"}) {
    if (auto* l = getWidget<ui::Label>(name)) {
      UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 24, Color3B::WHITE);
      UIUtil::setUILabelStroke(l, Color3B::BLACK, 1);
    }
  }
  if (ui::Widget* today = getWidgetByName("today_gift_label")) today->setVisible(false);
  if (auto* code = getWidget<ui::Label>("code_value")) UIUtil::setUILabelBasicAttr(code, "Arial Black.ttf", 20, Color3B::WHITE);
  // A code worked out from the user id stands in until refreshInviteCode has one from the game
  // data to replace it.
  RowParts::setText(getWidget<ui::Label>("code_value"),
                    ResourceHelper::getInviteCode(GetGameData()->getPlayerData()->getUserId()));
  RowParts::setText(getWidget<ui::Label>("my_code_label"), loc("Friend_MyCode"));
  hook("invite_button", ui::toucheventselector(&FriendLayer::onInviteTouched));
  RowParts::setText(getWidget<ui::Label>("invite_label"), loc("Friend_CodeInvite"));
  if (auto* share = getWidget<ui::Button>("share_btn")) {
    share->setTitleText(loc("shareBtn_Txt"));
    share->setEnabled(false);
  }
  hook("send_gift_all_button", ui::toucheventselector(&FriendLayer::onSendAllTouched));
  if (auto* l = getWidget<ui::Label>("send_gift_all_label")) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 28, Color3B::WHITE);
    l->setText(loc("Friend_SendAll"));
  }
  buildSearch();
  // refresh uses the table without a null check, so a screen without one must not come up.
  if (!buildTable()) return false;
  buildTabs();
  if (ui::Widget* dot = getWidgetByName("notice_img")) dot->runAction(UIUtil::getRedPointNoticeAction());
  return true;
}

void FriendLayer::buildSearch() {
  ui::Widget* container = getWidgetByName("search_friend_container");
  if (container) {
    m_searchResult = FriendCellView::create();
    if (m_searchResult) {
      // Retained besides being a child of the container, because refreshSearchResult keeps using
      // the pointer.
      m_searchResult->retain();
      m_searchResult->setPosition(Vec2(100, 200));
      container->addChild(m_searchResult);
      // The row switches off touch on its own widgets since a table normally resolves the hits.
      // This one stands outside a table, so its add button needs touch and a listener of its own.
      m_searchResult->getButton2()->setTouchEnabled(true);
      m_searchResult->getButton2()->addTouchEventListener(this, ui::toucheventselector(&FriendLayer::onApplyTouched));
    }
  }
  if (ui::Widget* holder = getWidgetByName("search_input_bg")) {
    Scale9Sprite* background = Scale9Sprite::create("UI/main_960/green_edit.png");
    // The box is a fully transparent overlay of the holder's size, centred on it.
    if (background) background->setOpacity(0);
    m_searchBox = EditBox::create(holder->getSize(), background);
    if (m_searchBox) {
      m_searchBox->setFont("Arial Black.ttf", 24);
      m_searchBox->setTextHorizontalAlignment(TextHAlignment::CENTER);
      m_searchBox->setMaxLength(kSearchMaxChars);
      m_searchBox->setReturnType(KeyboardReturnType::DONE);
      // Taken from the touch group once; changing the group's priority later does not reach the
      // box.
      m_searchBox->setTouchPriority(getTouchGroup()->getTouchPriority() + 1);
      m_searchBox->setDelegate(this);
      m_searchBox->setPosition(Vec2(holder->getSize().width / 2, holder->getSize().height / 2));
      holder->addChild(m_searchBox);
    }
  }
  if (ui::Widget* search = getWidgetByName("search_button")) {
    search->setTouchEnabled(true);
    search->addTouchEventListener(this, ui::toucheventselector(&FriendLayer::onSearchTouched));
  }
  RowParts::setText(getWidget<ui::Label>("search_label"), loc("Friend_SearchButton"));
  const char* titles[][2] = {{"search_title", "Friend_NickSearch"}, {"search_title1", "Friend_CodeSearch"}};
  for (const auto& t : titles) {
    if (auto* l = getWidget<ui::Label>(t[0])) {
      UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 24, UIUtil::getColorByType(12));
      l->setText(loc(t[1]));
    }
  }
  // The ticks take touches as well as the titles beside them: a hidden
  // tick cannot be touched, its title can.
  const char* pickers[][2] = {{"search_type1", "0"}, {"search_title", "0"}, {"search_type2", "1"}, {"search_title1", "1"}};
  for (const auto& p : pickers) {
    if (ui::Widget* w = getWidgetByName(p[0])) {
      // The digit character becomes the search type: '1' - '0' is 1. A tick and its title carry
      // the same tag, so touching either picks the same search.
      w->setTag(p[1][0] - '0');
      w->setTouchEnabled(true);
      w->addTouchEventListener(this, ui::toucheventselector(&FriendLayer::onSearchTypeTouched));
    }
  }
  // Search starts by nickname, and the ticks have to agree with that.
  m_searchType = 0;
  if (ui::Widget* one = getWidgetByName("search_type1")) one->setVisible(true);
  if (ui::Widget* two = getWidgetByName("search_type2")) two->setVisible(false);
}

bool FriendLayer::buildTable() {
  m_tableContainer = getWidgetByName("tableview_container");
  if (!m_tableContainer) return false;
  // Friend rows set the first width; refresh changes it whenever the close-friend tab, with its
  // wider rows, comes or goes.
  const float width = FriendCellView::getRootViewSize().width;
  m_table = TableView::create(this, Size(width, m_tableContainer->getSize().height));
  if (!m_table) return false;
  m_table->setDelegate(this);
  m_table->setDirection(ScrollViewDirection::Vertical);
  // Index 0 lies at the bottom with this order, which is why getRow turns the index round.
  m_table->setVerticalFillOrder(TableViewVerticalFillOrder::BottomUp);
  // Centres the table: in a container 900 wide, rows of 766 start at x 67.
  m_table->setPosition(Vec2((m_tableContainer->getSize().width - width) / 2, 0));
  m_table->setTouchPriority(getTouchGroup()->getTouchPriority() + 1);
  m_tableContainer->addChild(m_table);
  return true;
}

void FriendLayer::buildTabs() {
  for (int i = 0; i < kTabCount; ++i) {
    std::string n = std::to_string(i);
    m_tabs[i] = getWidget<ui::Button>("tag_button" + n);
    m_tabLabels[i] = getWidget<ui::LabelBMFont>("tag_label" + n);
    if (m_tabs[i]) {
      m_tabs[i]->setTag(i);
      m_tabs[i]->loadTextures(kTabOn, "", "");
      m_tabs[i]->addTouchEventListener(this, ui::toucheventselector(&FriendLayer::onTabTouched));
      // One base height serves all tabs, with the last tab found deciding it, so the layout has to
      // place them level. It is read here before refresh lowers the current one.
      m_tabBaseY = m_tabs[i]->getPositionY();
    }
    if (m_tabLabels[i]) {
      // Only the close-friend caption depends on the platform.
      m_tabLabels[i]->setText(i == kTabClose ? getSpecMuti(kTabKeys[i]) : loc(kTabKeys[i]));
    }
  }
}

void FriendLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  auto on = [this, nc](const char* route, void (FriendLayer::*handler)(Dictionary*)) {
    // The cast gives null when a notification carries something other than a dictionary, and that
    // null is passed on to the handler.
    nc->addObserver(this, [this, handler](Ref* r) { (this->*handler)(dynamic_cast<Dictionary*>(r)); }, route);
  };
  on("gamelogic.friendHandler.friendList", &FriendLayer::onReceiveFriendList);
  on("gamelogic.userHandler.inviteCode", &FriendLayer::onReceiveInviteCode);
  // Both kinds of search answer to one handler, so the result is shown the same way whichever was
  // used.
  on("gamelogic.friendHandler.findUserByNick", &FriendLayer::onReceiveFindUser);
  on("gamelogic.friendHandler.findUserByInviteCode", &FriendLayer::onReceiveFindUser);
  on("gamelogic.friendHandler.applyFriend", &FriendLayer::onReceiveRequestAddFriend);
  on("gamelogic.friendHandler.sendFriendStrength", &FriendLayer::onReceiveSendStrength);
  on("gamelogic.friendHandler.sendAllFriendStrength", &FriendLayer::onReceiveSendAllStrength);
  on("gamelogic.friendHandler.recvFriendStrength", &FriendLayer::onReceiveRecvStrength);
  // Accepting, deleting and the pending list share the friend list's handler.
  on("gamelogic.friendHandler.acceptFriend", &FriendLayer::onReceiveFriendList);
  on("gamelogic.friendHandler.deleteFriend", &FriendLayer::onReceiveFriendList);
  on("gamelogic.friendHandler.tempFriendList", &FriendLayer::onReceiveFriendList);
  on("gamelogic.snsLumoHandler.gainProduceMoney", &FriendLayer::onReceiveGainMyProduceMoney);
}

void FriendLayer::requestFriendLists() {
  net()->requestFriendList();
  net()->requestTempFriendList();
  // Marked as synced when the requests go out, not when the answers arrive, so entering the screen
  // again in between does not ask twice.
  if (SyncUIData* sync = GetGameData()->getSyncUIData()) sync->synced(kSyncUIDataTypeFriends);
}

void FriendLayer::onEnter() {
  BaseLayer::onEnter();
  if (GetGameData()->getInviteCode().empty()) net()->requestInviteCode();
  // Remembers whether the lists were already asked for, so that a finished fight below does not
  // request them a second time.
  bool requested = false;
  SyncUIData* sync = GetGameData()->getSyncUIData();
  if (sync && sync->isNeedSync(kSyncUIDataTypeFriends)) {
    requestFriendLists();
    requested = true;
  }
  PlayerData* player = GetGameData()->getPlayerData();
  LadderData* ladder = GetGameData()->getLadderData();
  // The ladder is asked for only when it is unlocked and no positive rank is held.
  if (player->isPVPUnlock() && ladder && ladder->getMyRank() <= 0) net()->requestLadderInfo();
  // Draws what the model already holds, without waiting for the requests above.
  refresh();
  refreshInviteCode();
  FriendBattleData* battle = friends()->getFriendBattleData();
  if (battle && battle->getIsDirty()) {
    // Cleared before the popup is made, so one fight's result comes up at most once, even if the
    // friend or the popup turns out to be missing.
    battle->setIsDirty(false);
    if (FriendData* fought = friends()->getCurrChallengeFriendData()) {
      GameScene* scene = GameScene::getInstance();
      auto* popup = dynamic_cast<FriendFightResultPopup*>(scene->popupByType(kPopUpFriendFightResult));
      if (popup) {
        popup->loadFriend(fought, battle);
        popup->showInParent(scene->getPopUpLayer(), 0);
      }
    }
    // The fight changes what the lists report, so they are fetched again unless that was done
    // above.
    if (!requested) requestFriendLists();
  }
}

void FriendLayer::update(float) {
  if (!m_table || !m_table->isVisible()) return;
  for (unsigned int i = 0; i < m_table->getCellCount(); ++i) {
    // An index may have no cell at the moment; such an index is passed over, and only existing
    // rows flash.
    TableViewCell* cell = m_table->cellAtIndex(i);
    Node* row = cell ? cell->getChildByTag(kRowTag) : nullptr;
    if (auto* f = dynamic_cast<FriendCellView*>(row)) f->updateLabel();
    if (auto* c = dynamic_cast<CloseFriendCellView*>(row)) c->updateLabel();
  }
}

void FriendLayer::setCurrentTab(int tab) {
  // Choosing the tab already shown does nothing, so code that has new data for it must call
  // refresh itself.
  if (tab < 0 || tab >= kTabCount || tab == m_currentTab) return;
  m_currentTab = tab;
  refresh();
}

float FriendLayer::tableWidth() const {
  return m_currentTab == kTabClose ? CloseFriendCellView::getRootViewSize().width
                                   : FriendCellView::getRootViewSize().width;
}

void FriendLayer::fillList() {
  // A tab without a source, such as the search tab, ends up with an empty list.
  m_list->removeAllObjects();
  Array* source = nullptr;
  switch (m_currentTab) {
    case kTabMine: source = friends()->getSortedDataByMask(kMaskFriends); break;
    case kTabRequests: source = friends()->getSortedDataByMask(kMaskRequests); break;
    case kTabClose: source = friends()->getSortedDataByMask(kMaskClose); break;
    default: break;
  }
  // Sorting works on a copy, which leaves the order of the model's array alone.
  std::vector<Ref*> items;
  if (source) {
    for (Ref* o : *source) items.push_back(o);
  }
  if (m_currentTab == kTabClose) {
    FriendMineData* mine = friends()->getFriendMineData();
    // The player's own record is ranked among the friends. It is added last and the sort is
    // stable, so on a full tie of value and level it stands below the friend.
    if (mine && mine->isValid()) items.push_back(mine);
    std::stable_sort(items.begin(), items.end(), close_friend_sorter);
  }
  for (Ref* o : items) m_list->addObject(o);
}

void FriendLayer::refresh() {
  for (int i = 0; i < kTabCount; ++i) {
    bool current = i == m_currentTab;
    if (m_tabs[i]) {
      m_tabs[i]->loadTextures(current ? kTabOn : kTabOff, "", "");
      // Set from the base height rather than moved from the present one, so repeated refreshes do
      // not make a tab creep downwards.
      m_tabs[i]->setPositionY(current ? m_tabBaseY - kTabDrop : m_tabBaseY);
    }
    if (m_tabLabels[i]) {
      m_tabLabels[i]->setFntFile(current ? "UI/font/pageviewselect.fnt" : "UI/font/pageviewnormal.fnt");
      // The grey letters of the other tabs need a darker tint on their grey plates.
      UIUtil::setLabelBMFontColor(m_tabLabels[i], current ? Color3B::WHITE : kOtherTabTint);
      // Fitted after the font change, because the caption's width depends on the font.
      CaptionFit::fitOnPlate(m_tabLabels[i], m_tabs[i]);
    }
  }
  const float width = tableWidth();
  // Size and position are set again on each refresh because the two row kinds differ in width: in
  // a container 900 wide the table starts at 27 for rows of 846 and at 67 for rows of 766.
  m_table->setViewSize(Size(width, m_tableContainer->getSize().height));
  m_table->setPosition(Vec2((m_tableContainer->getSize().width - width) / 2, 0));
  // Must come before reloadData, whose callbacks read the row count and entries from m_list.
  fillList();
  if (ui::Widget* share = getWidgetByName("share_btn")) share->setVisible(false);
  if (ui::Widget* all = getWidgetByName("send_gift_all_button")) {
    RowParts::setOn(all, m_currentTab == kTabMine || m_currentTab == kTabClose);
  }
  RowParts::setOn(getWidgetByName("code_bg_image"), m_currentTab == kTabClose);
  ui::Widget* search = getWidgetByName("search_friend_container");
  const bool searching = m_currentTab == kTabSearch;
  RowParts::setOn(search, searching);
  if (m_searchBox) {
    m_searchBox->setVisible(searching);
    m_searchBox->setEnabled(searching);
  }
  RowParts::setOn(m_tableContainer, !searching);
  m_table->setVisible(!searching);
  m_table->setTouchEnabled(!searching);
  if (searching) {
    refreshSearchResult();
  } else {
    // Keep the view where it was, measured from the top.
    Vec2 offset = m_table->getContentOffset();
    // Taken before reloadData, since the minimum offset changes with the height of the content.
    Vec2 oldMin = m_table->minContainerOffset();
    m_table->reloadData();
    // The distance from the minimum offset, where the top of the list is in view, is kept. With an
    // offset of -500 and a minimum going from -600 to -800, the new offset is -500 + 600 - 800 =
    // -700, still 100 away.
    m_table->setContentOffset(Vec2(offset.x, offset.y - oldMin.y + m_table->minContainerOffset().y));
  }
  refreshNoticeImg();
  RowParts::setText(getWidget<ui::Label>("get_strengthen_label"),
                    StringUtil::format(loc("TodayGetStrengthen_Txt"), friends()->getTotalRecvStrengthCount(),
                                       kDailyGiftMax));
  if (auto* count = getWidget<ui::Label>("friend_num_label")) {
    // Two tabs use this one label: challenges made today on the close-friend tab, friends against
    // the player's limit on the friend tab.
    count->setVisible(m_currentTab == kTabMine || m_currentTab == kTabClose);
    if (m_currentTab == kTabClose) {
      count->setText(StringUtil::format(loc("Friend_PlunderCount"), friends()->getTotalChallengeCount(),
                                        kDailyChallengeMax));
    } else if (m_currentTab == kTabMine) {
      count->setText(StringUtil::format(loc("Friend_FriendCount"), friends()->getFriendsNum(),
                                        GetGameData()->getPlayerData()->getFriendMax()));
    }
  }
}

void FriendLayer::refreshInviteCode() {
  std::string code = GetGameData()->getInviteCode();
  // An empty code leaves the one set by init on show.
  if (!code.empty()) RowParts::setText(getWidget<ui::Label>("code_value"), code);
}

void FriendLayer::refreshSearchResult() {
  if (!m_searchResult) return;
  FriendData* found = friends()->getLastSearchUser();
  // A result counts only with a user id of 1 or more; otherwise the row is switched off.
  bool shown = found && found->getUserId() >= 1;
  RowParts::setOn(m_searchResult, shown);
  if (shown) {
    m_searchResult->loadFriendData(found);
    // Loading the row passes button 2 through setOn again, so its touch is granted once more
    // afterwards.
    m_searchResult->getButton2()->setTouchEnabled(true);
  }
}

void FriendLayer::refreshNoticeImg() {
  UIUtil::refreshRedPointNotice(getWidgetByName("notice_img"), getWidget<ui::LabelBMFont>("notice_label"),
                                friends()->getFriendRequestNum());
}

int FriendLayer::getRow(unsigned int index) const {
  // With 10 entries index 0 is row 9 and index 9 is row 0. The count is cast to a signed number
  // first, so an empty list gives -1 instead of wrapping round; tableCellAtIndex checks for that.
  return static_cast<int>(m_list->count()) - 1 - static_cast<int>(index);
}

unsigned int FriendLayer::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(m_list->count()); }

Size FriendLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  Size s = m_currentTab == kTabClose ? CloseFriendCellView::getRootViewSize() : FriendCellView::getRootViewSize();
  // Row 0 is tested first, so a lone entry, which is both row 0 and index 0, gets only the top
  // gap: 107 + 15 = 122. In a longer list the bottom cell is 107 + 70 = 177.
  if (getRow(idx) == 0) return Size(s.width, s.height + kTopGap);
  if (idx == 0) return Size(s.width, s.height + kBottomGap);
  return s;
}

TableViewCell* FriendLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  int row = getRow(idx);
  // The tag holds the list row, not the table index, and is set on each use because a reused cell
  // still carries its old one.
  cell->setTag(row);
  Node* view = cell->getChildByTag(kRowTag);
  const bool close = m_currentTab == kTabClose;
  // A cell from another tab's reuse holds the other kind of row.
  if (view && (close ? !dynamic_cast<CloseFriendCellView*>(view) : !dynamic_cast<FriendCellView*>(view))) {
    cell->removeChild(view, true);
    view = nullptr;
  }
  if (!view) {
    view = close ? static_cast<Node*>(CloseFriendCellView::create()) : static_cast<Node*>(FriendCellView::create());
    if (!view) return cell;
    view->setTag(kRowTag);
    cell->addChild(view);
  }
  // The bottom row is raised so that its extra height lies beneath it. A lone entry is not raised,
  // matching the size it was given; the top gap needs no shift, as it lies above the row.
  view->setPosition(Vec2(0, idx == 0 && row != 0 ? kBottomGap : 0));
  if (row < 0 || row >= static_cast<int>(m_list->count())) return cell;
  Ref* item = m_list->objectAtIndex(row);
  if (auto* c = dynamic_cast<CloseFriendCellView*>(view)) {
    // Exactly one of the two loads fits a list entry; the rank follows from the row, with 0 for
    // the first place.
    if (auto* f = dynamic_cast<FriendData*>(item)) c->loadFriendData(f);
    if (auto* m = dynamic_cast<FriendMineData*>(item)) c->loadFriendMineData(m);
    c->updateRank(row);
  } else if (auto* f = dynamic_cast<FriendCellView*>(view)) {
    // An entry that is not a friend becomes null here, which loadFriendData ignores.
    f->loadFriendData(dynamic_cast<FriendData*>(item));
  }
  return cell;
}

void FriendLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  // The table reports only the cell, so the touch position is passed along to find which part of
  // the row was hit.
  Touch* touch = table->getTouch();
  if (touch) touchCellAt(cell, touch->getLocation());
}
