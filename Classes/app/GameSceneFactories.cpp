// The game scene's two factories: the screen of every GameState and the
// dialog of every PopUpType. Each table names the class of its number; a row
// whose class is not built yet has no creator, and asking for it is a logged
// refusal (the scene then keeps the screen on show). Adding a screen or a
// dialog is filling in its creator here.
#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/dialogs/ChangeNicknamePopUpView.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/InquiryPopUpView.h"
#include "app/dialogs/MenuPopUpView.h"
#include "app/dialogs/SendFenXingPopUp.h"
#include "app/dialogs/UnlockNoticePopup.h"
#include "app/dialogs/rules/ActivityInfiniteModePopup.h"
#include "app/dialogs/rules/ActivityMaxituanRulePopup.h"
#include "app/dialogs/rules/EvolutionRulePopup.h"
#include "app/dialogs/rules/HireRulePopUp.h"
#include "app/dialogs/rules/LadderRulePopUp.h"
#include "app/dialogs/rules/RulePopUp.h"
#include "app/dialogs/rules/UpgradeRulePopup.h"
#include "battle/BattleLayer.h"
#include "battle/CardGroupEditLayer.h"
#include "battle/FriendChallengeBattleLayer.h"
#include "battle/ManualBattleLayer.h"
#include "battle/PvpBattleLayer.h"
#include "battle/PlayerLevelUpLayer.h"
#include "battle/SettlementLayer.h"
#include "engine/Log.h"
#include "screens/cards/BookLayer.h"
#include "screens/cards/CardBagNotEnoughPopUp.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/EvolutionLayer.h"
#include "screens/cards/SellConfirmPopUp.h"
#include "screens/cards/SendConfirmPopUp.h"
#include "screens/cards/StrengthenLayer.h"
#include "screens/cards/UpgradeLayer.h"
#include "screens/cards/DrawCardResultView.h"
#include "screens/cards/DrawableCardShowLayer.h"
#include "screens/cards/FragmentLayer.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/cards/SynthesisPopup.h"
#include "screens/hub/ActivityLayer.h"
#include "screens/hub/ActivityLevelLayer.h"
#include "screens/hub/BindAccountLayer.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/HelperLayer.h"
#include "screens/hub/HireFriendLayer.h"
#include "screens/hub/InfiCompleteLayer.h"
#include "screens/hub/InfinityLayer.h"
#include "screens/hub/ItemLayer.h"
#include "screens/hub/MailDetailLayer.h"
#include "screens/hub/NoticeLayer.h"
#include "screens/hub/NoticePictureLayer.h"
#include "screens/hub/PlayerInfoLayer.h"
#include "screens/hub/RecordLayer.h"
#include "screens/hub/RewardCodePopup.h"
#include "screens/hub/SelectLevelLayer.h"
#include "screens/hub/ServerActLayer.h"
#include "screens/hub/SelectMapLayer.h"
#include "screens/hub/RewardLayer.h"
#include "screens/hub/TaskLayer.h"
#include "screens/hub/TownLayer.h"
#include "screens/login/LoginAccountLayer.h"
#include "screens/login/LoginLayer.h"
#include "screens/login/LogoLayer.h"
#include "screens/shop/CoinNotEnoughPopUp.h"
#include "screens/shop/GemNotEnoughPopUp.h"
#include "screens/shop/SecretShopLayer.h"
#include "screens/shop/ShopLayer.h"
#include "screens/social/LadderResultPopUp.h"
#include "screens/social/LadderVideoPopUp.h"
#include "screens/social/PassLevelShareLayer.h"
#include "screens/social/PvpLayer.h"
#include "screens/social/RankChangeViewLayer.h"
#include "screens/social/RankPopUpView.h"
#include "screens/social/ShareLayer.h"
#include "screens/social/ChatLayer.h"
#include "screens/social/FriendFightResultPopup.h"
#include "screens/social/FriendLayer.h"

