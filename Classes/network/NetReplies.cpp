// NetManager's reply handlers: login snapshot, account and user, cards,
// items, shops and purchases. Each does nothing with a null reply and writes
// a single value only when the reply carries it.
#include <functional>

#include "app/UIDataSharer.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/HandbookData.h"
#include "data/model/IapData.h"
#include "data/model/LuckyData.h"
#include "data/model/NicknameData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestsData.h"
#include "data/model/Shops.h"
#include "data/model/TimeData.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "network/ReplyFields.h"

using engine::Dictionary;
using engine::Ref;
using reply::array;
using reply::askForMissingLists;
using reply::asDict;
using reply::dict;
using reply::ifInt;
using reply::ifText;
using reply::kBag;
using reply::kCards;
using reply::kLuck;
using reply::kPlayer;

namespace {

// The month card's purchase id: its verify also refreshes the remaining days.
constexpr int kIapMonthCard = 7;

// One refresher shared by the whole program. Being a function-local static, it is built on first
// use, so it can be set at any point of start-up, and the returned reference lets the setter
// replace it in place.
std::function<void()>& lockCardsRefresher() {
  static std::function<void()> refresher;
  return refresher;
}

PlayerData* player() { return GetGameData()->getPlayerData(); }
BagData* bag() { return GetGameData()->getBagData(); }
CardBagData* cardBag() { return GetGameData()->getCardBagData(); }

// The reply's "money" is the coin total and its "coin" is the gem total, as in the push handlers.
// Use these two helpers rather than reading the keys by name.
void setCoin(const Dictionary* d) { ifInt(d, "money", [](int v) { player()->setCoin(v); }); }
void setGem(const Dictionary* d) { ifInt(d, "coin", [](int v) { player()->setGem(v); }); }

}  // namespace

// Each bit in lists names a part the caller depends on, and a part missing from d is requested
// separately. With kCards | kBag and a reply holding just "cards", one request goes out, for the
// bag. A null d makes all the named parts count as missing.
void reply::askForMissingLists(NetManager* net, const Dictionary* d, int lists) {
  if ((lists & kCards) && !array(d, "cards")) net->requestAllCardInfo();
  if ((lists & kBag) && !array(d, "bag")) net->requestBagInfo();
  if ((lists & kPlayer) && !dict(d, "player")) net->requestPlayerInfo();
  // Luck is a plain value, not an array or dictionary, so its presence is tested on the raw
  // object. That lookup goes through d directly and needs its own null test.
  if ((lists & kLuck) && !(d && d->objectForKey(std::string("lucky")))) net->requestLuckyInfo();
}

// Replaces the previous refresher. An empty function switches the refresh off, since
// responseLockCard tests it before calling.
void NetManager::setLockCardsRefresher(std::function<void()> refresher) { lockCardsRefresher() = std::move(refresher); }

// These three replies change no player data; the snapshot is loaded by responseEnterLogicServer.
void NetManager::responseEnterGate(Ref*) {}
void NetManager::responseEnterConnector(Ref*) {}
void NetManager::responseEntryLumoConnector(Ref*) {}

void NetManager::responseEnterLogicServer(Ref* object) {
  Dictionary* d = asDict(object);
  // An entry the login or the reconnect refuses leaves the snapshot as it was.
  if (!holdsPlayerRecords(d)) return;
  GameData* data = GetGameData();
  // A part the snapshot lacks reaches its parse as null, so every parse called here has to accept
  // null. The server and zone ids are different: they are written only when carried.
  data->getUserData()->parse(dict(d, "userdata"));
  cardBag()->parse(array(d, "cards"));
  player()->parse(dict(d, "playerdata"));
  bag()->parse(array(d, "bag"));
  cardBag()->parseCardGroups(dict(d, "cardGroup"));
  data->getVipData()->parse(dict(d, "vip"));
  data->getTutorialData()->parse(dict(d, "tutorial"));
  data->getBattleDrawCard()->parse(dict(d, "drawInfo"));
  ifInt(d, "serverId", [data](int v) { data->setServerId(v); });
  ifInt(d, "zoneid", [data](int v) { data->setZoneId(v); });
  // Has to follow the tutorial's parse, so that it works from the new tutorial state, just as
  // responseTutorialComplete calls it after setting the step.
  data->getTutorialData()->prepareFakeData();
}

