#include "platform/NativeUIManager.h"

#include <climits>
#include <cmath>

#include "engine/JniHelper.h"
#include "platform/AppUtilJni.h"

namespace {
NativeUIManager* g_instance = nullptr;
}  // namespace

NativeUIManager* NativeUIManager::getInstance() {
  if (!g_instance) g_instance = new NativeUIManager();
  return g_instance;
}

void NativeUIManager::destroyInstance() { engine::safeRelease(g_instance); }

int NativeUIManager::toJavaSeconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(seconds);  // truncates toward zero
}

void NativeUIManager::activateLocalNotification(int id, const std::string& text, double seconds) {
  engine::JniMethodInfo info;
  if (!engine::JniHelper::getStaticMethodInfo(info, kAppUtilClass, "activateLocalNotification",
                                              "(ILjava/lang/String;I)V")) {
    return;
  }
  jstring jtext = engine::JniHelper::newStringUTF(info.env, text);
  info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(id), jtext,
                                 static_cast<jint>(toJavaSeconds(seconds)));
  engine::JniHelper::clearException(info.env);
  if (jtext) info.env->DeleteLocalRef(jtext);
  info.env->DeleteLocalRef(info.classID);
}

void NativeUIManager::deactivateLocalNotification(int id) {
  if (id == -1) return;
  engine::JniMethodInfo info;
  if (!engine::JniHelper::getStaticMethodInfo(info, kAppUtilClass, "deactivateLocalNotification", "(I)V")) return;
  info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(id));
  engine::JniHelper::clearException(info.env);
  info.env->DeleteLocalRef(info.classID);
}

void NativeUIManager::resetFriendData() { resetFriendDataJNI(); }

void NativeUIManager::syncFriendList(int userId, const std::string& nickName) { syncFriendListJNI(userId, nickName); }

void NativeUIManager::synchChatList(bool sentByMe, int chatType, int chatId, const std::string& from,
                                    const std::string& to, const std::string& message, const std::string& timeText) {
  synchChatListJNI(sentByMe, chatType, chatId, from, to, message, timeText);
}
