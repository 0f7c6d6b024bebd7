// The game scene's services to the screens: screens laid over the current
// one on the dialog layer, the shortage and buy-limit dialogs, the feature
// unlock notice, the combat-value panel's place and the friend-rank check.
#include <string>

#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/config/QuestConfig.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/GetQuestRewardPopup.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"
#include "screens/cards/SynthesisPopup.h"
#include "screens/shop/ShopLayer.h"
#include "screens/social/PassLevelShareLayer.h"
#include "screens/social/RankChangeViewLayer.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/UnlockNoticePopup.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/CombatValuePanel.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Integer.h"
#include "engine/LayerColor.h"
#include "engine/UserDefault.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "platform/NativeUIManager.h"
#include "platform/PYLKManager.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// One price for both limits: the card bag and the friend list dialogs each show it in kObjIdGem.
// It is only what the dialog displays; requestBuyLimit is sent the kind of limit and no amount.
constexpr int kBuyLimitCost = 50;
// This and kBuyLimitFriend are the argument of requestBuyLimit that tells the two purchases apart,
// so each confirm handler must send its own.
constexpr int kBuyLimitCardBag = 0;
constexpr int kBuyLimitFriend = 1;
// Fills the number in the confirmation text and goes nowhere else, so changing it alters the
// wording and not the purchase.
constexpr int kCardBagStep = 5;
constexpr int kRankFriendMask = 128;
constexpr const char* kNoticeUrlKey = "zr_notice_url";
constexpr const char* kDefaultNoticeUrl = "https://127.0.0.1/notice";
}  // namespace

// ---------------------------------------------------------------------------
// Overlaid screens

void GameScene::showTopGameLayer(Node* layer) {
  if (!layer) return;
  // Removal may drop the last reference to the layer, so one is held across the move and given
  // back once the new parent has its own. Detaching first also lets a layer that sits under
  // another parent, or already in the dialog layer, be laid again.
  layer->retain();
  // Without cleanup, because the layer is only changing parents and its actions and schedules
  // should survive the move.
  layer->removeFromParentAndCleanup(false);
  m_popUpLayer->addChild(layer);
  layer->release();
}

// Lays a screen over the current one behind the fade cover. The cover closes, holds, the screen is
// attached while hidden, then the cover opens and holds again: four steps of kFadeDuration each,
// with the screen attached after the second. When a fade is not possible the screen is still
// shown, only at once.
void GameScene::runOverlayFade(Node* screen) {
  if (!screen) return;
  // The cover is the switch's while it fades or a switch waits for it, and
  // one overlay fade at a time: lay the screen over without a second fade.
  if (m_overlayFading || m_fadeState != kFadeStateIdle || m_nextState != kGameStateNone) {
    showTopGameLayer(screen);
    return;
  }
  // Set before the sequence starts and cleared by its last step. The flag, the touch hold and the
  // reference on the screen are all undone inside the sequence, so it has to run to its end.
  m_overlayFading = true;
  enableTouchProtection(kSceneTransitionTouch);  // this fade's own hold
  // The lambda captures a bare pointer, which holds no reference, and the screen may have no
  // parent during the first two steps. This reference keeps it alive until the lambda has attached
  // it.
  screen->retain();
  m_fadeLayer->stopAllActions();
  m_fadeLayer->runAction(Sequence::create({
      FadeTo::create(kFadeDuration, 255),
      DelayTime::create(kFadeDuration),
      CallFunc::create([this, screen] {
        showTopGameLayer(screen);
        screen->release();
      }),
      FadeTo::create(kFadeDuration, 0),
      DelayTime::create(kFadeDuration),
      CallFunc::create([this] {
        m_overlayFading = false;
        disableTouchProtection(kSceneTransitionTouch);
      }),
  }));
}

// Fetches the shop, picks the tab, clears an old draw result and only then attaches it. A shop
// that already has a parent gets the new tab and the cleared result but is not moved or faded
// again.
void GameScene::showShop(int tab, bool animated) {
  // The fetch applies sub-state 0 (the draw tab): the tab does not outlive a
  // closing; -1 therefore shows the draw tab.
  auto* shop = dynamic_cast<ShopLayer*>(layerByType(kGameStateShop, 0));
  if (!shop) return;
  if (tab != -1) shop->setCurrentTag(tab);
  shop->removeDrawResult();
  if (shop->getParent()) return;
  if (animated) {
    runOverlayFade(shop);
  } else {
    showTopGameLayer(shop);
  }
}

