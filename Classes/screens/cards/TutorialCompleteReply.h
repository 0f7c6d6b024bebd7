// TutorialCompleteReply: what a card screen does with the answer to its main
// tutorial step's completion: success runs the screen's own ending and moves
// the tutorial on, a time-out sends the completion again, anything else shows
// the disconnect dialog. Outside the main tutorial an answer changes nothing.
#pragma once
#include <functional>

namespace engine {
class Dictionary;
}
class SendOnce;

namespace TutorialCompleteReply {
void handle(engine::Dictionary* reply, SendOnce& send, int step, const std::function<void()>& done);
}
