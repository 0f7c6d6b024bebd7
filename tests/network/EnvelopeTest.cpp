// The message envelope over the Java cipher.
// Cases: Envelope.RoundTrip, Envelope.EachSealIsFresh,
// Envelope.UnusableBodiesComeBackAsTheyAre (table: no data, data not a text,
// not Base64, tampered ciphertext, plain text that is not JSON),
// Envelope.NoCipherMeansNoMessage, DataCryptoUtil.RejectsBadInput.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Base64.h"
#include "network/DataCryptoUtil.h"
#include "network/MsgEnvelope.h"
#include "platform/JniStaticCall.h"
#include "pc_json.h"

namespace {

// Seals JSON messages with msgEncryption, opens them with msgDecryption and calls DataCryptoUtil
// directly for the layer below. The key belongs to the cipher, not to a test object, so the
// fixture sets it again before each test. One case removes the key on purpose, and later tests
// rely on their own initialize() call to get it back. Messages are compared as compact JSON text,
// because opening an envelope yields a new json_t.
class Envelope : public ::testing::Test {
 protected:
  void SetUp() override { DataCryptoUtil::initialize(); }
  static std::string dump(const json_t* json) {
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY);
    std::string out = text ? text : "<null>";
    pc_jsonp_free(text);
    return out;
  }
  static json_t* parse(const char* text) { return json_loads(text, JSON_DECODE_ANY, nullptr); }
};

TEST_F(Envelope, RoundTrip) {
  // The uid is 2^53 + 1, which a double cannot hold, so a detour through floating point would
  // change it. The nickname adds multi-byte UTF-8.
  json_t* message = parse("{\"mapId\":10203,\"uid\":9007199254740993,\"nick\":\"\xE5\xB0\x8F\xE6\x98\x8E\"}");
  json_t* envelope = msgEncryption(message);
  ASSERT_NE(envelope, nullptr);
  ASSERT_NE(envelope, message);
  EXPECT_EQ(json_object_size(envelope), 1u);
  const char* data = json_string_value(json_object_get(envelope, "data"));
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> raw;
  ASSERT_TRUE(engine::Base64::decode(data, raw));
  // 12-byte IV, the ciphered text, 16-byte tag.
  EXPECT_EQ(raw.size(), 12 + dump(message).size() + 16);
  json_t* opened = msgDecryption(envelope);
  // A different pointer is the sign of success, since msgDecryption hands back its own argument
  // when it cannot open it.
  ASSERT_NE(opened, envelope);
  EXPECT_EQ(dump(opened), dump(message));
  json_decref(opened);
  json_decref(envelope);
  json_decref(message);
}

TEST_F(Envelope, EachSealIsFresh) {
  json_t* message = parse("{\"a\":1}");
  json_t* first = msgEncryption(message);
  json_t* second = msgEncryption(message);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(dump(first), dump(second)) << "a repeated IV would leak equal messages";
  json_decref(first);
  json_decref(second);
  json_decref(message);
}

TEST_F(Envelope, UnusableBodiesComeBackAsTheyAre) {
  json_t* small = parse("{\"a\":1}");
  json_t* sealed = msgEncryption(small);
  json_decref(small);
  ASSERT_NE(sealed, nullptr);
  std::string data = json_string_value(json_object_get(sealed, "data"));
  std::string tampered = data;
  // Character 20 starts the sixth Base64 group, so it alters byte 15, past the 12-byte IV and
  // inside the ciphertext. The text stays valid Base64, which leaves the failure to the tag check.
  tampered[20] = tampered[20] == 'A' ? 'B' : 'A';
  unsigned length = 0;
  char* notJson = DataCryptoUtil::encrypt("not json", 8, length);
  ASSERT_NE(notJson, nullptr);
  const std::string bodies[] = {
      "{\"code\":500}", "{\"data\":5}", "{\"data\":null}", "{\"data\":\"%%%\"}", "{\"data\":\"\"}",
      "{\"data\":\"" + tampered + "\"}", "{\"data\":\"" + std::string(notJson) + "\"}", "[1,2]"};
  std::free(notJson);
  for (const std::string& text : bodies) {
    json_t* body = parse(text.c_str());
    ASSERT_NE(body, nullptr) << text;
    EXPECT_EQ(msgDecryption(body), body) << text;
    // One release is enough: the returned pointer is the same object and carries no extra
    // reference.
    json_decref(body);
  }
  EXPECT_EQ(msgDecryption(nullptr), nullptr);
  json_decref(sealed);
}

TEST_F(Envelope, NoCipherMeansNoMessage) {
  // The cipher without a key fails every call, as a missing Java class would.
  JniStaticCall unkey("org/engine/lib/aes256", "initialize", "([B)V");
  ASSERT_TRUE(unkey.found());
  unkey.callVoid(static_cast<jobject>(nullptr));
  json_t* message = parse("{\"secret\":\"token\"}");
  EXPECT_EQ(msgEncryption(message), nullptr) << "never sent in the clear";
  json_decref(message);
  EXPECT_EQ(msgEncryption(nullptr), nullptr);
}

TEST(DataCryptoUtil, RejectsBadInput) {
  DataCryptoUtil::initialize();
  // The odd starting value shows that a failed call writes zero to the length.
  unsigned length = 99;
  EXPECT_EQ(DataCryptoUtil::decrypt(nullptr, 0, length), nullptr);
  EXPECT_EQ(length, 0u);
  length = 99;
  // Four Base64 characters decode to three bytes, while IV and tag alone take 28.
  EXPECT_EQ(DataCryptoUtil::decrypt("AAAA", 4, length), nullptr) << "too short for IV and tag";
  EXPECT_EQ(length, 0u);
  char* sealed = DataCryptoUtil::encrypt("x", 1, length);
  ASSERT_NE(sealed, nullptr);
  EXPECT_EQ(std::strlen(sealed), length);
  unsigned plainLength = 0;
  unsigned char* plain = DataCryptoUtil::decrypt(sealed, length, plainLength);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), plainLength), "x");
  std::free(plain);
  std::free(sealed);
}

}  // namespace
