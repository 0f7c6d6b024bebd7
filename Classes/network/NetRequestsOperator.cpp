// NetManager's operator test routes ("gamelogic.testHandler."): sent by no
// screen, answered only by a server started for tests.
#include "data/config/MapIdRule.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"
#include "network/NetManager.h"
#include "network/NetParams.h"

namespace {

// Sends test commands that grant goods, set progress or post mail, each ending in a call to
// request() whose int is returned. Grants by object id all run through requestAddSth(), and
// commands with a single number go through a small helper that takes the manager as an argument,
// because it is a free function and can use only the public request(). The four mail commands
// share requestTestMail(), which builds the message and its item list.
int sendOne(NetManager* net, const char* route, const char* key, int value) {
  return net->request(route, NetParams().set(key, value).get());
}

}  // namespace

// The id alone decides what is granted. The wrappers below differ only in the id they fill in, so
// a new kind of grant needs a new constant and no new route.
int NetManager::requestAddSth(int itemId, int count) {
  return request("gamelogic.testHandler.addSth", NetParams().set("itemId", itemId).set("count", count).get());
}

// These ids come from MapIdRule.h, so changing a constant there also changes what these commands
// grant.
int NetManager::requestAddQuestScore(int count) { return requestAddSth(kObjIdQuestScore, count); }
int NetManager::requestAddVipExp(int count) { return requestAddSth(kObjIdVipExp, count); }
int NetManager::requestAddTmedal(int count) { return requestAddSth(kObjIdTriumphMedal, count); }
int NetManager::requestAddCmedal(int count) { return requestAddSth(kObjIdTowerCoin, count); }
int NetManager::requestAddHonor(int count) { return requestAddSth(kObjIdPvpCoin, count); }
int NetManager::requestAddCard(int cardId, int count) { return requestAddSth(cardId, count); }
int NetManager::requestPlayerAddItem(int itemId, int count) { return requestAddSth(itemId, count); }

int NetManager::requestPlayerAddMoney(int money) {
  return sendOne(this, "gamelogic.testHandler.playerAddMoney", "money", money);
}
int NetManager::requestPlayerAddCoin(int coin) {
  return sendOne(this, "gamelogic.testHandler.playerAddCoin", "coin", coin);
}
int NetManager::requestPlayerAddExp(int exp) { return sendOne(this, "gamelogic.testHandler.playerAddExp", "exp", exp); }
int NetManager::requestPlayerAddStrength(int strength) {
  return sendOne(this, "gamelogic.testHandler.playerAddStrength", "strength", strength);
}
int NetManager::requestPlayerAddFriendPoint(int friendPoint) {
  return sendOne(this, "gamelogic.testHandler.playerAddFriendPoint", "friendPoint", friendPoint);
}
// Both route and key spell out "universalFragment"; the short form is used only in the method's
// name.
int NetManager::requestPlayerAddUslFragment(int universalFragment) {
  return sendOne(this, "gamelogic.testHandler.playerAddUniversalFragment", "universalFragment", universalFragment);
}
int NetManager::requestChangePlayerLevel(int level) {
  return sendOne(this, "gamelogic.testHandler.changeLevel", "level", level);
}
int NetManager::requestQuestComplete(int qId) { return sendOne(this, "gamelogic.testHandler.questComplete", "qId", qId); }
int NetManager::requestGiftComplete(int gid) { return sendOne(this, "gamelogic.testHandler.giftComplete", "gid", gid); }
int NetManager::requestServerActComplete(int actId) {
  return sendOne(this, "gamelogic.testHandler.openServerActComplete", "actId", actId);
}
int NetManager::requestClearDailyData() { return request("gamelogic.testHandler.clearUserDailyData", nullptr); }
int NetManager::requestPlayerCompleteAllMaps() { return request("gamelogic.testHandler.completeAllMaps", nullptr); }
int NetManager::requestPlayerOpenAllMaps() { return request("gamelogic.testHandler.openAllMaps", nullptr); }

// A null nick means system mail, otherwise the mail is for that player. The route is not derived
// from nick, so the caller must pass a matching pair. items points to {id, count} rows and may be
// null only when itemCount is 0, since the loop then never reads it.
int NetManager::requestTestMail(const char* route, const std::string* nick, const std::string& title,
                                const std::string& content, const std::string& deleteDate,
                                const int (*items)[2], int itemCount) {
  NetParams p;
  // For system mail the key is left out altogether, not sent as an empty name.
  if (nick) p.set("nick", *nick);
  // System mail expires by date (1); a player's mail by reading (0).
  p.set("title", title).set("content", content).set("deleteType", nick ? 0 : 1).set("deleteDate", deleteDate);
  // Created even without attachments, so "items" is present in each mail, if need be as an empty
  // list.
  auto* list = engine::Array::create();
  for (int i = 0; i < itemCount; ++i) {
    // An id of -1 marks an unused slot, and its count is ignored. Rows {501, 2}, {-1, 9}, {502, 1}
    // give a list of two entries, 501 and 502, in that order.
    if (items[i][0] == -1) continue;
    list->addObject(NetParams().set("itemId", items[i][0]).set("count", items[i][1]).get());
  }
  p.set("items", list);
  return request(route, p.get());
}

int NetManager::requestSendSysMail(const std::string& title, const std::string& content,
                                   const std::string& deleteDate) {
  return requestTestMail("gamelogic.testHandler.sendSysMail", nullptr, title, content, deleteDate, nullptr, 0);
}

int NetManager::requestSendSysMailWithPackage(const std::string& title, const std::string& content,
                                              const std::string& deleteDate, int item1, int count1, int item2,
                                              int count2, int item3, int count3) {
  // The rows live on this stack frame; that is enough because requestTestMail() reads them in its
  // loop and does not keep the pointer. Unused slots take -1 as their id.
  const int items[3][2] = {{item1, count1}, {item2, count2}, {item3, count3}};
  // The 3 must equal the number of rows, as the pointer parameter does not carry it.
  return requestTestMail("gamelogic.testHandler.sendSysMail", nullptr, title, content, deleteDate, items, 3);
}

int NetManager::requestSendMail(const std::string& nick, const std::string& title, const std::string& content,
                                const std::string& deleteDate) {
  // Passing the address of nick is what selects player mail, and so deleteType 0. An empty nick
  // still counts as player mail, because only the pointer is tested.
  return requestTestMail("gamelogic.testHandler.sendUserMail", &nick, title, content, deleteDate, nullptr, 0);
}

int NetManager::requestSendMailWithPackage(const std::string& nick, const std::string& title,
                                           const std::string& content, const std::string& deleteDate, int item1,
                                           int count1, int item2, int count2, int item3, int count3) {
  const int items[3][2] = {{item1, count1}, {item2, count2}, {item3, count3}};
  return requestTestMail("gamelogic.testHandler.sendUserMail", &nick, title, content, deleteDate, items, 3);
}
