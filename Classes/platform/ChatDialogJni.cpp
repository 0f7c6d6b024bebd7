// The chat window's two native send methods. The Java side calls them on its
// UI thread; the network manager belongs to the main thread, so each line is
// handed over to the cross-thread queue and sent from there
// (NativeUIManager::onChatSend).
#include <jni.h>

#include "app/util/AsyncNotificationCenter.h"
#include "engine/Dictionary.h"
#include "engine/JniHelper.h"
#include "engine/String.h"
#include "platform/NativeUIManager.h"

namespace {

// A fresh object owned by nobody but the queue: made with new, never
// autoreleased (the autorelease pool belongs to the main thread).
void handOver(const std::string& message, const std::string* target) {
  auto* line = new engine::Dictionary();
  auto* text = new engine::String(message);
  line->setObject(text, "message");
  text->release();
  if (target) {
    auto* to = new engine::String(*target);
    line->setObject(to, "target");
    to->release();
  }
  AsyncNotificationCenter::getInstance()->postNotificationHandingOver(NativeUIManager::kChatSendNotification, line);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_varnel_gbrn_dovek_ChatDialog_sendGrobleMsg(JNIEnv*, jobject, jstring message) {
  std::string text = engine::JniHelper::jstring2string(message);
  if (text.empty()) return;
  handOver(text, nullptr);
}

JNIEXPORT void JNICALL Java_com_varnel_gbrn_dovek_ChatDialog_sendPrivateMsg(JNIEnv*, jobject, jstring target,
                                                                             jstring message) {
  std::string text = engine::JniHelper::jstring2string(message);
  if (text.empty()) return;
  std::string to = engine::JniHelper::jstring2string(target);
  handOver(text, &to);
}

}  // extern "C"