// ---- Account and user ----

void NetManager::responseChangePassword(Ref* object) {
  // A reply without a token leaves the saved one in place.
  ifText(asDict(object), "token", [](const std::string& t) { AccountUtil::getInstance()->saveToken(t); });
}

void NetManager::responseBindEmail(Ref* object) {
  // Email and token are stored independently, so a reply that carries one of them still updates
  // that one.
  Dictionary* d = asDict(object);
  ifText(d, "email", [](const std::string& e) { GetGameData()->getUserData()->setEmail(e); });
  ifText(d, "token", [](const std::string& t) { AccountUtil::getInstance()->saveToken(t); });
}

void NetManager::responseChangeNickname(Ref* object) {
  Dictionary* d = asDict(object);
  ifText(d, "nick", [](const std::string& n) { GetGameData()->getUserData()->setNickName(n); });
  // The reply's "coin" is the gem total after the change, so it is set as it stands and nothing is
  // subtracted here.
  setGem(d);
}

void NetManager::responseRandomNickname(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getNickData()->parse(array(d, "nicks"));
}

void NetManager::responseInviteCode(Ref* object) {
  ifText(asDict(object), "inviteCode", [](const std::string& c) { GetGameData()->setInviteCode(c); });
}

void NetManager::responseTime(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getTimeData()->parse(d);
}

void NetManager::responseSNSShare(Ref* object) {
  // The reply's content is not read: any non-null object finishes the quest. responseAppRate works
  // the same way.
  if (object) GetGameData()->getQuestsData()->finishSNSShareQuest();
}

void NetManager::responseAppRate(Ref* object) {
  if (object) GetGameData()->getQuestsData()->finishAppRateQuest();
}

void NetManager::responsePlayerInfo(Ref* object) {
  // The player record comes under different keys: "data" here, "player" in purchases and rewards,
  // "playerdata" in the entry snapshot and the GM change.
  if (Dictionary* data = dict(asDict(object), "data")) player()->parse(data);
}

void NetManager::responseBuyStrength(Ref* object) {
  if (Dictionary* d = asDict(object)) player()->parse(dict(d, "player"));
}

void NetManager::responseBuyLimit(Ref* object) { responseBuyStrength(object); }

void NetManager::responseLuckyInfo(Ref* object) {
  // Here the two luck counters have keys of their own, "battleDraw" and "draw", whereas a draw's
  // reply and the pushes call either one "lucky".
  Dictionary* d = asDict(object);
  LuckyData* luck = GetGameData()->getLuckyData();
  ifInt(d, "battleDraw", [luck](int v) { luck->setBattleLucky(v); });
  ifInt(d, "draw", [luck](int v) { luck->setDrawCardLucky(v); });
}

void NetManager::responseInquiryShow(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  ifText(d, "url", [](const std::string& url) { GetGameData()->setInquiryURL(url); });
  // A missing "showSurvey", or one that is not a Bool, counts as false and hides the inquiry,
  // while a missing url keeps the earlier one.
  auto* show = dynamic_cast<engine::Bool*>(d->objectForKey(std::string("showSurvey")));
  GetGameData()->setbShowInquiry(show && show->getValue());
}

void NetManager::responseInquiryComplete(Ref* object) {
  if (object) GetGameData()->setbShowInquiry(false);
}

void NetManager::responseGainMyProduceMoney(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The coin total comes from the reply, so the friends data is told about the gain without an
  // amount.
  setCoin(d);
  GetGameData()->getFriendsData()->gainMyProduceMoney();
}

void NetManager::responseSNSBalance(Ref*) {}
void NetManager::responseClientAction(Ref*) {}

