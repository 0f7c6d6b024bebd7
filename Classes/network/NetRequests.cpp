// NetManager's request methods: connection and login, user and messenger
// services, cards, items, shops and purchases.
#include <functional>

#include "app/util/WordsFilter.h"
#include "data/model/CardBagData.h"
#include "data/model/GameData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "network/NetManager.h"
#include "network/NetParams.h"
#include "platform/HardwareUtil.h"

namespace {

// Turns each client action into a route string plus a parameter set and hands both to request(),
// whose int goes back to the caller. Routes that need no parameters get nullptr instead of a set.
// The entry requests also carry a "vlog" record, which vlogInfo() pulls from a callback shared by
// the whole process, so setVLogSource() has to run before the first entry request for that record
// to hold anything. Saving a card group is the exception to the pattern: its dictionary comes
// ready-made from the card bag data, and nothing is sent when there is none.
std::function<engine::Dictionary*()>& vlogSource() {
  // Being local, the static is built on first use, so setVLogSource() can be called even from
  // another file's static initializer.
  static std::function<engine::Dictionary*()> source;
  return source;
}

}  // namespace

// Replaces the earlier source, and an empty function switches back to empty records. The callback
// is kept and run again for later entry requests, so whatever it captures must stay alive until it
// is replaced.
void NetManager::setVLogSource(std::function<engine::Dictionary*()> source) { vlogSource() = std::move(source); }

engine::Dictionary* NetManager::vlogInfo() {
  // An empty std::function throws when called, so it is tested first. The source is asked anew on
  // each call; no record is cached.
  engine::Dictionary* record = vlogSource() ? vlogSource()() : nullptr;
  // Without a source, or when the source returns null, the entry requests still send "vlog", as an
  // empty dictionary.
  return record ? record : engine::Dictionary::create();
}

// ---- Connection and login ----

int NetManager::requestEnterGate(const std::string& username) {
  NetParams p;
  // The client's version travels only in this request; the connector and logic server requests
  // below do not repeat it.
  p.set("username", username).set("version", HardwareUtil::getBundleVersionName()).set("vlog", vlogInfo());
  return request("gate.gateHandler.queryEntry", p.get());
}

int NetManager::requestEnterConnector(const std::string& token) {
  NetParams p;
  p.set("token", token).set("vlog", vlogInfo());
  return request("connector.entryHandler.entry", p.get());
}

// The five account strings use the same keys as in requestSNSBalance(), and platform travels as
// "vxType" in both, so a renamed key has to change in both places. This entry adds the device's
// address and the vlog record, which the balance request leaves out.
int NetManager::requestEntryLumoConnector(const std::string& openId, const std::string& openKey,
                                          const std::string& payToken, const std::string& pf,
                                          const std::string& pfKey, int platform) {
  NetParams p;
  p.set("openid", openId).set("openkey", openKey).set("pay_token", payToken).set("pf", pf).set("pfkey", pfKey);
  p.set("vxType", platform).set("userip", HardwareUtil::getIpAddress()).set("vlog", vlogInfo());
  return request("connector.entryHandler.LumoEntry", p.get());
}

int NetManager::requestEnterLogicServer() {
  NetParams p;
  p.set("vlog", vlogInfo());
  return request("gamelogic.enterHandler.enterServer", p.get());
}

// ---- User and messenger services ----

int NetManager::requestTime() { return request("gamelogic.userHandler.time", nullptr); }
int NetManager::requestInviteCode() { return request("gamelogic.userHandler.inviteCode", nullptr); }
int NetManager::requestRandomNickname() { return request("gamelogic.userHandler.randomNick", nullptr); }

// What goes out is the filter's result, which can differ from the argument, so a caller should not
// take its own text for the new nickname.
int NetManager::requestChangeNickname(const std::string& nick) {
  NetParams p;
  p.set("nick", WordsFilter::filter(nick));
  return request("gamelogic.userHandler.changeNick", p.get());
}