// Looks in the cache before fetching, so that a shop nobody opened is not fetched merely to be
// hidden.
void GameScene::hideShop() {
  if (!m_layerCache->objectForKey(static_cast<intptr_t>(kGameStateShop))) return;
  BaseLayer* shop = layerByType(kGameStateShop, 0);
  // Only a shop laid on the dialog layer is taken down; one that has another parent stays. It is
  // detached without cleanup so that it can be shown again.
  if (shop && shop->getParent() == m_popUpLayer) shop->removeFromParentAndCleanup(false);
}

void GameScene::showHireUI(int subState) {
  BaseLayer* hire = layerByType(kGameStateHireFriend, subState);
  if (!hire) return;
  // Held over the removal and the call below, since runOverlayFade takes its own reference only on
  // the path that fades. An already visible hire screen thus disappears at once and returns in the
  // middle of the fade.
  hire->retain();
  hire->removeFromParentAndCleanup(false);
  runOverlayFade(hire);
  hire->release();
}

void GameScene::hideHireUI() {
  if (!m_layerCache->objectForKey(static_cast<intptr_t>(kGameStateHireFriend))) return;
  BaseLayer* hire = layerByType(kGameStateHireFriend, 0);
  if (hire && hire->getParent() == m_popUpLayer) hire->removeFromParentAndCleanup(false);
}

// Platforms other than 1 and 2 get a message and no share screen; the test comes first so that
// nothing is fetched for them.
void GameScene::showShareView() {
  int platform = PYLKManager::getInstance()->getPlatform();
  if (platform != 1 && platform != 2) {
    showMsg(loc("GUEST_CANNOT_USE"));
    return;
  }
  BaseLayer* share = layerByType(kGameStateShare, 0);
  if (!share) return;
  share->retain();
  share->removeFromParentAndCleanup(false);
  // Order 2 places the share screen above children of the dialog layer with a lower order. The
  // rank change and level share screens use the same order.
  m_popUpLayer->addChild(share, 2);
  share->release();
}

void GameScene::showRankChangeView(FriendData* friendData) {
  auto* view = dynamic_cast<RankChangeViewLayer*>(layerByType(kGameStateRankChangeView, 0));
  if (!view) return;
  view->retain();
  view->removeFromParentAndCleanup(false);
  m_popUpLayer->addChild(view, 2);
  // The data is loaded after the view is attached, the reverse of showPassLevelShareView. The
  // reference taken above is released last, so it covers the load too.
  view->loadData(friendData);
  view->release();
}

void GameScene::showPassLevelShareView(MapInfoDat* map) {
  auto* view = dynamic_cast<PassLevelShareLayer*>(layerByType(kGameStatePassLevelShare, 0));
  // Loaded only when not on show already.
  if (!view || view->getParent()) return;
  view->loadData(map);
  m_popUpLayer->addChild(view, 2);
}

void GameScene::showDrawableCardLayer() {
  BaseLayer* layer = layerByType(kGameStateDrawableCardShow, 0);
  if (layer && !layer->getParent()) showTopGameLayer(layer);
}

void GameScene::showNoticePictureLayer() {
  BaseLayer* layer = layerByType(kGameStateNoticePicture, 0);
  if (layer && !layer->getParent()) showTopGameLayer(layer);
}

void GameScene::showNotice() {
  std::string url = UserDefault::getInstance()->getStringForKey(kNoticeUrlKey, kDefaultNoticeUrl);
  NativeUIManager::getInstance()->showStartNotice(url);
}

// Reads the cache directly and not through layerByType, so asking neither fetches a screen nor
// applies a sub-state to it. Any parent counts as on show, not just the dialog layer.
bool GameScene::isScreenOnShow(int state) const {
  auto* layer = dynamic_cast<BaseLayer*>(m_layerCache->objectForKey(static_cast<intptr_t>(state)));
  return layer && layer->getParent();
}

// ---------------------------------------------------------------------------
// Dialog services