void NetManager::responseExchange(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  bag()->parse(array(d, "bag"));
  player()->parse(dict(d, "player"));
  bag()->parseItemFrags(array(d, "itemFragmentBag"));
  bag()->parseCardFrags(array(d, "heroFragmentBag"));
  cardBag()->parse(array(d, "cards"));
}

void NetManager::responseTutorialComplete(Ref* object) {
  int step = 0;
  // Without the sent step the finished step is unknown: moving to step 1
  // would send a finished player back into the tutorial.
  if (!reply::sentInt(asDict(object), "step", step)) return;
  TutorialData* tutorial = GetGameData()->getTutorialData();
  tutorial->setStep(step + 1);
  tutorial->prepareFakeData();
}

void NetManager::responseTutorialBranchComplete(Ref* object) {
  int branch = 0;
  // Without a sent branch none is marked complete, so the 0 above is never taken for a real
  // branch.
  if (reply::sentInt(asDict(object), "branch", branch)) GetGameData()->getTutorialData()->completeBranch(branch);
}

void NetManager::onGMPlayerDataChange(Ref* object) {
  if (Dictionary* data = dict(asDict(object), "playerdata")) player()->parse(data);
}

// ---- Cards ----

void NetManager::responseAllCardInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) cardBag()->parse(array(d, "cards"));
}

// A draw without its results is a failed one: its partial totals would
// charge the player for cards never shown. The server may still have drawn,
// so everything a draw changes is asked for again.
void NetManager::responseDrawCard(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // This test has to come before the first parse; once cards or totals were applied, a failed draw
  // would already have changed the player's data.
  if (!reply::drawResults(d)) {
    engine::log("NetManager: draw reply without its results; nothing applied");
    // The null dictionary makes all four parts count as missing, so cards, bag, player and luck
    // are each requested, even if the reply carried some of them.
    askForMissingLists(this, nullptr, kCards | kBag | kPlayer | kLuck);
    return;
  }
  cardBag()->parse(array(d, "cards"));
  bag()->parse(array(d, "bag"));
  player()->parse(dict(d, "player"));
  ifInt(d, "lucky", [](int v) { GetGameData()->getLuckyData()->setDrawCardLucky(v); });
}

void NetManager::responseCardAddExp(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  cardBag()->parse(array(d, "cards"));
  player()->parse(dict(d, "player"));
  // What the reply carried is already applied above; this asks for the rest. A reply with "cards"
  // but no "player" leads to one player request.
  askForMissingLists(this, d, kCards | kPlayer);
}

// The sold cards leave the bag here, from the uids the request carried, so a
// screen left before the reply cannot keep them; they leave the shared sell
// choice too.
void NetManager::responseCardsSell(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The money is applied before the uids are looked for, so a reply without the sent request still
  // updates the coins.
  setCoin(d);
  engine::Array* sold = array(dict(d, "request"), "cardUids");
  if (!sold) return;
  for (engine::Ref* uid : *sold) {
    // The same number must be used for both removals, so the card leaves the bag and the sell
    // choice together.
    const int value = WireValue::toInt(uid);
    cardBag()->removeCard(value);
    UIDataSharer::getInstance()->removeSelledCards(value);
  }
}

void NetManager::responseCardEvo(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  cardBag()->parse(array(d, "cards"));
  bag()->parse(array(d, "bag"));
  player()->parse(dict(d, "player"));
  // An evolution touches cards, materials and the player's totals, so all three are refreshed,
  // from the reply or by a request for what it lacks.
  askForMissingLists(this, d, kCards | kBag | kPlayer);
}

void NetManager::responseLockCard(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  CardData* card = cardBag()->getCardByUid(reply::sentInt(d, "cardUid"));
  Dictionary* sent = dict(d, "request");
  // The new lock state is taken from the sent request, not from the reply's own fields. If "lock"
  // was not sent, the card keeps its state rather than being unlocked.
  if (card && sent && sent->objectForKey(std::string("lock"))) {
    card->setLock(WireValue::toBool(sent->objectForKey(std::string("lock"))) ? 1 : 0);
  }
  // Runs for any reply that is a dictionary, even when no card was found, and is skipped while no
  // refresher is set.
  if (lockCardsRefresher()) lockCardsRefresher()();
}

