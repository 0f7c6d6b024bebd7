// FriendLayer: what touches and replies do.
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendBattleData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Widget.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"
#include "platform/PYLKManager.h"
#include "screens/cards/SendOnce.h"
#include "screens/social/CloseFriendCellView.h"
#include "screens/social/FriendCellView.h"
#include "screens/social/FriendLayer.h"

using namespace engine;

namespace {
constexpr int kGiftMessageKind = 2;
// Indexed by the code getChallengeCheckError returns, so the order here must follow those codes.
// Entry 0 is empty because zero means the challenge may go ahead. Entry 4 is shown through
// getSpecMuti, which puts in the messenger's word for a friend; 1 to 3 are shown as plain
// localised text.
const char* const kChallengeErrors[] = {"", "FriendChallenge_MyLevelTooLow", "FriendChallenge_TargetLevelTooLow",
                                        "FriendChallenge_InCD", "FriendChallenge_NotLoginRecent"};

std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
FriendsData* friends() { return GetGameData()->getFriendsData(); }
NetManager* net() { return NetManager::getInstance(); }
GameScene* scene() { return GameScene::getInstance(); }
// A null reply counts as a failure, so handlers can read the reply's fields once this has returned
// true.
bool ok(Dictionary* reply) { return reply && net()->isMsgSuccess(reply); }
bool ended(ui::TouchEventType event) { return event == ui::TOUCH_EVENT_ENDED; }

// A key's text with one text argument (a nickname): the localised text is
// the format, the nickname only an argument, and it is never cut.
std::string withText(const char* key, const std::string& text) {
  std::string out;
  // When formatting fails the raw localised text is returned, so the caller still has something to
  // show.
  if (StringUtil::formatChecked(out, loc(key), {StringUtil::Arg(text)}, StringUtil::kNoLimit)) return out;
  return loc(key);
}
}  // namespace

void FriendLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (!ended(event)) return;
  // The town is the fallback for when there is no earlier state to go back to.
  if (!scene()->goToLastGameState()) scene()->setNextState(kGameStateTown, 0);
}

void FriendLayer::onTabTouched(Ref* sender, ui::TouchEventType event) {
  auto* tab = dynamic_cast<ui::Widget*>(sender);
  if (ended(event) && tab) setCurrentTab(tab->getTag());
}

void FriendLayer::onSearchTypeTouched(Ref* sender, ui::TouchEventType event) {
  auto* w = dynamic_cast<ui::Widget*>(sender);
  if (!ended(event) || !w) return;
  // Any tag but 1 counts as 0, so the type is only ever 0 (by name) or 1 (by code), and just one
  // of the two marks below is visible.
  m_searchType = w->getTag() == 1 ? 1 : 0;
  if (ui::Widget* one = getWidgetByName("search_type1")) one->setVisible(m_searchType == 0);
  if (ui::Widget* two = getWidgetByName("search_type2")) two->setVisible(m_searchType == 1);
}

void FriendLayer::onSearchTouched(Ref*, ui::TouchEventType event) {
  if (!ended(event) || !m_searchBox) return;
  const std::string text = m_searchBox->getText();
  if (text.empty()) {
    scene()->showMsg(loc("Error_EnterEmpty"));
    return;
  }
  if (m_searchType == 1) {
    net()->requestFindUserByCode(text);
  } else {
    net()->requestFindUserByName(text);
  }
}

void FriendLayer::onInviteTouched(Ref*, ui::TouchEventType event) {
  if (!ended(event)) return;
  PYLKManager* sdk = PYLKManager::getInstance();
  int platform = sdk->getPlatform();
  if (platform == 1 || platform == 2) {
    sdk->sendMsg(false, loc("InviteFriend_Title"), loc("InviteFriend_Desc"));
  } else {
    scene()->showMsg(loc("GUEST_CANNOT_USE"));
  }
}

void FriendLayer::onSendAllTouched(Ref*, ui::TouchEventType event) {
  // The lambda is handed to the guard rather than called here, so the guard decides whether the
  // request goes out while an earlier one still waits for its answer.
  if (ended(event)) m_sendAll->send([] { return net()->requestSendAllFriendStrength(); });
}

void FriendLayer::onApplyTouched(Ref*, ui::TouchEventType event) {
  if (!ended(event)) return;
  // The target is the user the last search stored in FriendsData, not the text now in the search
  // box. With no result, or an id below 1, nothing is sent.
  FriendData* found = friends()->getLastSearchUser();
  if (found && found->getUserId() >= 1) net()->requestApplyFriend(found->getUserId());
}

