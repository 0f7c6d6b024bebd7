// The recording-assistant bridge, driven from Java as the recording SDK does.
// Cases: RecordingAssistant.SizesRoundUpTo32 (table),
// RecordingAssistant.StartsNextFrameAtTheDefaultInterval,
// RecordingAssistant.RenderHookDrawsAtTheAskedScale,
// RecordingAssistant.PauseAndResumeReachTheSdk, RecordingAssistant.EngineVersion.
#include <gtest/gtest.h>

#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Scene.h"
#include "platform/FrameRenderHook.h"
#include "platform/JniStaticCall.h"
#include "platform/VidrelAssistant.h"
#include "support/JvmEnv.h"

namespace {

// Follows recordings from the request to what the SDK's Java class reports. Requests come either
// from Java, through the engine-side class, or from the shared VidrelAssistant; the tests run a
// frame of the director after a start or stop before they look at its result. The SDK state is
// read through static JNI calls with a fallback value. The director, the assistant and the SDK's
// static state outlive a single test, so recordings are stopped and the scene ended before a test
// finishes, and the pause counters are compared as differences.
const char* const kSdk = "com/varnel/ravelkit/SornSdkApi";
const char* const kEngineSide = "com/varnel/ravelkit/EngineVidrelAssistant";

// The fallback of -1 cannot be mistaken for a real count.
int sdkInt(const char* method) { return JniStaticCall(kSdk, method, "()I").callInt(-1); }
bool sdkRecording() { return JniStaticCall(kSdk, "isRecording", "()Z").callBool(false); }
long long sdkHook() { return JniStaticCall(kSdk, "getRenderHook", "()J").callLong(0); }

// Passes a made-up dt to the loop instead of sleeping, so a second of recording needs no real
// second.
void frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(dt);
}

// A child that notes the world scale it is drawn at.
class ScaleProbe : public engine::Node {
 public:
  void draw(engine::Renderer&) override {
    drawn += 1;
    // The first matrix element equals the horizontal scale as long as nothing is rotated or
    // skewed.
    lastScale = getWorldTransform().a;
  }
  int drawn = 0;
  float lastScale = 0;
};

class RecordingAssistant : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!JniStaticCall(kSdk, "isRecording", "()Z").found()) GTEST_SKIP() << "runs with the stand-in jar";
  }
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

// A plain TEST without the fixture, so it runs even where the Java classes are absent.
TEST(RecordingSizes, SizesRoundUpTo32) {
  struct Case {
    // Sizes go up to the next multiple of 32: 721 lies between 704 and 736 and gives 736, while
    // 1280 is already 40 * 32 and stays. Zero and negative sizes give 0.
    int in, out;
  } cases[] = {{721, 736}, {1280, 1280}, {1, 32}, {32, 32}, {33, 64}, {0, 0}, {-5, 0}};
  for (const Case& c : cases) EXPECT_EQ(VidrelAssistant::recordSize(c.in), c.out) << c.in;
}

TEST_F(RecordingAssistant, StartsNextFrameAtTheDefaultInterval) {
  JNIEnv* env = zr::test::jniEnv();
  jclass cls = env->FindClass(kEngineSide);
  ASSERT_NE(cls, nullptr);
  jmethodID start = env->GetStaticMethodID(cls, "StartRecord", "(IIF)V");
  jmethodID stop = env->GetStaticMethodID(cls, "StopRecord", "()V");
  ASSERT_TRUE(start && stop);
  // An interval of 0 asks for the default one.
  env->CallStaticVoidMethod(cls, start, 721, 1280, 0.0f);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(sdkRecording()) << "the start waits for the next frame";
  // One frame of zero length is enough to apply the start and adds no time to the frame interval.
  frames(1, 0.0f);
  ASSERT_TRUE(sdkRecording());
  EXPECT_GT(sdkHook(), 0);
  // One second in frames of 10 ms: a video frame every 0.067 s.
  frames(100, 0.01f);
  // 1 s / 0.067 s is about 14.9, so 14 full intervals fit; the range leaves room for one more
  // frame.
  int count = sdkInt("getFrameCount");
  EXPECT_GE(count, 14);
  EXPECT_LE(count, 15);
  env->CallStaticVoidMethod(cls, stop);
  ASSERT_FALSE(env->ExceptionCheck());
  // The stop gets a frame to take effect before the count is noted as final.
  frames(1, 0.01f);
  EXPECT_FALSE(sdkRecording());
  int stopped = sdkInt("getFrameCount");
  frames(50, 0.01f);
  EXPECT_EQ(sdkInt("getFrameCount"), stopped) << "no frames after the stop";
  env->DeleteLocalRef(cls);
}

