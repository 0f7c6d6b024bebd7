// VidrelAssistant: the bridge to the recording assistant's Java SDK. The SDK
// starts and stops a recording through three exported functions; between
// them the assistant asks the SDK for a video frame every interval, and the
// SDK draws each frame through the render hook it was handed.
#pragma once
#include <jni.h>

#include "engine/Ref.h"

class VidrelAssistant : public engine::Ref {
 public:
  static constexpr float kDefaultFrameInterval = 0.067f;

  static VidrelAssistant* sharedAssistant();

  // Start and Stop take effect in the next frame, on the engine's thread.
  void Start(int width, int height, float interval);
  void Stop();
  // The game went to the background or came back.
  void Pause();
  void Resume();
  // Calls a static method of the SDK's API class; a positive argument is
  // passed as its one 64-bit argument, else it is called without arguments.
  void invokeSornSdkMethod(const char* name, const char* signature, long long argument);

  // Binds the three exported functions to the SDK's Java class, so they are
  // found whichever class loader loaded the library. False when the class is missing.
  static bool registerNatives(JNIEnv* env);

  // A recording size rounded up to the next multiple of 32 (negative as 0).
  static int recordSize(int pixels);

 private:
  VidrelAssistant() = default;
  ~VidrelAssistant() override;
  void onScheduleStart(float dt);
  void onScheduleStop(float dt);
  void onSchedule(float dt);
};
