// ChatLayer: the chat screen: a world and a private channel over one table
// of the newest lines (at most 100, the newest at the bottom), an input
// line with a send button per channel, and for the private channel a drop-
// up list of the player's friends to choose the receiver from.
#pragma once
#include <string>

#include "app/BaseLayer.h"
#include "engine/EditBox.h"
#include "engine/TableView.h"

namespace engine {
class Array;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

enum ChatChannel { kChatChannelWorld = 0, kChatChannelPrivate = 1 };

class ChatLayer : public BaseLayer,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate,
                  public engine::EditBoxDelegate {
 public:
  static constexpr unsigned int kShownLines = 100;
  static constexpr int kChatRowTag = 1;
  static constexpr int kFriendLabelTag = 38472;
  static constexpr int kMaxChars = 50;

  ZR_SCREEN_CREATE_FUNC(ChatLayer)
  ~ChatLayer() override;
  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;

  void setCurrentTag(int channel);
  int getCurrentChannel() const { return m_channel; }
  void refresh();
  // Reloads the chat rows: scrolled to the newest line, or kept where it
  // was measured from the top.
  void refreshTable(bool toNewest);
  void refreshFriendList();
  void openFriendPanel();
  void closeFriendPanel(bool animated);
  bool isFriendPanelOpen() const;
  void selectFriend(int userId);
  const std::string& getReceiver() const { return m_receiver; }
  // The chat-store position a table index shows, -1 for none.
  int chatIndexOf(unsigned int index) const;

  engine::TableView* getChatTable() const { return m_chatTable; }
  engine::TableView* getFriendTable() const { return m_friendTable; }
  engine::EditBox* getWorldBox() const { return m_worldBox; }
  engine::EditBox* getPrivateBox() const { return m_privateBox; }
  engine::ui::Layout* getFriendPanel() const { return m_friendPanel; }
  engine::Array* getFriends() const { return m_friends; }

  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}
  void editBoxReturn(engine::EditBox*) override {}

  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTabTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSendTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onFriendButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  engine::Array* currentList() const;
  engine::EditBox* makeBox(const char* containerName);
  void onPush(int channel);
  static void reload(engine::TableView* table, bool toNewest);

  int m_channel = kChatChannelWorld;
  float m_tabBaseY = 0;
  engine::TableView* m_chatTable = nullptr;
  engine::TableView* m_friendTable = nullptr;
  engine::ui::Layout* m_friendPanel = nullptr;
  engine::ui::Widget* m_inputPanels[2] = {};
  engine::EditBox* m_worldBox = nullptr;
  engine::EditBox* m_privateBox = nullptr;
  engine::ui::Button* m_friendButton = nullptr;
  engine::ui::Button* m_tabs[2] = {};
  std::string m_receiver;
  engine::Array* m_friends = nullptr;
};
