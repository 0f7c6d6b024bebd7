// The message cipher's Java side (org/engine/lib/aes256) called through JNI:
// - encrypt then decrypt gives the input back, for empty to large inputs, and
//   the ciphertext is a 12-byte IV, the body and a 16-byte tag
// - every encryption draws a fresh IV
// - a body made by another AES-256-GCM implementation (Node's crypto, as the
//   game server uses) decrypts
// - tampering with IV, body or tag, truncation, or the wrong key fails
// - a key that is not 32 bytes leaves the cipher refusing both directions
// - the buffer form deciphers from and into the buffers' positions, in the
//   caller's memory for direct buffers, and refuses what the array form does
//   and a plain buffer with too little room, writing nothing outside its room
// Each case runs on the native cipher beside the jar and on the JDK's.
// Aes256Natives.NamedToTheVmAsTheHostNamesThem: the suites' VM gets
// -Dzr.cipher.library with the file beside the jar, as the desktop host passes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "jni/JavaCalls.h"
#include "support/JvmEnv.h"

using zr::test::Bytes;

namespace {

constexpr size_t kIv = 12;
constexpr size_t kTag = 16;
const char kClass[] = "org/engine/lib/aes256";

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes fromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

class Aes256 : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The build puts the native cipher beside the jar: failing to load it is a fault.
    ASSERT_EQ(useNativeCipher(GetParam()), GetParam());
    ASSERT_TRUE(initialize(bytesOf("zr-dev-message-key-0123456789abc")));
  }
  void TearDown() override { useNativeCipher(true); }

  static bool useNativeCipher(bool on) {
    engine::JniMethodInfo m = zr::test::staticMethod(kClass, "useNativeCipher", "(Z)Z");
    if (!m.methodID) return false;
    bool inUse = m.env->CallStaticBooleanMethod(m.classID, m.methodID, on ? JNI_TRUE : JNI_FALSE);
    if (m.env->ExceptionCheck()) {
      m.env->ExceptionClear();
      inUse = false;
    }
    m.env->DeleteLocalRef(m.classID);
    return inUse;
  }

  static bool initialize(const Bytes& key) {
    engine::JniMethodInfo m = zr::test::staticMethod(kClass, "initialize", "([B)V");
    if (!m.methodID) return false;
    jbyteArray k = zr::test::toJava(m.env, key);
    m.env->CallStaticVoidMethod(m.classID, m.methodID, k);
    bool ok = !m.env->ExceptionCheck();
    m.env->DeleteLocalRef(k);
    m.env->DeleteLocalRef(m.classID);
    return ok;
  }

  // False when the Java side answers null (its way of failing).
  static bool call(const char* method, const Bytes& in, Bytes& out) {
    engine::JniMethodInfo m = zr::test::staticMethod(kClass, method, "([B)[B");
    out.clear();
    if (!m.methodID) {
      ADD_FAILURE() << "aes256." << method << " missing";
      return false;
    }
    jbyteArray arg = zr::test::toJava(m.env, in);
    auto result = static_cast<jbyteArray>(m.env->CallStaticObjectMethod(m.classID, m.methodID, arg));
    EXPECT_FALSE(m.env->ExceptionCheck());
    bool ok = zr::test::fromJava(m.env, result, out);
    if (result) m.env->DeleteLocalRef(result);
    m.env->DeleteLocalRef(arg);
    m.env->DeleteLocalRef(m.classID);
    return ok;
  }

  // The buffer form: data from the position `lead` of a buffer over in (with
  // lead junk bytes before it), plain into a buffer with `room` bytes after
  // its own position `lead`. Direct buffers lie over this side's memory; heap
  // ones wrap Java arrays. Returns what the call answers; out gets the room.
  static int callInto(const Bytes& in, size_t room, bool direct, Bytes& out) {
    constexpr size_t lead = 5;
    engine::JniMethodInfo m =
        zr::test::staticMethod(kClass, "decrypt", "(Ljava/nio/ByteBuffer;Ljava/nio/ByteBuffer;)I");
    out.clear();
    if (!m.methodID) {
      ADD_FAILURE() << "aes256.decrypt(ByteBuffer, ByteBuffer) missing";
      return -2;
    }
    JNIEnv* env = m.env;
    auto checked = [env](auto result) {
      EXPECT_FALSE(env->ExceptionCheck());
      return result;
    };
    Bytes source(lead + in.size(), 0xEE);
    std::copy(in.begin(), in.end(), source.begin() + lead);
    Bytes target(lead + room + lead, 0xEE);
    jbyteArray sourceArray = nullptr, targetArray = nullptr;
    jobject data, plain;
    if (direct) {
      data = env->NewDirectByteBuffer(source.data(), static_cast<jlong>(source.size()));
      plain = env->NewDirectByteBuffer(target.data(), static_cast<jlong>(lead + room));
    } else {
      jclass buffers = env->FindClass("java/nio/ByteBuffer");
      jmethodID wrap = env->GetStaticMethodID(buffers, "wrap", "([BII)Ljava/nio/ByteBuffer;");
      sourceArray = zr::test::toJava(env, source);
      targetArray = zr::test::toJava(env, target);
      data =
          checked(env->CallStaticObjectMethod(buffers, wrap, sourceArray, jint{0}, static_cast<jint>(source.size())));
      plain = checked(env->CallStaticObjectMethod(buffers, wrap, targetArray, jint{0}, static_cast<jint>(lead + room)));
      env->DeleteLocalRef(buffers);
    }
    jclass buffer = env->FindClass("java/nio/Buffer");
    jmethodID position = env->GetMethodID(buffer, "position", "(I)Ljava/nio/Buffer;");
    jmethodID getPosition = env->GetMethodID(buffer, "position", "()I");
    env->DeleteLocalRef(checked(env->CallObjectMethod(data, position, static_cast<jint>(lead))));
    env->DeleteLocalRef(checked(env->CallObjectMethod(plain, position, static_cast<jint>(lead))));
    const jint answer = checked(env->CallStaticIntMethod(m.classID, m.methodID, data, plain));
    EXPECT_EQ(checked(env->CallIntMethod(data, getPosition)), static_cast<jint>(lead)) << "data position moved";
    EXPECT_EQ(checked(env->CallIntMethod(plain, getPosition)), static_cast<jint>(lead)) << "plain position moved";
    if (targetArray) {
      zr::test::fromJava(env, targetArray, target);
      env->DeleteLocalRef(sourceArray);
      env->DeleteLocalRef(targetArray);
    }
    for (size_t i = 0; i < lead; ++i) {
      EXPECT_EQ(target[i], 0xEE) << "written before the position";
      EXPECT_EQ(target[lead + room + i], 0xEE) << "written past the room";
    }
    out.assign(target.begin() + lead, target.begin() + lead + room);
    env->DeleteLocalRef(buffer);
    env->DeleteLocalRef(data);
    env->DeleteLocalRef(plain);
    env->DeleteLocalRef(m.classID);
    return answer;
  }
};

}  // namespace

