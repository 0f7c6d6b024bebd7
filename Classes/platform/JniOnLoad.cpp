// The library's load hook: the Java VM calls it when System.load brings the
// library in, before any other native call.
#include <jni.h>

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/KXPlatform.h"
#include "platform/PYLKObserver.h"
#include "platform/PYLKSaveUpdateObserver.h"
#include "platform/VidrelAssistant.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  // The SDK's observers are in place before the SDK can report anything.
  KXPlatform::GetInstance()->init(vm);
  KXPlatform::GetInstance()->KXSetObserver(&gObserver);
  KXPlatform::GetInstance()->KXSetSaveUpdateObserver(&gSaveUpdateObserver);
  engine::JniHelper::setJavaVM(vm);
  engine::log("JNI_OnLoad: library loaded");
  // Bound explicitly: the loader that loaded this library may not be the one
  // that loads the application's classes.
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK) VidrelAssistant::registerNatives(env);
  return JNI_VERSION_1_4;
}
