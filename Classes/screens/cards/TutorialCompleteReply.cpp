#include "screens/cards/TutorialCompleteReply.h"

#include "app/GameScene.h"
#include "network/NetManager.h"
#include "screens/cards/SendOnce.h"
#include "screens/hub/HubTutorial.h"

namespace TutorialCompleteReply {

constexpr int kClientTimeout = -9999;

void handle(engine::Dictionary* reply, SendOnce& send, int step, const std::function<void()>& done) {
  if (!HubTutorial::inMainTutorial()) return;
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    done();
    HubTutorial::moveOn();
  } else if (net->getLogicErrorCode(reply) == kClientTimeout) {
    send.send([step] { return NetManager::getInstance()->requestTutorialComplete(step); });
  } else {
    GameScene::getInstance()->showDisconnectPopUp(nullptr);
  }
}

}  // namespace TutorialCompleteReply