// The two password entries are sent side by side without being compared here; a caller that wants
// to stop a mismatch early has to compare them first.
int NetManager::requestBindEmail(const std::string& email, const std::string& pwd, const std::string& pwdRepeat) {
  NetParams p;
  p.set("email", email).set("pwd", pwd).set("pwdRepeat", pwdRepeat);
  return request("gamelogic.userHandler.bindEmail", p.get());
}

int NetManager::requestChangePassword(const std::string& oldPwd, const std::string& newPwd,
                                      const std::string& newPwdRepeat) {
  NetParams p;
  p.set("oldPwd", oldPwd).set("newPwd", newPwd).set("newPwdRepeat", newPwdRepeat);
  return request("gamelogic.userHandler.changePassword", p.get());
}

int NetManager::requestSNSShare() { return request("gamelogic.userHandler.shareToSns", nullptr); }
int NetManager::requestAppRate() { return request("gamelogic.userHandler.appstoreRate", nullptr); }

int NetManager::requestSNSBalance(const std::string& openId, const std::string& openKey,
                                  const std::string& payToken, const std::string& pf, const std::string& pfKey,
                                  int platform) {
  NetParams p;
  p.set("openid", openId).set("openkey", openKey).set("pay_token", payToken).set("pf", pf).set("pfkey", pfKey);
  p.set("vxType", platform);
  return request("gamelogic.snsLumoHandler.getBalance", p.get());
}

int NetManager::requestGainMyProduceMoney() { return request("gamelogic.snsLumoHandler.gainProduceMoney", nullptr); }

// The unnamed NetParams lives until the end of the full expression, so it still exists while
// request() runs. The other one-line requests rely on this too; splitting off get() into an
// earlier statement would end the set too soon.
int NetManager::requestClientAction(int action) {
  return request("gamelogic.snsLumoHandler.clientAction", NetParams().set("action", action).get());
}

int NetManager::requestShowInquiry() { return request("gamelogic.snsLumoHandler.showSurvey", nullptr); }
int NetManager::requestInquiryComplete() { return request("gamelogic.snsLumoHandler.fillSurvey", nullptr); }
int NetManager::requestPlayerInfo() { return request("gamelogic.playerHandler.getPlayerInfo", nullptr); }
int NetManager::requestBuyStrength() { return request("gamelogic.playerHandler.buyStrength", nullptr); }
int NetManager::requestLuckyInfo() { return request("gamelogic.playerHandler.getLuckyInfo", nullptr); }

int NetManager::requestBuyLimit(int type) {
  return request("gamelogic.playerHandler.buyLimit", NetParams().set("type", type).get());
}

int NetManager::requestExchange(const std::string& code) {
  return request("gamelogic.exchangeHandler.exchange", NetParams().set("code", code).get());
}

int NetManager::requestTutorialComplete(int step) {
  return request("gamelogic.tutorialHandler.stepComplete", NetParams().set("step", step).get());
}

int NetManager::requestTutorialBranchComplete(int branch) {
  return request("gamelogic.tutorialHandler.completeBranch", NetParams().set("branch", branch).get());
}

// ---- Cards, items and shops ----

int NetManager::requestAllCardInfo() { return request("gamelogic.cardHandler.getCardInfo", nullptr); }

int NetManager::requestDrawCard(int type) {
  return request("gamelogic.cardHandler.draw", NetParams().set("type", type).get());
}

// cardUid names the card that gains, uids the cards given for it. Swapping the two roles would
// still compile once the types fit, so keep the key names matched to them.
int NetManager::requestCardAddExp(int cardUid, engine::Array* uids) {
  NetParams p;
  p.set("addExpCardUid", cardUid).set("expCardUids", uids);
  return request("gamelogic.cardHandler.cardAddExp", p.get());
}

int NetManager::requestCardsSell(engine::Array* uids) {
  return request("gamelogic.cardHandler.sellCard",
                 NetParams().set("cardUids", uids).get());
}

