// Texts crossing JNI (JniHelper::newStringUTF / jstring2string):
// - valid UTF-8 of every length class (ASCII, NUL, two, three and four bytes)
//   reaches Java as the same characters, checked with Java's own encoder, and
//   comes back byte for byte
// - ill-formed UTF-8 (stray continuation, truncation, overlong forms, encoded
//   surrogates, values past U+10FFFF, bytes F5-FF) becomes U+FFFD per bad byte
// - a Java string holding a lone surrogate comes back as valid UTF-8 with U+FFFD
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JniHelper.h"
#include "jni/JavaCalls.h"
#include "support/JvmEnv.h"

using engine::JniHelper;

namespace {

// The UTF-8 bytes Java itself produces for the string.
std::string javaUtf8(JNIEnv* env, jstring text) {
  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
  jstring charset = env->NewStringUTF("UTF-8");
  auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
  if (JniHelper::clearException(env)) bytes = nullptr;
  zr::test::Bytes out;
  zr::test::fromJava(env, bytes, out);
  if (bytes) env->DeleteLocalRef(bytes);
  env->DeleteLocalRef(charset);
  env->DeleteLocalRef(stringClass);
  return std::string(out.begin(), out.end());
}

std::vector<jchar> units(JNIEnv* env, jstring text) {
  std::vector<jchar> out(static_cast<size_t>(env->GetStringLength(text)));
  if (!out.empty()) env->GetStringRegion(text, 0, static_cast<jsize>(out.size()), out.data());
  return out;
}

struct Crossing {
  const char* name;
  std::string utf8;            // what the game hands over
  std::vector<jchar> utf16;    // what Java must hold
  std::string back;            // what comes back to the game
};

const std::string kReplacement = "\xEF\xBF\xBD";

void PrintTo(const Crossing& c, std::ostream* os) { *os << c.name; }

class JavaStrings : public ::testing::TestWithParam<Crossing> {};

}  // namespace

TEST_P(JavaStrings, CrossBothWays) {
  const Crossing& c = GetParam();
  JNIEnv* env = zr::test::jniEnv();
  ASSERT_EQ(env->PushLocalFrame(16), 0);
  jstring text = JniHelper::newStringUTF(env, c.utf8);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(units(env, text), c.utf16);
  EXPECT_EQ(javaUtf8(env, text), c.back);
  EXPECT_EQ(JniHelper::jstring2string(text), c.back);
  env->PopLocalFrame(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Valid, JavaStrings,
    ::testing::Values(Crossing{"Empty", "", {}, ""},
                      Crossing{"Ascii", "gate", {'g', 'a', 't', 'e'}, "gate"},
                      Crossing{"EmbeddedNul", std::string("a\0b", 3), {'a', 0, 'b'}, std::string("a\0b", 3)},
                      Crossing{"TwoBytes", "\xC3\xA9", {0xE9}, "\xC3\xA9"},
                      Crossing{"ThreeBytes", "\xE4\xBD\xA0\xE5\xA5\xBD", {0x4F60, 0x597D}, "\xE4\xBD\xA0\xE5\xA5\xBD"},
                      Crossing{"Emoji", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
                      Crossing{"LastCodePoint", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},
                      Crossing{"Mixed", "A\xF0\x9F\x8E\xB4\xE5\x8D\xA1", {'A', 0xD83C, 0xDFB4, 0x5361},
                               "A\xF0\x9F\x8E\xB4\xE5\x8D\xA1"}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    IllFormed, JavaStrings,
    ::testing::Values(
        Crossing{"StrayContinuation", "a\x80z", {'a', 0xFFFD, 'z'}, "a" + kReplacement + "z"},
        Crossing{"TruncatedAtEnd", "a\xE4\xBD", {'a', 0xFFFD, 0xFFFD}, "a" + kReplacement + kReplacement},
        Crossing{"TruncatedBeforeAscii", "\xF0\x9F\x98z", {0xFFFD, 0xFFFD, 0xFFFD, 'z'},
                 kReplacement + kReplacement + kReplacement + "z"},
        Crossing{"OverlongNul", "\xC0\x80", {0xFFFD, 0xFFFD}, kReplacement + kReplacement},
        Crossing{"OverlongSlash", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}, kReplacement + kReplacement + kReplacement},
        Crossing{"EncodedSurrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD},
                 kReplacement + kReplacement + kReplacement},
        Crossing{"PastLastCodePoint", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD},
                 kReplacement + kReplacement + kReplacement + kReplacement},
        Crossing{"LeadF5", "\xF5\x80\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD},
                 kReplacement + kReplacement + kReplacement + kReplacement},
        Crossing{"ByteFF", "x\xFF", {'x', 0xFFFD}, "x" + kReplacement}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.name); });

TEST(JavaStringsFromJava, LoneSurrogatesComeBackAsReplacement) {
  struct Case {
    std::vector<jchar> utf16;
    std::string expected;
  };
  const Case cases[] = {
      {{'a', 0xD800, 'b'}, "a" + kReplacement + "b"},          // high without low
      {{'a', 0xDC00}, "a" + kReplacement},                     // low without high
      {{0xD83D}, kReplacement},                                // cut at the end
      {{0xDE00, 0xD83D}, kReplacement + kReplacement},         // reversed pair
      {{0xD83D, 0xD83D, 0xDE00}, kReplacement + "\xF0\x9F\x98\x80"},
  };
  JNIEnv* env = zr::test::jniEnv();
  for (const Case& c : cases) {
    jstring text = env->NewString(c.utf16.data(), static_cast<jsize>(c.utf16.size()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(JniHelper::jstring2string(text), c.expected);
    env->DeleteLocalRef(text);
  }
  EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
}