namespace {

constexpr const char* kTag = "GameScene";

// Turns each screen class into a plain function of one signature, so that classes with nothing in
// common but BaseLayer can sit in one table. T needs a static create() that takes no argument and
// whose result converts to BaseLayer*. The header of each T has to be included here, because a
// forward declaration would not be enough for the call or the conversion.
template <class T>
BaseLayer* makeScreen() {
  return T::create();
}

// The dialog counterpart of makeScreen. It is kept apart because the table's function pointers
// must return PopUpAnimationLayer*; a pointer to a function that returns some derived class would
// not convert to that type, even though the derived object pointer itself does.
template <class T>
PopUpAnimationLayer* makePopUp() {
  return T::create();
}

// One entry of the screen table. The table is constant and holds only numbers, string literals and
// function addresses, so nothing is constructed until createScreen calls a creator.
struct ScreenRow {
  // The number this row stands for. The lookup goes by array position and does not compare this
  // field, so a row belongs at the index equal to its state: a row moved or inserted elsewhere
  // would make createScreen build a different class for every state after it.
  int state;
  // Used for the log only; it plays no part in choosing or building the class, so a change to it
  // cannot change which screen opens.
  const char* className;
  // Null marks a class that is not built yet. createScreen tests it before the call, so an empty
  // row ends in a log line and not in a jump through a null pointer.
  BaseLayer* (*create)();
};

// One row per GameState, in number order.
const ScreenRow kScreens[kGameStateCount] = {
    {kGameStateLogin, "LoginLayer", &makeScreen<LoginLayer>},
    {kGameStateTown, "TownLayer", &makeScreen<TownLayer>},
    {kGameStateBattle, "BattleLayer", &makeScreen<BattleLayer>},
    {kGameStateSelectMap, "SelectMapLayer", &makeScreen<SelectMapLayer>},
    {kGameStateSelectLevel, "SelectLevelLayer", &makeScreen<SelectLevelLayer>},
    {kGameStateSettlement, "SettlementLayer", &makeScreen<SettlementLayer>},
    {kGameStateCardSet, "CardSetLayer", &makeScreen<CardSetLayer>},
    {kGameStateShop, "ShopLayer", &makeScreen<ShopLayer>},
    {kGameStateFriend, "FriendLayer", &makeScreen<FriendLayer>},
    {kGameStateUpgrade, "UpgradeLayer", &makeScreen<UpgradeLayer>},
    {kGameStateReward, "RewardLayer", &makeScreen<RewardLayer>},
    {kGameStateEvolution, "EvolutionLayer", &makeScreen<EvolutionLayer>},
    {kGameStateItem, "ItemLayer", &makeScreen<ItemLayer>},
    {kGameStateActivity, "ActivityLayer", &makeScreen<ActivityLayer>},
    {kGameStateChat, "ChatLayer", &makeScreen<ChatLayer>},
    {kGameStateCardDetail, "CardDetailLayer", &makeScreen<CardDetailLayer>},
    {kGameStateMailDetail, "MailDetailLayer", &makeScreen<MailDetailLayer>},
    {kGameStateTask, "TaskLayer", &makeScreen<TaskLayer>},
    {kGameStateActivityLevel, "ActivityLevelLayer", &makeScreen<ActivityLevelLayer>},
    {kGameStateHireFriend, "HireFriendLayer", &makeScreen<HireFriendLayer>},
    {kGameStateBook, "BookLayer", &makeScreen<BookLayer>},
    {kGameStateLoginAccount, "LoginAccountLayer", &makeScreen<LoginAccountLayer>},
    {kGameStatePlayerInfo, "PlayerInfoLayer", &makeScreen<PlayerInfoLayer>},
    {kGameStateBindAccount, "BindAccountLayer", &makeScreen<BindAccountLayer>},
    {kGameStateDrawCardResult, "DrawCardResultView", &makeScreen<DrawCardResultView>},
    {kGameStateRecord, "RecordLayer", &makeScreen<RecordLayer>},
    {kGameStatePlayerLevelUp, "PlayerLevelUpLayer", &makeScreen<PlayerLevelUpLayer>},
    {kGameStateCardGroupEdit, "CardGroupEditLayer", &makeScreen<CardGroupEditLayer>},
    {kGameStateManualBattle, "ManualBattleLayer", &makeScreen<ManualBattleLayer>},
    {kGameStatePvp, "PvpLayer", &makeScreen<PvpLayer>},
    {kGameStatePvpBattle, "PvpBattleLayer", &makeScreen<PvpBattleLayer>},
    {kGameStateInfinity, "InfinityLayer", &makeScreen<InfinityLayer>},
    {kGameStateInfiComplete, "InfiCompleteLayer", &makeScreen<InfiCompleteLayer>},
    {kGameStateFragment, "FragmentLayer", &makeScreen<FragmentLayer>},
    {kGameStateSecretShop, "SecretShopLayer", &makeScreen<SecretShopLayer>},
    {kGameStateServerAct, "ServerActLayer", &makeScreen<ServerActLayer>},
    {kGameStateHelper, "HelperLayer", &makeScreen<HelperLayer>},
    {kGameStateShare, "ShareLayer", &makeScreen<ShareLayer>},
    {kGameStatePassLevelShare, "PassLevelShareLayer", &makeScreen<PassLevelShareLayer>},
    {kGameStateStrengthen, "StrengthenLayer", &makeScreen<StrengthenLayer>},
    {kGameStateDrawableCardShow, "DrawableCardShowLayer", &makeScreen<DrawableCardShowLayer>},
    {kGameStateNotice, "NoticeLayer", &makeScreen<NoticeLayer>},
    {kGameStateLogo, "LogoLayer", &makeScreen<LogoLayer>},
    {kGameStateFriendChallengeBattle, "FriendChallengeBattleLayer", &makeScreen<FriendChallengeBattleLayer>},
    {kGameStateRankChangeView, "RankChangeViewLayer", &makeScreen<RankChangeViewLayer>},
    {kGameStateNoticePicture, "NoticePictureLayer", &makeScreen<NoticePictureLayer>},
};

// One entry of the dialog table, with the same rules as ScreenRow: position selects the row and
// the name is for the log. Unlike a screen, a dialog number outside the table still yields a
// dialog.
struct PopUpRow {
  // Has to equal the row's index in kPopUps, since createPopUp indexes by the requested type and
  // does not search for this value.
  int type;
  const char* className;
  // May be null for a dialog that is not built yet; createPopUp then logs and returns null, and
  // does not fall back to the generic alert.
  PopUpAnimationLayer* (*create)();
};

// One row per PopUpType, in number order; any other number is the generic
// alert.
const PopUpRow kPopUps[kPopUpTypeCount] = {
    {kPopUpItem, "ItemPopUpView", &makePopUp<ItemPopUpView>},
    {kPopUpMenu, "MenuPopUpView", &makePopUp<MenuPopUpView>},
    {kPopUpChangeNickname, "ChangeNicknamePopUpView", &makePopUp<ChangeNicknamePopUpView>},
    {kPopUpChallengeLoot, "ChallengeLootPopUp", &makePopUp<ChallengeLootPopUp>},
    {kPopUpGemNotEnough, "GemNotEnoughPopUp", &makePopUp<GemNotEnoughPopUp>},
    {kPopUpSellConfirm, "SellConfirmPopUp", &makePopUp<SellConfirmPopUp>},
    {kPopUpCardBagNotEnough, "CardBagNotEnoughPopUp", &makePopUp<CardBagNotEnoughPopUp>},
    {kPopUpRank, "RankPopUpView", &makePopUp<RankPopUpView>},
    {kPopUpLadderResult, "LadderResultPopUp", &makePopUp<LadderResultPopUp>},
    {kPopUpQuestGainCard, "QuestGainCardPopUp", &makePopUp<QuestGainCardPopUp>},
    {kPopUpLadderVideo, "LadderVideoPopUp", &makePopUp<LadderVideoPopUp>},
    {kPopUpRewardCode, "RewardCodePopup", &makePopUp<RewardCodePopup>},
    {kPopUpLadderRule, "LadderRulePopUp", &makePopUp<LadderRulePopUp>},
    {kPopUpUpgradeRule, "UpgradeRulePopup", &makePopUp<UpgradeRulePopup>},
    {kPopUpEvolutionRule, "EvolutionRulePopup", &makePopUp<EvolutionRulePopup>},
    {kPopUpActivityMaxituanRule, "ActivityMaxituanRulePopup", &makePopUp<ActivityMaxituanRulePopup>},
    {kPopUpActivityInfiniteMode, "ActivityInfiniteModePopup", &makePopUp<ActivityInfiniteModePopup>},
    {kPopUpSendConfirm, "SendConfirmPopUp", &makePopUp<SendConfirmPopUp>},
    {kPopUpRule, "RulePopUp", &makePopUp<RulePopUp>},
    {kPopUpHireRule, "HireRulePopUp", &makePopUp<HireRulePopUp>},
    {kPopUpSendFenXing, "SendFenXingPopUp", &makePopUp<SendFenXingPopUp>},
    {kPopUpFriendFightResult, "FriendFightResultPopup", &makePopUp<FriendFightResultPopup>},
    {kPopUpCoinNotEnough, "CoinNotEnoughPopUp", &makePopUp<CoinNotEnoughPopUp>},
    {kPopUpSynthesis, "SynthesisPopup", &makePopUp<SynthesisPopup>},
    {kPopUpUnlockNotice, "UnlockNoticePopup", &makePopUp<UnlockNoticePopup>},
    {kPopUpInquiry, "InquiryPopUpView", &makePopUp<InquiryPopUpView>},
};

}  // namespace

