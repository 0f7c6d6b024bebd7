// The login screen's server choice and login road: the server list and its
// rows, the passport login or registration, the gate, the connector, the
// logic-server entry and the first screen after it.
#include <algorithm>
#include <vector>

#include "app/AssistCache.h"
#include "app/GameScene.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "battle/rules/BattleDrawCardData.h"
#include "data/model/GameData.h"
#include "data/model/ServerData.h"
#include "data/model/Servers.h"
#include "data/model/TutorialData.h"
#include "data/model/UserData.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "app/UIUtil.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "platform/PYLKManager.h"
#include "screens/login/LoginLayer.h"
#include "screens/login/LoginServerCell.h"
#include "screens/login/TutorialLayer.h"

using namespace engine;

namespace {
// Keeps the server choice and carries a login from the chosen server to the first game screen. The
// road is a chain of requests: passport reply, gate connection, gate answer with the connector's
// address, connector entry, logic-server entry, then the per-user caches and the first screen.
// Each step is started by the handler of the one before it, and these handlers act only while
// m_state is logging in, so leaving that state abandons the attempt. Most failures return to the
// initial state, which resets the session and schedules the automatic login again.
constexpr const char* kRecommendedPicture = "UI/login_960/text_recommended.png";
constexpr const char* kFullPicture = "UI/login_960/text_full.png";

const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Rebuilds a server entry from the stored account, so a returning player has a choice before the
// list arrives. The account supplies no state here; 1 is the value refreshServersUI draws as
// recommended. Callers pass the result to replace(), which retains it.
ServerData* storedServer() {
  AccountUtil* account = AccountUtil::getInstance();
  ServerData* server = ServerData::create();
  server->setServerId(account->getServerId());
  server->setServerAddr(account->getServerIp());
  server->setServerPort(account->getServerPort());
  server->setServerName(account->getServerName());
  server->setServerState(1);
  return server;
}

// Retains before releasing: if the slot already holds this object and owns its last reference, the
// opposite order would destroy it. A null server empties the slot.
void replace(ServerData*& slot, ServerData* server) {
  if (server) server->retain();
  safeRelease(slot);
  slot = server;
}
}  // namespace

// With state and id pairs (1, 5), (2, 9) and (1, 3) the order is 9, 3, 5. Equal pairs compare
// false both ways, as std::stable_sort requires.
bool LoginLayer::sorter_servers(const ServerData* a, const ServerData* b) {
  if (a->getServerState() != b->getServerState()) return a->getServerState() > b->getServerState();
  return a->getServerId() < b->getServerId();
}

// ---------------------------------------------------------------------------
// Server list

void LoginLayer::refreshServersData() {
  // Outside the server choice the reply is dropped and m_servers stays as it was.
  if (m_state != kLoginStateSelectServer) return;
  std::vector<ServerData*> sorted;
  for (const DictElement& e : GetGameData()->getServers()->getServers()->elements()) {
    if (auto* server = dynamic_cast<ServerData*>(e.object)) sorted.push_back(server);
  }
  std::stable_sort(sorted.begin(), sorted.end(), &LoginLayer::sorter_servers);
  m_servers->removeAllObjects();
  for (ServerData* server : sorted) m_servers->addObject(server);

  const bool newUser = AccountUtil::getInstance()->isNewUser();
  // A choice already made is kept. Otherwise a returning player gets the stored server even if the
  // list is empty, and a new one gets the first sorted entry; with an empty list the slot stays
  // null and refreshServersUI disables the bar.
  if (!m_curServer) {
    if (!newUser) {
      replace(m_curServer, storedServer());
    } else if (!sorted.empty()) {
      replace(m_curServer, sorted.front());
    }
  }
  // A new user's recent server is the current one. A returning player gets a separate object, and
  // replacing m_curServer later does not change this slot.
  if (!m_recentServer) replace(m_recentServer, newUser ? m_curServer : storedServer());
  GetGameData()->getServers()->checkServer(m_curServer);
}

void LoginLayer::refreshServersUI() {
  if (m_state != kLoginStateSelectServer) return;
  if (!m_curServer) {
    m_curServerBar->setEnabled(false);
    m_listBg->setEnabled(false);
    m_table->setVisible(false);
    m_table->setTouchEnabled(false);
    return;
  }
  m_curServerBar->setEnabled(true);
  m_listBg->setEnabled(true);
  // State 1 shows the recommended picture with a green name; any other state shows the full
  // picture with a red one.
  const bool recommended = m_curServer->getServerState() == 1;
  if (m_curServerState) m_curServerState->loadTexture(recommended ? kRecommendedPicture : kFullPicture);
  m_curServerName->setText(
      StringUtil::stringWithFormat("%d区-%s", m_curServer->getServerId(), m_curServer->getServerName().c_str()));
  UIUtil::setUILabelColor(m_curServerName, recommended ? Color3B(96, 255, 24) : Color3B(230, 27, 27));
  // An open list is reloaded so that rows and selection marks follow the current server. A closed
  // one skips the reload, since opening it through the server bar comes back here.
  if (m_listBg->isVisible()) {
    showServerList();
    m_recentRow->loadServerData(m_recentServer);
    m_table->reloadData();
  } else {
    hideServerList();
  }
}