void FriendLayer::touchCellAt(TableViewCell* cell, const Vec2& world) {
  // The row view is found by its tag inside the cell. A null cell, or one without such a child,
  // gives a null view, both casts fail and the touch does nothing.
  Node* view = cell ? cell->getChildByTag(kRowTag) : nullptr;
  if (auto* close = dynamic_cast<CloseFriendCellView*>(view)) {
    touchCloseRow(close->getData(), close, world);
  } else if (auto* row = dynamic_cast<FriendCellView*>(view)) {
    touchFriendRow(row, world);
  }
}

void FriendLayer::touchFriendRow(FriendCellView* row, const Vec2& world) {
  FriendData* f = row->getData();
  if (!f) return;
  // The head is tested first and ends the touch even when the friend has no card to show, so a
  // head touch never reaches the buttons.
  if (row->isHeadTouched(world)) {
    if (f->getCard()) scene()->showCardDetail(f->getCard(), 0);
    return;
  }
  const int id = f->getUserId();
  // The same two buttons change meaning with the friend's type: on a request they accept and
  // decline, on a friend they send and collect a strength gift. Declining uses the delete request
  // and its guard, but without the confirmation a real friend's deletion asks for. The lambdas
  // capture the id by value, so they don't depend on the row's data staying alive.
  if (f->getType() == kFriendTypeRequest) {
    if (row->isButton1Touched(world)) m_accept->send([id] { return net()->requestAcceptFriend(id); });
    else if (row->isButton2Touched(world)) m_delete->send([id] { return net()->requestDeleteFriend(id); });
  } else if (f->getType() == kFriendTypeFriend) {
    if (row->isDeleteTouched(world)) askDelete(f);
    else if (row->isButton1Touched(world)) m_sendGift->send([id] { return net()->requestSendFriendStrength(id); });
    else if (row->isButton2Touched(world)) m_recvGift->send([id] { return net()->requestRecvFriendStrength(id); });
  }
}

void FriendLayer::touchCloseRow(Ref* data, ui::Widget* view, const Vec2& world) {
  // The static cast holds because touchCellAt passes only a view it has already identified as a
  // CloseFriendCellView. A new caller must give the same guarantee.
  auto* row = static_cast<CloseFriendCellView*>(view);
  if (auto* f = dynamic_cast<FriendData*>(data)) {
    if (row->isHeadTouched(world)) {
      if (f->getCard()) scene()->showCardDetail(f->getCard(), 0);
      return;
    }
    // For a friend who isn't a close friend only the head reacts; gifts and the challenge stop
    // here.
    if (!f->isCloseFriend()) return;
    const int id = f->getUserId();
    if (row->isButton1Touched(world)) m_sendGift->send([id] { return net()->requestSendFriendStrength(id); });
    else if (row->isButton2Touched(world)) m_recvGift->send([id] { return net()->requestRecvFriendStrength(id); });
    else if (row->isPlunderTouched(world)) tryChallengeCloseFriend(f);
  } else if (auto* mine = dynamic_cast<FriendMineData*>(data)) {
    if (row->isHeadTouched(world)) {
      // Without a leader card the current group's captain, when there is one.
      if (CardData* card = row->getShownCard()) scene()->showCardDetail(card, 0);
      return;
    }
    if (row->isPlunderTouched(world)) tryGainMyProduceMoney(mine);
  }
}

void FriendLayer::askDelete(FriendData* f) {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  // The id is kept instead of the pointer, so a list refresh while the dialog is open can't leave
  // the confirmation with a stale friend.
  m_deleteUserId = f->getUserId();
  dialog->setup(withText("DeleteFriend_Confirm", f->getNickName()).c_str(), loc("Common_MsgTitle").c_str(),
                kAlertModeOkCancel, this, popupselector(&FriendLayer::onDeleteConfirm), true);
  dialog->showInParent(scene()->getPopUpLayer(), 0);
}

void FriendLayer::onDeleteConfirm(Node* button, CommonPopUpView*) {
  if (!button || button->getTag() != kButtonTagOk || m_deleteUserId <= 0) return;
  const int id = m_deleteUserId;
  m_delete->send([id] { return net()->requestDeleteFriend(id); });
}