// evoUid is the card being evolved and needUid the one it requires. Both are plain ints, so the
// compiler will not notice if a caller swaps them.
int NetManager::requestCardEvo(int evoUid, int needUid, bool useCoin) {
  NetParams p;
  p.set("evoCardUid", evoUid).set("needCardUid", needUid).set("useCoin", useCoin);
  return request("gamelogic.cardHandler.cardEvolve", p.get());
}

// One route both locks and unlocks; the flag carries the wanted state, so repeating a call asks
// for the same state and does not toggle it.
int NetManager::requestLockCard(int cardUid, bool lock) {
  return request("gamelogic.cardHandler.lock", NetParams().set("cardUid", cardUid).set("lock", lock).get());
}

int NetManager::requestSaveCardGroup(int groupId) {
  // The card bag data builds the whole parameter dictionary, so a change to what is saved belongs
  // in getSaveGroupJSON(), not here.
  engine::Dictionary* save = GetGameData()->getCardBagData()->getSaveGroupJSON(groupId);
  // Null means there is nothing to save for this group. The -1 is returned without any request
  // being made, so the caller should not wait for an answer.
  if (!save) return -1;
  return request("gamelogic.cardHandler.saveCardGroup", save);
}

// Sends only the id of the group, while requestSaveCardGroup() sends its contents; edits to a
// group therefore need the other call.
int NetManager::requestSaveUsingCardGroup(int groupId) {
  return request("gamelogic.cardHandler.saveUsingCardGroup", NetParams().set("groupId", groupId).get());
}

int NetManager::requestHandbook() { return request("gamelogic.handbookHandler.handbook", nullptr); }
int NetManager::requestBagInfo() { return request("gamelogic.itemHandler.getBagInfo", nullptr); }

// The count travels as "itemNum" here, not as "count".
int NetManager::requestBuyItem(int itemId, int count) {
  return request("gamelogic.itemHandler.buyItem", NetParams().set("itemId", itemId).set("itemNum", count).get());
}

int NetManager::requestCompositeItem(int itemId) {
  return request("gamelogic.itemHandler.compositeItem", NetParams().set("itemId", itemId).get());
}

int NetManager::requestFragmentList() { return request("gamelogic.itemHandler.getFragments", nullptr); }

// The route says "HeroFragment" where the method says card; requestCompositeItemFrag() has the
// same parameter but its own route.
int NetManager::requestCompositeCardFrag(int itemId) {
  return request("gamelogic.itemHandler.compositeHeroFragment", NetParams().set("itemId", itemId).get());
}

int NetManager::requestCompositeItemFrag(int itemId) {
  return request("gamelogic.itemHandler.compositeItemFragment", NetParams().set("itemId", itemId).get());
}

int NetManager::requestShopInfo(int type) {
  return request("gamelogic.itemHandler.shop", NetParams().set("type", type).get());
}

int NetManager::requestShopRefresh(int type) {
  return request("gamelogic.itemHandler.refreshShop", NetParams().set("type", type).get());
}

// The purchase is named by shop type and slot, not by item id, so type must be the one the slot
// was read from with requestShopInfo() or requestShopRefresh().
int NetManager::requestShopBuyItem(int type, int slot) {
  return request("gamelogic.itemHandler.buyShopItem", NetParams().set("type", type).set("slot", slot).get());
}

int NetManager::requestIapList() { return request("gamelogic.iapHandler.items", nullptr); }

// The receipt is passed on unread; checking it is left to the answering side, and iapId tells
// which entry it is for.
int NetManager::requestIapVerify(int iapId, const std::string& receipt) {
  return request("gamelogic.iapHandler.verify", NetParams().set("iapId", iapId).set("receipt", receipt).get());
}

int NetManager::requestIapCanBuyMonthCard() { return request("gamelogic.iapHandler.canBuyMonthCard", nullptr); }
int NetManager::requestMonthCardRemainDays() { return request("gamelogic.iapHandler.monthCardRemainDays", nullptr); }