void GameScene::showCoinNotEnoughPopUp() {
  if (PopUpAnimationLayer* dialog = popupByType(kPopUpCoinNotEnough)) dialog->showInParent(m_popUpLayer, 0);
}

void GameScene::showGemNotEnoughPopUp() {
  if (PopUpAnimationLayer* dialog = popupByType(kPopUpGemNotEnough)) dialog->showInParent(m_popUpLayer, 0);
}

// The return state and sub-state are handed to the dialog after it is shown, and on every call, so
// values from an earlier use of the dialog do not linger.
void GameScene::showCardBagFullPopUp(int returnState, int returnSubState) {
  auto* dialog = dynamic_cast<CardBagNotEnoughPopUp*>(popupByType(kPopUpCardBagNotEnough));
  if (!dialog) return;
  dialog->showInParent(m_popUpLayer, 0);
  dialog->setReturnState(returnState, returnSubState);
}

void GameScene::showBuyCardBagLimit() {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  std::string text = DialogText::format("BUY_BAG_MAX_CONFIRM", kCardBagStep);
  dialog->setupCost(text.c_str(), kObjIdGem, kBuyLimitCost, this, popupselector(&GameScene::onBuyCardBagLimitConfirm));
  dialog->showInParent(m_popUpLayer, 0);
}

// The first of two steps: OK here buys nothing but opens showBuyFriendLimit, and only OK in that
// second dialog sends the request.
void GameScene::showFriendIsFull() {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  dialog->setup(loc("FRIEND_IS_FULL"), loc("Common_MsgTitle"), kAlertModeOkCancel, this,
                popupselector(&GameScene::onFriendIsFullConfirm), true);
  dialog->showInParent(m_popUpLayer, 0);
}

void GameScene::showBuyFriendLimit() {
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  std::string text = DialogText::format("SecretShopBuyConfirm2", std::string(loc("Shop_FriendLimit")));
  dialog->setupCost(text.c_str(), kObjIdGem, kBuyLimitCost, this, popupselector(&GameScene::onBuyFriendLimitConfirm));
  dialog->showInParent(m_popUpLayer, 0);
}

// The handler runs for whichever button was pressed, so the tag decides; any other button, or
// none, sends nothing.
void GameScene::onBuyCardBagLimitConfirm(Node* button, CommonPopUpView*) {
  if (button && button->getTag() == kButtonTagOk) NetManager::getInstance()->requestBuyLimit(kBuyLimitCardBag);
}

void GameScene::onBuyFriendLimitConfirm(Node* button, CommonPopUpView*) {
  if (button && button->getTag() == kButtonTagOk) NetManager::getInstance()->requestBuyLimit(kBuyLimitFriend);
}

void GameScene::onFriendIsFullConfirm(Node* button, CommonPopUpView*) {
  if (button && button->getTag() == kButtonTagOk) showBuyFriendLimit();
}

// Queues the systems found for the pair and shows one unlock notice. Returns true only when a
// notice was put on show; on false, entries may still have been added to the queue, since that
// happens before the later checks.
bool GameScene::showUnlockPopup(int a, int b) {
  Array* found = GetOpenSystemConfig()->getInfoBy(a, b);
  if (!found || found->empty()) return false;
  // Queued behind notices not yet shown, so none of them is lost.
  Array* queue = GetGameData()->getUnlockSysIDs();
  if (!queue) return false;
  queue->addObjectsFromArray(found);
  auto* last = dynamic_cast<Integer*>(queue->lastObject());
  // The last entry is one of those just added, so this checks the new find and not an older one in
  // the queue. If its row is gone or already marked as shown, no notice opens.
  OpenSystemDat* row = last ? GetOpenSystemConfig()->getInfo(static_cast<int>(last->getValue())) : nullptr;
  if (!row || row->getHasShow()) return false;
  auto* notice = dynamic_cast<UnlockNoticePopup*>(popupByType(kPopUpUnlockNotice));
  if (!notice) return false;
  // Taken only once the dialog is in hand, so a failed fetch does not use up an id. The notice
  // loads this id and not that of the row checked above; -1 means there is none to show.
  int id = UnlockNoticePopup::takeNextUnlockId();
  if (id == -1) return false;
  notice->showInParent(m_popUpLayer, 0);
  notice->load(id);
  return true;
}

