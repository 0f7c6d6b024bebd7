// FriendLayer: the friends screen: five tabs (friends, close friends, an
// always empty black list, the search panel, incoming requests) over one
// table, the invite code, strength gifts (one, all, received), requests
// sent, accepted, declined and friends deleted, the close-friend challenge
// and the collection of the player's own produced money, and the result of
// the last challenge when the player comes back from it.
#pragma once
#include <memory>
#include <string>

#include "app/BaseLayer.h"
#include "app/dialogs/CommonPopUpView.h"
#include "engine/EditBox.h"
#include "engine/TableView.h"

namespace engine {
class Array;
namespace ui {
class Button;
class Label;
class LabelBMFont;
}  // namespace ui
}  // namespace engine
class FriendCellView;
class FriendData;
class FriendMineData;
class SendOnce;

class FriendLayer : public BaseLayer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate,
                    public engine::EditBoxDelegate {
 public:
  enum Tab { kTabMine = 0, kTabClose = 1, kTabBlack = 2, kTabSearch = 3, kTabRequests = 4, kTabCount = 5 };
  static constexpr int kRowTag = 1234;
  static constexpr int kDailyGiftMax = 10;
  static constexpr int kDailyChallengeMax = 10;

  ZR_SCREEN_CREATE_FUNC(FriendLayer)
  FriendLayer();
  ~FriendLayer() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void refresh();
  void refreshInviteCode();
  void refreshSearchResult();
  void refreshNoticeImg();
  int getCurrentTab() const { return m_currentTab; }
  void setCurrentTab(int tab);
  int getSearchType() const { return m_searchType; }
  engine::Array* getShownList() const { return m_list; }
  engine::TableView* getTable() const { return m_table; }
  engine::EditBox* getSearchBox() const { return m_searchBox; }
  FriendCellView* getSearchResult() const { return m_searchResult; }
  int getDeleteUserId() const { return m_deleteUserId; }
  // The list position a table index shows (the table fills from the bottom).
  int getRow(unsigned int index) const;

  // The close-friend checks: a toast for each refusal, else the challenge
  // (a switch to the challenge battle) or the collection request.
  void tryChallengeCloseFriend(FriendData* friendData);
  void tryGainMyProduceMoney(FriendMineData* mine);
  // A key's text formatted with the messenger's word for a friend.
  static std::string getSpecMuti(const std::string& key);

  // What a touch at a world point of a cell does (the table's touch).
  void touchCellAt(engine::TableViewCell* cell, const engine::Vec2& world);

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}
  void editBoxReturn(engine::EditBox*) override {}

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTabTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSearchTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSearchTypeTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onInviteTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSendAllTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onApplyTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onDeleteConfirm(engine::Node* button, CommonPopUpView* dialog);
  void onSendStrengthTellFriendConfirm(engine::Node* button, CommonPopUpView* dialog);

  void onReceiveFriendList(engine::Dictionary* reply);
  void onReceiveInviteCode(engine::Dictionary* reply);
  void onReceiveFindUser(engine::Dictionary* reply);
  void onReceiveRequestAddFriend(engine::Dictionary* reply);
  void onReceiveSendStrength(engine::Dictionary* reply);
  void onReceiveSendAllStrength(engine::Dictionary* reply);
  void onReceiveRecvStrength(engine::Dictionary* reply);
  void onReceiveGainMyProduceMoney(engine::Dictionary* reply);

 private:
  void buildTabs();
  void buildSearch();
  bool buildTable();
  void fillList();
  void touchFriendRow(FriendCellView* row, const engine::Vec2& world);
  void touchCloseRow(engine::Ref* data, engine::ui::Widget* row, const engine::Vec2& world);
  void askDelete(FriendData* friendData);
  void requestFriendLists();
  float tableWidth() const;

  int m_currentTab = kTabMine;
  float m_tabBaseY = 0;
  engine::Array* m_list = nullptr;
  int m_searchType = 0;
  int m_deleteUserId = 0;
  FriendCellView* m_searchResult = nullptr;
  engine::EditBox* m_searchBox = nullptr;
  engine::TableView* m_table = nullptr;
  engine::ui::Widget* m_tableContainer = nullptr;
  engine::ui::Button* m_tabs[kTabCount] = {};
  engine::ui::LabelBMFont* m_tabLabels[kTabCount] = {};
  // Requests that spend or claim go out once until their answer.
  std::unique_ptr<SendOnce> m_sendGift, m_sendAll, m_recvGift, m_gainMoney, m_delete, m_accept;
};
