// TutorialCompleteReply: a card screen's main tutorial step completion, sent
// once and answered once. Success runs the screen's own ending and moves the
// tutorial on; a time-out sends the completion again, at most
// kMaxResends times, then (like any other failure) the disconnect dialog
// shows. Only an answer while this completion waits counts: a late twin, or
// another screen's completion, changes nothing; so does any answer outside
// the main tutorial.
#pragma once
#include <functional>
#include <memory>

namespace engine {
class Dictionary;
}
class SendOnce;

class TutorialCompleteReply {
 public:
  static constexpr int kMaxResends = 3;
  static constexpr const char* kRoute = "gamelogic.tutorialHandler.stepComplete";

  explicit TutorialCompleteReply(int step);
  ~TutorialCompleteReply();
  TutorialCompleteReply(const TutorialCompleteReply&) = delete;
  TutorialCompleteReply& operator=(const TutorialCompleteReply&) = delete;

  // Sends the completion unless one is in flight; a new send starts a new
  // count of resends. True when a request went out (or was kept for resend).
  bool send();
  void handle(engine::Dictionary* reply, const std::function<void()>& done);
  bool isWaiting() const { return m_waiting; }

 private:
  bool sendNow();

  std::unique_ptr<SendOnce> m_send;
  int m_step;
  int m_resends = 0;
  bool m_waiting = false;
};