// Works on the cached dialog only, so nothing is built to be hidden. Unlike the overlaid screens
// it is removed with cleanup, which ends its running actions.
void GameScene::hideCombinePopup() {
  auto* dialog = dynamic_cast<PopUpAnimationLayer*>(m_popUpCache->objectForKey(static_cast<intptr_t>(kPopUpSynthesis)));
  if (dialog) dialog->removeFromParentAndCleanup(true);
}

void GameScene::hideQuestPopup() {
  // The isHiding test keeps a second call from starting the hide animation over. The flag below is
  // cleared even when no pop-up is showing, since while it is set mayOfferQuestPopUp refuses every
  // offer.
  if (m_mainQuestPopup && m_mainQuestPopup->getParent() && !m_mainQuestPopup->isHiding()) {
    m_mainQuestPopup->hideAnimation();
  }
  GetGameData()->setInQuestGetRewardPopupView(false);
}

void GameScene::checkIfHasCompleteMainQuest() {
  GameData* data = GetGameData();
  QuestData* main = data->getQuestsData()->getCurMainQuest();
  // An unfinished quest leaves the stored id alone, so an id kept from an earlier call can still
  // lead to the reward dialog.
  if (main && main->isComplete()) data->setLastQuestRewardID(main->getQuestId());
  if (data->getLastQuestRewardID() != 0 && data->getFwTutorialData()) data->getFwTutorialData()->setSubStepComplete();
  showQuestRewardPopup();
}

void GameScene::checkMainQuestInfo() {
  GameData* data = GetGameData();
  // Stores the id whether or not the quest is complete, in contrast to
  // checkIfHasCompleteMainQuest, because this path presents the quest itself.
  if (QuestData* main = data->getQuestsData()->getCurMainQuest()) data->setLastQuestRewardID(main->getQuestId());
  showMainQuestPopup();
}

namespace {

// Whether a quest pop-up may be offered over what is shown now.
bool mayOfferQuestPopUp(int shownState) {
  if (shownState == kGameStateLogin || shownState == kGameStateBattle || shownState == kGameStateSettlement ||
      shownState == kGameStateDrawCardResult) {
    return false;
  }
  if (shownState == kGameStateActivityLevel && UIDataSharer::getInstance()->getLastActId() == 8) return false;
  GameData* data = GetGameData();
  // An id of 0 means no quest is waiting. The other conditions keep a second quest pop-up from
  // opening over the first and respect the two switches in the game data.
  return data->getLastQuestRewardID() != 0 && !data->getInQuestGetRewardPopupView() && data->getEnableShowPopup() &&
         data->getForeverHideRewardPopupState() == 2;
}

}  // namespace

void GameScene::showMainQuestPopup() {
  if (!mayOfferQuestPopUp(m_currentState) || isScreenOnShow(kGameStateNoticePicture)) return;
  GameData* data = GetGameData();
  QuestDat* row = GetQuestConfig()->getDatById(data->getLastQuestRewardID());
  if (!row) {
    // An id without a config row is cleared, so the next call stops in mayOfferQuestPopUp and does
    // not repeat the lookup.
    data->setLastQuestRewardID(0);
    return;
  }
  if (!m_mainQuestPopup) {
    m_mainQuestPopup = GetQuestRewardPopup::create();
    if (!m_mainQuestPopup) return;
    // The pop-up is kept in a member and reused, so the scene needs its own reference for the time
    // when the pop-up has no parent.
    m_mainQuestPopup->retain();
  }
  m_mainQuestPopup->showInParent(m_popUpLayer, 0);
  m_mainQuestPopup->load(row);
  data->setInQuestGetRewardPopupView(true);
}

void GameScene::showQuestRewardPopup() {
  if (!mayOfferQuestPopUp(m_currentState) || isScreenOnShow(kGameStateNoticePicture)) return;
  if (auto* dialog = dynamic_cast<ChallengeLootPopUp*>(popupByType(kPopUpChallengeLoot))) {
    dialog->showInParent(m_popUpLayer, 0);
    dialog->loadQuestBeforeGetReward(GetGameData()->getLastQuestRewardID());
    // Set only when a dialog was really shown. Otherwise the flag would block later offers with
    // nothing on screen to close.
    GetGameData()->setInQuestGetRewardPopupView(true);
  }
}