bool LoginLayer::isServerListShown() const { return m_listBg && m_listBg->isVisible(); }

void LoginLayer::showServerList() {
  m_listBg->setVisible(true);
  m_listBg->setTouchEnabled(true);
  m_table->setVisible(true);
  m_table->setTouchEnabled(true);
  m_recentRow->changeTouchState(true);
}

void LoginLayer::hideServerList() {
  // Testing this one pointer is enough after a successful init, which guarantees the table and the
  // recent row too.
  if (!m_listBg) return;
  m_listBg->setVisible(false);
  m_listBg->setTouchEnabled(false);
  m_table->setVisible(false);
  m_table->setTouchEnabled(false);
  m_recentRow->changeTouchState(false);
}

void LoginLayer::requestServerList() { NetManager::getInstance()->requestServerList(); }

void LoginLayer::onSelectServerBgTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED || m_state != kLoginStateSelectServer) return;
  if (m_listBg->isVisible()) {
    hideServerList();
  } else {
    showServerList();
  }
  // The request goes out on the first touch and not again until the flag is cleared, by an empty
  // list or by resetLoginData. The refresh below shows the servers already known without waiting
  // for the reply.
  if (!m_serverListRequested) {
    requestServerList();
    m_serverListRequested = true;
  }
  refreshServersUI();
}

void LoginLayer::onReceiveServerList(Ref*) {
  refreshServersData();
  refreshServersUI();
  // An empty result allows the next touch to ask again.
  if (m_servers->count() == 0) m_serverListRequested = false;
}

void LoginLayer::selectCurServer(ServerData* server) {
  // Compares ids, not pointers, so choosing another object for the same server keeps the current
  // one.
  if (!server || (m_curServer && m_curServer->getServerId() == server->getServerId())) return;
  replace(m_curServer, server);
  refreshServersUI();
}

Size LoginLayer::cellSizeForTable(TableView*) { return LoginServerCell::getRootViewSize(); }

unsigned int LoginLayer::numberOfCellsInTableView(TableView*) {
  return static_cast<unsigned int>(m_servers->count());
}

TableViewCell* LoginLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  // A reused cell already carries its row under kCellTag; a row is built just for a new cell, and
  // both are filled below.
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (LoginServerCell* row = LoginServerCell::create(1)) {
      row->setTag(kCellTag);
      row->setLoginLayer(this);
      cell->addChild(row);
    }
  }
  auto* row = dynamic_cast<LoginServerCell*>(cell->getChildByTag(kCellTag));
  const size_t count = m_servers->count();
  // Rows read the sorted list from its end: with three servers, index 0 gives element 2 and index
  // 2 gives element 0. Testing idx against count first keeps the unsigned subtraction from
  // wrapping, and an index out of range loads null.
  auto* server = idx < count ? dynamic_cast<ServerData*>(m_servers->objectAtIndex(count - 1 - idx)) : nullptr;
  if (row) {
    row->loadServerData(server);
    // The current server may be the copy made by storedServer, which is not in the list, so the
    // mark is decided by id.
    row->setIsSelected(server && m_curServer && server->getServerId() == m_curServer->getServerId());
  }
  return cell;
}

void LoginLayer::tableCellTouched(TableView*, TableViewCell* cell) {
  if (auto* row = cell ? dynamic_cast<LoginServerCell*>(cell->getChildByTag(kCellTag)) : nullptr) row->onTouched();
}

// ---------------------------------------------------------------------------
// Passport login

void LoginLayer::onLoginLabelTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED || m_state != kLoginStateSelectServer) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  if (!m_curServer) return;
  // The own platform logs in with the device account; other platforms use the SDK's credentials.
  if (m_platform == kLoginPlatformOwn) {
    loginGameServerZRPlatform();
  } else {
    loginGameServerVarnelPlatform();
  }
}

void LoginLayer::loginGameServerVarnelPlatform() {
  PYLKManager* sdk = PYLKManager::getInstance();
  // Without an open id there is nothing to send, so the screen starts over and tries the stored
  // messenger login again.
  if (sdk->getOpenId().empty()) {
    setLoginState(kLoginStateInit);
    return;
  }
  // Has to match the observer's path exactly, since onReceivePassportLogin compares the two
  // strings.
  m_pendingPassport = "/user/Lumo/login";
  NetManager::getInstance()->requestLumoLogin(sdk->getOpenId(), sdk->getAccessToken(), sdk->getPayToken(),
                                              sdk->getPf(), sdk->getPfKey(), m_curServer->getServerId(),
                                              sdk->getPlatform());
  setLoginState(kLoginStateLoggingIn);
}