TEST_F(RecordingAssistant, RenderHookDrawsAtTheAskedScale) {
  VidrelAssistant::sharedAssistant()->Start(64, 64, 0.5f);
  frames(1, 0.0f);
  ASSERT_GT(sdkHook(), 0);
  // What the SDK's native side does with the address it was given.
  auto* hook = reinterpret_cast<IFrameRenderHook*>(static_cast<uintptr_t>(sdkHook()));
  engine::Director* director = engine::Director::getInstance();
  // Needs the earlier tests to have left no scene running, and sets up the refusal checked next.
  ASSERT_EQ(director->getRunningScene(), nullptr);
  EXPECT_FALSE(hook->RenderScene(1.0f)) << "no running scene";

  engine::Scene* scene = engine::Scene::create();
  auto* probe = new ScaleProbe;
  probe->autorelease();
  scene->addChild(probe);
  director->runWithScene(scene);
  // A position other than the origin, so that a draw which resets it instead of restoring it is
  // noticed.
  scene->setPosition(12.0f, 34.0f);
  int before = probe->drawn;
  // A scale of 0 draws at full size, and each successful call draws the scene once.
  EXPECT_TRUE(hook->RenderScene(0.0f));
  EXPECT_EQ(probe->drawn, before + 1);
  EXPECT_FLOAT_EQ(probe->lastScale, 1.0f);
  EXPECT_TRUE(hook->RenderScene(0.5f));
  EXPECT_FLOAT_EQ(probe->lastScale, 0.5f);
  EXPECT_FLOAT_EQ(scene->getScale(), 1.0f) << "restored after the draw";
  EXPECT_FLOAT_EQ(scene->getPosition().x, 12.0f);
  EXPECT_FLOAT_EQ(scene->getPosition().y, 34.0f);
  // Stop and end are each followed by a frame, so that neither the recording nor the scene reaches
  // the next test.
  VidrelAssistant::sharedAssistant()->Stop();
  frames(1, 0.0f);
  director->end();
  frames(1, 0.0f);
}

TEST_F(RecordingAssistant, PauseAndResumeReachTheSdk) {
  int backgrounds = sdkInt("getBackgroundCount");
  int foregrounds = sdkInt("getForegroundCount");
  VidrelAssistant::sharedAssistant()->Pause();
  VidrelAssistant::sharedAssistant()->Resume();
  // The second Resume has no Pause before it and must still reach the SDK, hence two foreground
  // calls against one background call.
  VidrelAssistant::sharedAssistant()->Resume();
  EXPECT_EQ(sdkInt("getBackgroundCount"), backgrounds + 1);
  EXPECT_EQ(sdkInt("getForegroundCount"), foregrounds + 2);
}

TEST_F(RecordingAssistant, EngineVersion) {
  JNIEnv* env = zr::test::jniEnv();
  jclass cls = env->FindClass(kEngineSide);
  ASSERT_NE(cls, nullptr);
  jmethodID version = env->GetStaticMethodID(cls, "GetEngineVersion", "()Ljava/lang/String;");
  ASSERT_NE(version, nullptr);
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, version));
  ASSERT_FALSE(env->ExceptionCheck());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(engine::JniHelper::jstring2string(text), "zr-engine 1.0");
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(cls);
}

}  // namespace