// Builds the screen for a state by indexing kScreens, without keeping it or laying it on the
// scene. For example, state 0 takes the first row and returns a LoginLayer, state 1 a TownLayer.
// The result is null in three cases, each with its own log line: a number out of range, a row
// without a creator, and a creator that returned null. Callers have to handle null.
BaseLayer* GameScene::createScreen(int state) {
  // Both ends are checked because the state is a plain int, not an enum: -1 and kGameStateCount
  // are refused alike, and the last index read is kGameStateCount - 1.
  if (state < 0 || state >= kGameStateCount) {
    engine::logTag(kTag, "no screen for state %d", state);
    return nullptr;
  }
  const ScreenRow& row = kScreens[state];
  if (!row.create) {
    engine::logTag(kTag, "state %d: %s is not built", state, row.className);
    return nullptr;
  }
  // Handed on just as create() returned it. No reference is taken here, so a caller that wants the
  // screen to last has to retain it or put it in something that does.
  BaseLayer* layer = row.create();
  if (!layer) engine::logTag(kTag, "state %d: %s could not be created", state, row.className);
  return layer;
}

// Passes a sub-state to the screens that understand one. The state picks the class to expect and
// the dynamic_cast confirms it, so a null layer, or a layer of another class than the state
// suggests, is left untouched. The meaning of subState differs per case: it is an entrance for the
// activity list, a tab for the shop and a type or mode for the others.
void GameScene::handleSubType(BaseLayer* layer, int state, int subState) {
  switch (state) {
    case kGameStateLogo:
      // The cast of a null layer is null as well, so this one test covers both a failed creation
      // and a mismatched class; the other cases rely on it in the same way.
      if (auto* logo = dynamic_cast<LogoLayer*>(layer)) logo->setType(subState);
      break;
    case kGameStateActivity:
      if (auto* list = dynamic_cast<ActivityLayer*>(layer)) list->setEntrance(subState);
      break;
    case kGameStateTask:
      if (auto* task = dynamic_cast<TaskLayer*>(layer)) task->setType(subState);
      break;
    case kGameStateCardSet:
      // A sub-state outside the list's modes is refused; the screen keeps its mode.
      if (auto* cards = dynamic_cast<CardSetLayer*>(layer); cards && !cards->setType(subState)) {
        // Reached only when the cast succeeded and setType returned false. A layer of another
        // class is passed over without a log line.
        engine::logTag(kTag, "card list: no mode %d", subState);
      }
      break;
    case kGameStateCardDetail:
      if (auto* detail = dynamic_cast<CardDetailLayer*>(layer)) detail->setType(subState);
      break;
    case kGameStateBook:
      if (auto* book = dynamic_cast<BookLayer*>(layer)) book->setType(subState);
      break;
    case kGameStateBindAccount:
      if (auto* bind = dynamic_cast<BindAccountLayer*>(layer)) bind->setType(subState);
      break;
    case kGameStateHireFriend:
      if (auto* hire = dynamic_cast<HireFriendLayer*>(layer)) hire->setType(subState);
      break;
    case kGameStateShop:
      // Sub-state 0 on every fetch: the shop opens on the draw tab unless a tab is asked for.
      if (auto* shop = dynamic_cast<ShopLayer*>(layer)) shop->setCurrentTag(subState);
      break;
    case kGameStateSecretShop:
      // A type outside the six shops is refused before any table is read.
      if (auto* shop = dynamic_cast<SecretShopLayer*>(layer); shop && !shop->setType(subState)) {
        engine::logTag(kTag, "item shop: no type %d", subState);
      }
      break;
    case kGameStatePlayerInfo:
      if (auto* info = dynamic_cast<PlayerInfoLayer*>(layer)) info->setType(subState);
      break;
    case kGameStateCardGroupEdit:
      if (auto* editor = dynamic_cast<CardGroupEditLayer*>(layer)) editor->setType(subState);
      break;
    // States without a case ignore their sub-state silently. A new screen that takes one needs a
    // case here besides its row in kScreens, or the value asked for never reaches it.
    default:
      // The other receivers of a sub-state come with their screens.
      break;
  }
}

// Builds the dialog for a type by indexing kPopUps, for example type 0 gives an ItemPopUpView.
// Null means a row without a creator or a failed creation, so callers test the result before
// showing it.
PopUpAnimationLayer* GameScene::createPopUp(int type) {
  // The range test doubles as the choice of the generic alert: -1 or kPopUpTypeCount gives a
  // CommonPopUpView and logs nothing. It also has to come before the table is indexed.
  if (type < 0 || type >= kPopUpTypeCount) return CommonPopUpView::create();
  const PopUpRow& row = kPopUps[type];
  if (!row.create) {
    engine::logTag(kTag, "pop-up %d: %s is not built", type, row.className);
    return nullptr;
  }
  PopUpAnimationLayer* dialog = row.create();
  // Logs and still falls through to the return, so a failed creation reaches the caller as null,
  // the same answer as an empty row; only the log tells the two apart.
  if (!dialog) engine::logTag(kTag, "pop-up %d: %s could not be created", type, row.className);
  return dialog;
}