void LoginLayer::loginGameServerZRPlatform() {
  AccountUtil* account = AccountUtil::getInstance();
  // An own account stored for server 3 logs in directly when server 3 is chosen; choosing server 5
  // registers there instead. A result other than 0 from login() leads back to the platform choice.
  if (!account->isNewUser() && account->getPlatform() == kLoginPlatformOwn &&
      account->getServerId() == m_curServer->getServerId()) {
    setLoginState(NetManager::getInstance()->login() == 0 ? kLoginStateLoggingIn : kLoginStateChoosePlatform);
    return;
  }
  if (!account->isNewUser() && account->getPlatform() != kLoginPlatformOwn) account->reset();
  registerIntoServer(m_curServer->getServerId());
}

void LoginLayer::registerIntoServer(int serverId) {
  m_pendingPassport = "/user/register";
  NetManager::getInstance()->requestRegister(serverId);
  // Waiting in the logging-in state: the gate's answer to the new account is
  // only heard there.
  setLoginState(kLoginStateLoggingIn);
}

void LoginLayer::loginWithEmailAndPwd(const std::string& email, const std::string& password) {
  GameScene::getInstance()->reloadBasicData();
  // Sets the platform that onReceiveConnectorSuccess reads later, so this login enters the
  // connector with the account token and not with SDK data.
  setPlatform(kLoginPlatformOwn);
  setLoginState(kLoginStateLoggingIn);
  m_pendingPassport = "/user/login";
  NetManager::getInstance()->requestLoginWithNameAndPwd(email, password);
}

void LoginLayer::onReceivePassportLogin(const char* path, Ref* reply) {
  // A reply the screen no longer waits for (the login was given up or
  // another one started) must neither connect nor report.
  if (m_pendingPassport != path || m_state != kLoginStateLoggingIn) return;
  // Cleared at once, so a repeated reply for the same path no longer matches.
  m_pendingPassport.clear();
  auto* dict = dynamic_cast<Dictionary*>(reply);
  auto* code = dict ? dynamic_cast<String*>(dict->objectForKey(std::string("code"))) : nullptr;
  // Success is the exact text "0". A code of another type casts to null and ends in the common
  // failure message below.
  if (code && code->getString() == "0") {
    // If the gate connection cannot be started, the player returns to the server choice, which
    // keeps the platform and the chosen server; the initial state would drop both.
    if (NetManager::getInstance()->connectGate() == -1) setLoginState(kLoginStateSelectServer);
    return;
  }
  setLoginState(kLoginStateInit);
  if (code) {
    const std::string key = "MSGCODE" + std::to_string(code->intValue());
    toast(loc(key.c_str()));
  } else {
    toastKey("LOGIN_FAIL_COMMON");
  }
}

// ---------------------------------------------------------------------------
// Gate, connector, logic server

void LoginLayer::failLogin(int state, const char* key) {
  // The state changes first, because entering the initial state empties the pop-up layer and
  // resets the session; the message follows that.
  setLoginState(state);
  if (key) toastKey(key);
}

void LoginLayer::onReceiveGateSuccess(Ref*) {
  if (m_state != kLoginStateLoggingIn) return;
  // A result of -1 ends the attempt. Otherwise the state is left alone and the gate's answer
  // continues in onReceiveEnterGate.
  if (NetManager::getInstance()->requestEnterGate(AccountUtil::getInstance()->getToken()) == -1) {
    failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
  }
}

void LoginLayer::onReceiveGateFail(Ref*) {
  if (m_state == kLoginStateLoggingIn) failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
}

void LoginLayer::onReceiveEnterGate(Ref* reply) {
  if (m_state != kLoginStateLoggingIn) return;
  NetManager* net = NetManager::getInstance();
  auto* dict = dynamic_cast<Dictionary*>(reply);
  if (!net->isMsgSuccess(dict)) {
    setLoginState(kLoginStateInit);
    showLoginMsgError(reply);
    return;
  }
  auto* response = dynamic_cast<Dictionary*>(dict->objectForKey(std::string("response")));
  auto* host = response ? dynamic_cast<String*>(response->objectForKey(std::string("host"))) : nullptr;
  Ref* port = response ? response->objectForKey(std::string("port")) : nullptr;
  // The port may come as text or as a number, and both "3050" and 3050 give 3050. An absent port
  // or one of another type leaves 0, which the check below rejects along with an absent host.
  int portNumber = 0;
  if (auto* text = dynamic_cast<String*>(port)) portNumber = text->intValue();
  if (auto* number = dynamic_cast<Integer*>(port)) portNumber = static_cast<int>(number->getValue());
  if (!host || portNumber <= 0 || net->connectConnector(host->getCString(), portNumber) == -1) {
    failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
  }
}

