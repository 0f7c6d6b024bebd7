// The library's load hook: the Java VM calls it when System.load brings the
// library in, before any other native call.
#include <jni.h>

#include "engine/JniHelper.h"
#include "engine/Log.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::JniHelper::setJavaVM(vm);
  engine::log("JNI_OnLoad: library loaded");
  return JNI_VERSION_1_4;
}