TEST_P(Aes256, RoundTripsEverySize) {
  for (size_t size : {0u, 1u, 15u, 16u, 17u, 1000u, 65536u}) {
    Bytes plain(size);
    for (size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>(i * 7 + 3);
    Bytes sealed, opened;
    ASSERT_TRUE(call("encrypt", plain, sealed)) << size;
    EXPECT_EQ(sealed.size(), kIv + size + kTag) << size;
    ASSERT_TRUE(call("decrypt", sealed, opened)) << size;
    EXPECT_EQ(opened, plain) << size;
  }
}

TEST_P(Aes256, DrawsAFreshIvEveryTime) {
  const Bytes plain = bytesOf("{\"route\":\"same\"}");
  Bytes a, b;
  ASSERT_TRUE(call("encrypt", plain, a));
  ASSERT_TRUE(call("encrypt", plain, b));
  EXPECT_NE(Bytes(a.begin(), a.begin() + kIv), Bytes(b.begin(), b.begin() + kIv));
  EXPECT_NE(a, b);
}

TEST_P(Aes256, OpensWhatAnotherImplementationSealed) {
  // IV 000102..0b, sealed by Node's crypto with the development key.
  const Bytes sealed = fromHex(
      "000102030405060708090a0ba1bcac2fa0c1f967a547461f258395bc34acb4d4"
      "336b7c5424feae712dce169d15760cf864b4689f34");
  Bytes opened;
  ASSERT_TRUE(call("decrypt", sealed, opened));
  EXPECT_EQ(std::string(opened.begin(), opened.end()), "{\"code\":0,\"msg\":\"\xE4\xBD\xA0\xE5\xA5\xBD\"}");
}

TEST_P(Aes256, RefusesTamperedOrTruncatedInput) {
  Bytes sealed, opened;
  ASSERT_TRUE(call("encrypt", bytesOf("{\"code\":0}"), sealed));
  struct Damage {
    const char* what;
    size_t offset;
  };
  const Damage flips[] = {{"IV", 0},
                          {"IV end", kIv - 1},
                          {"body", kIv + 2},
                          {"tag", sealed.size() - 1},
                          {"tag start", sealed.size() - kTag}};
  for (const Damage& d : flips) {
    Bytes bad = sealed;
    bad[d.offset] ^= 0x01;
    EXPECT_FALSE(call("decrypt", bad, opened)) << d.what;
  }
  EXPECT_FALSE(call("decrypt", Bytes(sealed.begin(), sealed.end() - 1), opened)) << "cut tag";
  EXPECT_FALSE(call("decrypt", Bytes(sealed.begin(), sealed.begin() + kIv + kTag - 1), opened)) << "too short";
  EXPECT_FALSE(call("decrypt", Bytes(), opened)) << "empty";

  ASSERT_TRUE(initialize(bytesOf("another-key-of-thirty-two-bytes!")));
  EXPECT_FALSE(call("decrypt", sealed, opened)) << "wrong key";
}

TEST_P(Aes256, KeyOfWrongLengthLeavesNoKey) {
  Bytes sealed, out;
  ASSERT_TRUE(call("encrypt", bytesOf("x"), sealed));
  for (size_t length : {0u, 16u, 31u, 33u}) {
    ASSERT_TRUE(initialize(Bytes(length, 0x41)));
    EXPECT_FALSE(call("encrypt", bytesOf("x"), out)) << length;
    EXPECT_FALSE(call("decrypt", sealed, out)) << length;
  }
}

TEST_P(Aes256, BufferFormDeciphersInPlace) {
  for (bool direct : {true, false}) {
    for (size_t size : {0u, 1u, 17u, 65536u}) {
      Bytes plain(size);
      for (size_t i = 0; i < size; ++i) plain[i] = static_cast<unsigned char>(i * 5 + 1);
      Bytes sealed, opened;
      ASSERT_TRUE(call("encrypt", plain, sealed)) << size;
      EXPECT_EQ(callInto(sealed, size, direct, opened), static_cast<int>(size)) << size << " direct " << direct;
      EXPECT_EQ(opened, plain) << size << " direct " << direct;
      // Room to spare is left as it was.
      EXPECT_EQ(callInto(sealed, size + 3, direct, opened), static_cast<int>(size)) << size;
      EXPECT_EQ(Bytes(opened.begin(), opened.begin() + size), plain) << size;
      EXPECT_EQ(Bytes(opened.begin() + size, opened.end()), Bytes(3, 0xEE)) << size;
    }
  }
}

TEST_P(Aes256, BufferFormRefusesWhatTheArrayFormRefuses) {
  Bytes sealed, out;
  ASSERT_TRUE(call("encrypt", bytesOf("{\"code\":0}"), sealed));
  const size_t size = sealed.size() - kIv - kTag;
  for (bool direct : {true, false}) {
    EXPECT_EQ(callInto(sealed, size - 1, direct, out), -1) << "too little room, direct " << direct;
    for (size_t offset : {size_t{0}, kIv + 1, sealed.size() - 1}) {
      Bytes bad = sealed;
      bad[offset] ^= 0x01;
      EXPECT_EQ(callInto(bad, size, direct, out), -1) << offset << " direct " << direct;
    }
    EXPECT_EQ(callInto(Bytes(sealed.begin(), sealed.begin() + kIv + kTag - 1), size, direct, out), -1) << direct;
  }
  ASSERT_TRUE(initialize(bytesOf("another-key-of-thirty-two-bytes!")));
  EXPECT_EQ(callInto(sealed, size, true, out), -1) << "wrong key";
  ASSERT_TRUE(initialize(Bytes(31, 0x41)));
  EXPECT_EQ(callInto(sealed, size, true, out), -1) << "no key";
}

INSTANTIATE_TEST_SUITE_P(Ciphers, Aes256, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Native" : "Jdk"; });

namespace {

// A system property of the suites' VM; empty when unset.
std::string systemProperty(const char* name) {
  engine::JniMethodInfo m =
      zr::test::staticMethod("java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
  if (!m.methodID) return std::string();
  jstring key = m.env->NewStringUTF(name);
  auto value = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID, key));
  if (engine::JniHelper::clearException(m.env)) value = nullptr;
  std::string out = engine::JniHelper::jstring2string(value);
  if (value) m.env->DeleteLocalRef(value);
  m.env->DeleteLocalRef(key);
  m.env->DeleteLocalRef(m.classID);
  return out;
}

TEST(Aes256Natives, NamedToTheVmAsTheHostNamesThem) {
  const std::filesystem::path jar = systemProperty("java.class.path");
  const std::string named = systemProperty("zr.cipher.library");
  ASSERT_FALSE(named.empty()) << "the cipher would look for its natives through its code source";
  EXPECT_EQ(std::filesystem::path(named), jar.parent_path() / "libaes256.so");
  EXPECT_TRUE(std::filesystem::is_regular_file(named)) << named;
}

}  // namespace
