/*
 * Sends a tutorial step completion through SendOnce and decides from each answer whether to
 * finish, send again or show the disconnect dialog; m_waiting gates which answers count.
 */
#include "screens/cards/TutorialCompleteReply.h"

#include "app/GameScene.h"
#include "network/NetManager.h"
#include "screens/cards/SendOnce.h"
#include "screens/hub/HubTutorial.h"

namespace {
constexpr int kClientTimeout = -9999;
}

TutorialCompleteReply::TutorialCompleteReply(int step) : m_send(std::make_unique<SendOnce>(kRoute)), m_step(step) {}

TutorialCompleteReply::~TutorialCompleteReply() = default;

bool TutorialCompleteReply::sendNow() {
  const int step = m_step;
  return m_send->send([step] { return NetManager::getInstance()->requestTutorialComplete(step); });
}

bool TutorialCompleteReply::send() {
  if (m_send->isInFlight()) return false;
  m_resends = 0;
  m_waiting = sendNow();
  return m_waiting;
}

void TutorialCompleteReply::handle(engine::Dictionary* reply, const std::function<void()>& done) {
  if (!m_waiting || !HubTutorial::inMainTutorial()) return;
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    // Cleared before done() runs, so an answer handled from inside that callback is ignored.
    m_waiting = false;
    done();
    HubTutorial::moveOn();
  } else if (net->getLogicErrorCode(reply) == kClientTimeout && m_resends < kMaxResends) {
    // With kMaxResends at 3, one send() can lead to four requests; the fourth time-out falls
    // through to the dialog.
    ++m_resends;
    m_send->answered();
    m_waiting = sendNow();
    if (!m_waiting) GameScene::getInstance()->showDisconnectPopUp(nullptr);
  } else {
    m_waiting = false;
    GameScene::getInstance()->showDisconnectPopUp(nullptr);
  }
}