void GameScene::showCombinePopup() {
  GameData* data = GetGameData();
  const int fragmentId = data->getHasFlagCombinable();
  if (fragmentId == 0) return;
  if (m_currentState == kGameStateLogin || m_currentState == kGameStateBattle ||
      m_currentState == kGameStateSettlement || m_currentState == kGameStateDrawCardResult) {
    return;
  }
  if (isScreenOnShow(kGameStateNotice) || isScreenOnShow(kGameStateNoticePicture)) return;
  if (m_currentState == kGameStateActivityLevel && UIDataSharer::getInstance()->getLastActId() == 8) return;
  // Cleared only after the checks above, so a fragment refused on an unsuitable screen is offered
  // again on a later call. From here on the offer counts as used, even if the dialog cannot be
  // fetched.
  data->setHasFlagCombinable(0);
  auto* dialog = dynamic_cast<SynthesisPopup*>(popupByType(kPopUpSynthesis));
  if (!dialog) return;
  dialog->showInParent(m_popUpLayer, 1);
  dialog->load(fragmentId);
}

// ---------------------------------------------------------------------------
// Combat value and the friend-rank change

void GameScene::setCombatValuePosInUpgrade() {
  if (!getCombatValuePanel()) return;
  Size win = Director::getInstance()->getWinSize();
  // Half the panel's width is subtracted to centre it: on a 960 by 640 window a panel 200 wide
  // goes to x 480 - 100 = 380 and y 256. resetCombatValuePos uses the same x with y 179.2.
  m_combatValuePanel->setPosition(win.width / 2 - m_combatValuePanel->getContentSize().width / 2, win.height * 0.4f);
}

void GameScene::resetCombatValuePos() {
  // Not built yet: it is built at this place.
  if (!m_combatValuePanel) return;
  Size win = Director::getInstance()->getWinSize();
  m_combatValuePanel->setPosition(win.width / 2 - m_combatValuePanel->getContentSize().width / 2, win.height * 0.28f);
}

// Finds the first friend in the sorted list whose value is below the player's and, if the player's
// rank has improved, shows that friend as passed. It writes the new ranks before opening the view
// and records the friend afterwards.
void GameScene::onCheckRankChange() {
  // The tutorial overlay (which blocks this while active) comes with the
  // tutorial screens.
  if (m_currentState == kGameStateLogin || m_currentState == kGameStateBattle) return;
  if (isScreenOnShow(kGameStateRankChangeView)) return;
  GameData* data = GetGameData();
  FriendsData* friends = data->getFriendsData();
  UserData* user = data->getUserData();
  if (!friends || !user) return;
  // The sort writes the player's rank by the friend list's own record of the
  // combat value, which may already hold the new one: take the old rank first.
  const int rank = user->getCurrentRank();
  Array* sorted = friends->getSortedCombatDataByMask(kRankFriendMask);
  if (!sorted) return;
  int own = user->getHighestCombatVal();
  FriendData* passed = nullptr;
  int index = 0;
  for (size_t i = 0; i < sorted->count(); ++i) {
    auto* f = dynamic_cast<FriendData*>(sorted->objectAtIndex(i));
    // Strictly below, so a friend with an equal value is not passed. With 900, 700, 500 in the
    // list and 600 for the player, the loop stops at index 2, which makes the player's new rank 3
    // and the friend's 4.
    if (f && f->getHighestCombatValue() < own) {
      passed = f;
      index = static_cast<int>(i);
      break;
    }
  }
  if (!passed) return;
  // Rank 0 skips the comparison. Otherwise the new place has to be better: at index 2 an old rank
  // of 3 or less stops here, while 4 or more goes on.
  if (rank != 0 && rank <= index + 1) return;
  if (!data->isRawRankChangedID(passed->getUserId())) return;
  // The stored rank stops at 999: index 997 gives 998, and 998 or anything above gives 999.
  user->setCurrentRank(index <= 997 ? index + 1 : 999);
  // Just below the player, whether or not the sort had put the player ahead.
  passed->setCloseFriendRank(index + 2);
  showRankChangeView(passed);
  data->addRankChangedFriendID(passed->getUserId());
  SettingCache::getInstance()->setLastRankChangeFriend(passed->getUserId());
  SettingCache::refreshCombatVal();
}