void LoginLayer::onReceiveConnectorSuccess(Ref*) {
  if (m_state != kLoginStateLoggingIn) return;
  NetManager* net = NetManager::getInstance();
  int sent = 0;
  // Both messengers enter with the SDK's credentials and are answered in
  // onReceiveEnterLumoConnector; the own platform sends its token and is answered in
  // onReceiveEnterConnector.
  if (m_platform == kLoginPlatformPemba || m_platform == kLoginPlatformLumo) {
    PYLKManager* sdk = PYLKManager::getInstance();
    sent = net->requestEntryLumoConnector(sdk->getOpenId(), sdk->getAccessToken(), sdk->getPayToken(), sdk->getPf(),
                                          sdk->getPfKey(), sdk->getPlatform());
  } else if (m_platform == kLoginPlatformOwn) {
    sent = net->requestEnterConnector(AccountUtil::getInstance()->getToken());
  }
  if (sent == -1) failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
}

void LoginLayer::onReceiveConnectorFail(Ref*) {
  if (m_state == kLoginStateLoggingIn) failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
}

void LoginLayer::onReceiveEnterConnector(Ref* reply) {
  if (m_state != kLoginStateLoggingIn) return;
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) {
    setLoginState(kLoginStateInit);
    showLoginMsgError(reply);
    return;
  }
  if (NetManager::getInstance()->requestEnterLogicServer() == -1) failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
}

void LoginLayer::onReceiveEnterLumoConnector(Ref* reply) {
  if (m_state != kLoginStateLoggingIn) return;
  if (!NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) {
    // Unlike onReceiveEnterConnector, a refusal here goes back to the server choice, so the
    // messenger login and the selected server are kept for another try.
    setLoginState(kLoginStateSelectServer);
    showLoginMsgError(reply);
    return;
  }
  if (NetManager::getInstance()->requestEnterLogicServer() == -1) failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
}

// Matters here only during a login; in other states this handler leaves the notification alone.
void LoginLayer::onReceiveKick(Ref*) {
  if (m_state == kLoginStateLoggingIn) failLogin(kLoginStateInit, "LOGIN_TIMEOUT_ERROR");
}

void LoginLayer::onReceiveTimeout(Ref*) {
  if (m_state == kLoginStateLoggingIn) failLogin(kLoginStateInit, "LOGIN_TIMEOUT_ERROR");
}

void LoginLayer::onReceiveEnterLogicServer(Ref* reply) {
  if (m_state != kLoginStateLoggingIn) return;
  NetManager* net = NetManager::getInstance();
  if (!net->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) {
    setLoginState(kLoginStateInit);
    showLoginMsgError(reply);
    return;
  }
  // A success without the player's records would enter the game as nobody.
  if (!net->isLogicServerEntry(dynamic_cast<Dictionary*>(reply))) {
    failLogin(kLoginStateInit, "LOGIN_FAIL_COMMON");
    return;
  }
  net->postLogin();
  const int userId = GetGameData()->getUserData()->getUserId();
  SettingCache* settings = SettingCache::getInstance();
  // Settings and assist data are loaded by user id, so they follow postLogin and come before the
  // first screen is chosen.
  if (UserSetting* setting = settings->getUserSetting()) setting->load(userId);
  settings->loadUserDataInCache();
  settings->loadNewImgCache();
  AssistCache::getInstance()->load(userId);
  if (auto* tutorial = dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer())) {
    // Runs before enterFirstScreen reads the tutorial step.
    tutorial->checkStartSubStep();
  }
  enterFirstScreen();
  // Set last: leaving the logging-in state releases the touch block and hides the process icon,
  // and later login answers are ignored from here on.
  setLoginState(kLoginStateEntered);
}

void LoginLayer::enterFirstScreen() {
  GameScene* scene = GameScene::getInstance();
  // Step 0 goes straight to battle and returns, so a card draw is not considered for that player.
  if (GetGameData()->getTutorialData()->getStep() == 0) {
    SettingCache::getInstance()->setSignTime();
    scene->setNextState(kGameStateBattle, 0);
    return;
  }
  BattleDrawCardData* draw = GetGameData()->getBattleDrawCard();
  // A draw still open leads to the settlement screen, with the flag telling it that the jump came
  // from a login. No draw data, or none left to draw, leads to the town.
  if (draw && draw->canDraw()) {
    UIDataSharer::getInstance()->setIsJumpToSettleWhenLogin(true);
    scene->setNextState(kGameStateSettlement, 0);
  } else {
    scene->setNextState(kGameStateTown, 0);
  }
}
