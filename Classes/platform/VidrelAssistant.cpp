/*
 * Drives a recording in the Java SDK from the engine's scheduler. The exported StartRecord and
 * StopRecord only queue work: Start and Stop schedule a callback, and that callback talks to the
 * SDK. onScheduleStart creates the render hook, starts the repeating onSchedule tick and passes
 * the hook's address to Java; the ticks then ask for frames until onScheduleStop ends them. The
 * interval, the started flag and the hook are process-wide state shared by these steps.
 */
#include "platform/VidrelAssistant.h"

#include <jni.h>

#include <cstdint>
#include <cstring>

#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/FrameRenderHook.h"
#include "platform/JniStaticCall.h"

namespace {

const char* const kSdkClass = "com/varnel/ravelkit/SornSdkApi";
// The stand-in engine keeps no version call of its own; this is its name and version.
const char* const kEngineVersion = "zr-engine 1.0";

// Process-wide recording state.
float g_interval = 0.0f;
// Set by onScheduleStart and cleared by onScheduleStop; onSchedule sends nothing while it is
// false.
bool g_started = false;
// Owned here: replaced at each start and kept after a stop, so it lives until the next start or
// the destructor.
FrameRenderHook* g_hook = nullptr;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

VidrelAssistant* VidrelAssistant::sharedAssistant() {
  static VidrelAssistant* instance = new VidrelAssistant;
  return instance;
}

VidrelAssistant::~VidrelAssistant() {
  delete g_hook;
  g_hook = nullptr;
}

int VidrelAssistant::recordSize(int pixels) {
  if (pixels <= 0) return 0;
  // Widened to 64 bits so that adding 31 cannot overflow. 720 gives 751 / 32 = 23, times 32 = 736,
  // while 1280 is a multiple already and stays 1280.
  long long rounded = (static_cast<long long>(pixels) + 31) / 32 * 32;
  // Near the top of the range the rounded value does not fit an int, so the largest multiple of 32
  // that does, 2147483616, is returned.
  return rounded > INT32_MAX ? INT32_MAX / 32 * 32 : static_cast<int>(rounded);
}

void VidrelAssistant::Start(int width, int height, float interval) {
  // Kept for onScheduleStart, which runs later and reads it from here.
  g_interval = interval;
  engine::log("Start record[w:%d,h:%d,interval:%f]", width, height, interval);
  scheduler()->schedule(engine::scheduleSelector(&VidrelAssistant::onScheduleStart), this, 0.0f, 0, 0.0f, false);
}

void VidrelAssistant::Stop() {
  engine::log("Stop record");
  scheduler()->schedule(engine::scheduleSelector(&VidrelAssistant::onScheduleStop), this, 0.0f, 0, 0.0f, false);
}

void VidrelAssistant::Pause() {
  engine::log("VidrelAssistant pasuse record");
  // Goes to the SDK at once, unlike Start and Stop, and leaves g_started and the tick alone.
  invokeSornSdkMethod("onGameEnterBackground", "()V", 0);
}

void VidrelAssistant::Resume() {
  engine::log("VidrelAssistant resume record");
  invokeSornSdkMethod("onGameEnterForeground", "()V", 0);
}

void VidrelAssistant::invokeSornSdkMethod(const char* name, const char* signature, long long argument) {
  JniStaticCall call(kSdkClass, name, signature);
  if (!call.found()) {
    engine::log("%s method is not exist.", name);
    return;
  }
  // The signature has to agree with this choice: "()V" goes with 0, while a "(J)V" method needs a
  // positive argument.
  if (argument > 0) {
    call.callVoid(static_cast<jlong>(argument));
  } else {
    call.callVoid();
  }
}

void VidrelAssistant::onScheduleStart(float) {
  engine::log("onScheduleStart");
  delete g_hook;
  g_hook = new FrameRenderHook;
  g_started = true;
  // An interval of 0 or less falls back to 0.067 seconds, about 15 frames a second.
  float interval = g_interval > 0.0f ? g_interval : kDefaultFrameInterval;
  scheduler()->schedule(engine::scheduleSelector(&VidrelAssistant::onSchedule), this, interval);
  // The address as an unsigned number: always passed, whatever its top bit.
  JniStaticCall call(kSdkClass, "onStartRecordVideo", "(J)V");
  if (!call.found()) {
    engine::log("%s method is not exist.", "onStartRecordVideo");
    return;
  }
  // Converted to the interface before it becomes a number, because a base subobject may sit at
  // another address than the whole object; the receiver has to turn it back into an
  // IFrameRenderHook*.
  call.callVoid(static_cast<jlong>(reinterpret_cast<uintptr_t>(static_cast<IFrameRenderHook*>(g_hook))));
}

void VidrelAssistant::onSchedule(float) {
  if (g_started) invokeSornSdkMethod("onUpdateVideoFrame", "()V", 0);
}

void VidrelAssistant::onScheduleStop(float) {
  engine::log("onScheduleStop");
  invokeSornSdkMethod("onStopRecordVideo", "()V", 0);
  // Ends the repeating tick along with anything else still scheduled for this object.
  scheduler()->unscheduleAllForTarget(this);
  g_started = false;
}

extern "C" {
JNIEXPORT void JNICALL Java_com_varnel_ravelkit_EngineVidrelAssistant_StartRecord(JNIEnv*, jclass, jint, jint, jfloat);
JNIEXPORT void JNICALL Java_com_varnel_ravelkit_EngineVidrelAssistant_StopRecord(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_com_varnel_ravelkit_EngineVidrelAssistant_GetEngineVersion(JNIEnv*, jclass);
}

bool VidrelAssistant::registerNatives(JNIEnv* env) {
  if (!env) return false;
  jclass cls = env->FindClass("com/varnel/ravelkit/EngineVidrelAssistant");
  if (!cls) {
    // A failed FindClass leaves an exception pending, which would otherwise surface in the
    // caller's later JNI work.
    env->ExceptionClear();
    return false;
  }
  JNINativeMethod methods[] = {
      {const_cast<char*>("StartRecord"), const_cast<char*>("(IIF)V"),
       reinterpret_cast<void*>(&Java_com_varnel_ravelkit_EngineVidrelAssistant_StartRecord)},
      {const_cast<char*>("StopRecord"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&Java_com_varnel_ravelkit_EngineVidrelAssistant_StopRecord)},
      {const_cast<char*>("GetEngineVersion"), const_cast<char*>("()Ljava/lang/String;"),
       reinterpret_cast<void*>(&Java_com_varnel_ravelkit_EngineVidrelAssistant_GetEngineVersion)},
  };
  // The 3 has to follow the number of entries in methods.
  bool ok = env->RegisterNatives(cls, methods, 3) == JNI_OK;
  if (!ok) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  return ok;
}

extern "C" JNIEXPORT void JNICALL Java_com_varnel_ravelkit_EngineVidrelAssistant_StartRecord(JNIEnv*, jclass,
                                                                                            jint width, jint height,
                                                                                            jfloat interval) {
  // Both sizes are rounded before Start sees them: 1080 by 1920 arrives as 1088 by 1920.
  VidrelAssistant::sharedAssistant()->Start(VidrelAssistant::recordSize(width), VidrelAssistant::recordSize(height),
                                            interval);
}

extern "C" JNIEXPORT void JNICALL Java_com_varnel_ravelkit_EngineVidrelAssistant_StopRecord(JNIEnv*, jclass) {
  VidrelAssistant::sharedAssistant()->Stop();
}

extern "C" JNIEXPORT jstring JNICALL Java_com_varnel_ravelkit_EngineVidrelAssistant_GetEngineVersion(JNIEnv* env,
                                                                                                    jclass) {
  // Built from the bytes with an explicit charset, not the modified UTF-8 of NewStringUTF.
  jsize length = static_cast<jsize>(std::strlen(kEngineVersion));
  jbyteArray bytes = env->NewByteArray(length);
  if (!bytes) return nullptr;
  // Copies the 13 characters without the terminating zero, which would otherwise become part of
  // the Java string.
  env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(kEngineVersion));
  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID init = stringClass ? env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V") : nullptr;
  jstring charset = env->NewStringUTF("utf-8");
  jstring result = nullptr;
  if (init && charset) result = static_cast<jstring>(env->NewObject(stringClass, init, bytes, charset));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    result = nullptr;
  }
  if (charset) env->DeleteLocalRef(charset);
  if (stringClass) env->DeleteLocalRef(stringClass);
  env->DeleteLocalRef(bytes);
  return result;
}