void FriendLayer::tryChallengeCloseFriend(FriendData* f) {
  if (!f || !f->isCloseFriend()) return;
  // One switch: a second touch before it happens starts nothing more.
  if (scene()->getNextState() == kGameStateFriendChallengeBattle) return;
  // The daily total is checked before the friend's own conditions, so its toast wins when both
  // would refuse. With a limit of 10, a count of 9 still passes and 10 is refused.
  if (friends()->getTotalChallengeCount() >= kDailyChallengeMax) {
    scene()->showMsg(loc("FriendChallenge_NoCount"));
    return;
  }
  int error = f->getChallengeCheckError();
  if (error == 4) {
    scene()->showMsg(getSpecMuti(kChallengeErrors[4]));
    return;
  }
  if (error >= 1 && error <= 3) {
    scene()->showMsg(loc(kChallengeErrors[error]));
    return;
  }
  // A code outside 0 to 4, such as 5 or -1, starts no challenge and shows no toast. It also never
  // reaches the table above, which has five entries.
  if (error != 0) return;
  // The opponent and the reward are stored before the state switch is requested, so both are in
  // place by the time the battle state takes over.
  friends()->setCurrChallengeFriendData(f);
  // The reward the result will show is the one offered now.
  if (FriendBattleData* battle = friends()->getFriendBattleData()) {
    battle->setRewardMoney(f->getChallengeRewardMoney());
  }
  scene()->setNextState(kGameStateFriendChallengeBattle, 0);
}

void FriendLayer::tryGainMyProduceMoney(FriendMineData* mine) {
  if (!mine) return;
  // Code 0 sends the guarded request, 1 and 3 explain the refusal, and any other code, 2 included,
  // is silently ignored.
  switch (mine->getGainProduceMoneyCheckError()) {
    case 0: m_gainMoney->send([] { return net()->requestGainMyProduceMoney(); }); break;
    case 1: scene()->showMsg(loc("GainMyProduceMoney_MyLevelTooLow")); break;
    case 3: scene()->showMsg(loc("GainMyProduceMoney_InCD")); break;
    default: break;
  }
}

void FriendLayer::onReceiveFriendList(Dictionary* reply) {
  if (ok(reply)) refresh();
}

void FriendLayer::onReceiveInviteCode(Dictionary* reply) {
  if (ok(reply)) refreshInviteCode();
}

void FriendLayer::onReceiveFindUser(Dictionary* reply) {
  if (ok(reply)) refreshSearchResult();
}

void FriendLayer::onReceiveRequestAddFriend(Dictionary* reply) {
  if (ok(reply)) scene()->showMsg(loc("FRIEND_REQUEST_SEND_SUCCESS"));
}

void FriendLayer::onReceiveSendStrength(Dictionary* reply) {
  if (!ok(reply)) return;
  // The lists are rebuilt first, so the gift's new state shows whichever of the branches below is
  // taken.
  refresh();
  // The friend may be gone by now (deleted while the gift was on its way).
  FriendData* f = friends()->getFriendById(reply::sentInt(reply, "friendId"));
  // A plain friend, or one no longer found, gets just the success toast. A close friend gets a
  // dialog offering to send a message about the gift.
  if (!f || !f->isCloseFriend()) {
    scene()->showMsg(loc("SEND_FRIEND_STRENGTH_SUCCESS"));
    return;
  }
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setup(loc("SendStrength_TellFriendDesc").c_str(), "", kAlertModeOkCancel, this,
                popupselector(&FriendLayer::onSendStrengthTellFriendConfirm), true);
  dialog->setBrownStyle();
  // OK and Cancel sit on the first and third buttons.
  dialog->setupButtonText(loc("TELLFRIEND").c_str(), nullptr, loc("NEXTTIME").c_str());
  // The friend's id travels as the dialog's tag, and the confirm handler looks the friend up again
  // from it.
  dialog->setTag(f->getUserId());
  dialog->showInParent(scene()->getPopUpLayer(), 0);
}

void FriendLayer::onSendStrengthTellFriendConfirm(Node* button, CommonPopUpView* dialog) {
  if (!button || !dialog || button->getTag() != kButtonTagOk) return;
  FriendData* f = friends()->getFriendById(dialog->getTag());
  // Checked again because the friend may have been removed, or stopped being a close friend, while
  // the dialog was open.
  if (!f || !f->isCloseFriend()) return;
  PYLKManager::getInstance()->sendToFriend(f->getOpenId(), loc("SendStrength_TellFriendTitle"),
                                           loc("SendStrength_TellFriendDesc"), PYLKManager::kForumUrl,
                                           kGiftMessageKind);
}

void FriendLayer::onReceiveSendAllStrength(Dictionary* reply) {
  if (!ok(reply)) return;
  scene()->showMsg(loc("SEND_FRIEND_STRENGTH_SUCCESS"));
  refresh();
}

void FriendLayer::onReceiveRecvStrength(Dictionary* reply) {
  if (!ok(reply)) return;
  scene()->showMsg(loc("RECV_FRIEND_STRENGTH_SUCCESS"));
  refresh();
}

void FriendLayer::onReceiveGainMyProduceMoney(Dictionary* reply) {
  if (!ok(reply)) return;
  refresh();
  scene()->showMsg(loc("GainMyProduceMoneySuccess"));
}