void NetManager::responseSaveCardGroup(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // The dirty flag marks local edits still to be saved, so it is cleared here, on the reply, and
  // not when the request is sent. A group id that is not found changes nothing.
  if (CardGroupData* group = cardBag()->getCardGroup(reply::sentInt(d, "groupId"))) group->setIsDirty(false);
}

void NetManager::responseSaveUsingCardGroup(Ref* object) {
  if (object) cardBag()->setIsUsingGroupIdDirty(false);
}

void NetManager::responseHandbook(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getBookData()->parse(dict(d, "handbook"));
}

// ---- Items and fragments ----

void NetManager::responseBagInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) bag()->parse(array(d, "bag"));
}

void NetManager::responseBuyItem(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  player()->parse(dict(d, "player"));
  bag()->parse(array(d, "bag"));
}

// The reply to a composition has the shape of a bag reply: its "bag" array is applied and nothing
// else is read.
void NetManager::responseCompositeItem(Ref* object) { responseBagInfo(object); }

void NetManager::responseFragmentList(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  bag()->parseCardFrags(array(d, "heroFragmentBag"));
  bag()->parseItemFrags(array(d, "itemFragmentBag"));
}

void NetManager::responseCompositeCardFrag(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // Cards under "newCards" go through addCards, as in responseShopBuyItem, while a "cards" array
  // goes through parse. The two keys are not interchangeable.
  cardBag()->addCards(array(d, "newCards"));
  bag()->parseCardFrags(array(d, "heroFragmentBag"));
  ifInt(d, "universalFragment", [](int v) { player()->setUniFrag(v); });
  setCoin(d);
}

void NetManager::responseCompositeItemFrag(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  bag()->parse(array(d, "bag"));
  bag()->parseItemFrags(array(d, "itemFragmentBag"));
  ifInt(d, "universalFragment", [](int v) { player()->setUniFrag(v); });
  setCoin(d);
}

// ---- Shops and purchases ----

void NetManager::responseShopInfo(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getShops()->parseShopData(dict(d, "shop"));
}

void NetManager::responseShopRefresh(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  GetGameData()->getShops()->parseShopData(dict(d, "shop"));
  player()->parse(dict(d, "player"));
}

void NetManager::responseShopBuyItem(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  player()->parse(dict(d, "player"));
  bag()->parse(array(d, "bag"));
  bag()->parseItemFrags(array(d, "itemFragmentBag"));
  bag()->parseCardFrags(array(d, "heroFragmentBag"));
  cardBag()->addCards(array(d, "newCards"));
  // Type and slot come from the sent request and tell the shop data which entry was bought. The
  // bought goods and the player's totals are applied above from the reply itself.
  GetGameData()->getShops()->buy(reply::sentInt(d, "type"), reply::sentInt(d, "slot"));
}

void NetManager::responseIapList(Ref* object) {
  if (Dictionary* d = asDict(object)) GetGameData()->getIapData()->parse(dict(d, "items"));
}

void NetManager::responseIapVerify(Ref* object) {
  Dictionary* d = asDict(object);
  if (!d) return;
  // Nothing is applied from the verify reply itself; the purchase list is asked for again. For the
  // month card, id 7, a second request fetches the remaining days, which
  // responseMonthCardRemainDays stores.
  requestIapList();
  if (reply::sentInt(d, "iapId") == kIapMonthCard) requestMonthCardRemainDays();
}

void NetManager::responseIapCanBuyMonthCard(Ref*) {}

void NetManager::responseMonthCardRemainDays(Ref* object) {
  Dictionary* d = asDict(object);
  IapData* iap = GetGameData()->getIapData();
  // Days and times are independent: either one missing leaves its old value, and a null reply
  // leaves both.
  ifInt(d, "days", [iap](int v) { iap->parseMonthCardRemainTime(v); });
  ifInt(d, "times", [iap](int v) { iap->parseMonthCardRemainTimes(v); });
}
