// Base64 behaviour:
// - the RFC 4648 vectors encode and decode, also through the buffer forms
// - every length and byte value round-trips and re-encodes to the same text
// - refused inputs (bad length, foreign characters, misplaced or excess
//   padding, non-canonical trailing bits, line breaks) fail with nothing out
// - the buffer forms hand back NUL-terminated buffers and -1 with null on refusal
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Base64.h"

using engine::Base64;

namespace {

// Runs the Base64 codec through two interfaces: the string and vector forms, and the buffer forms,
// which return a length and hand back an allocated buffer. One table of matching pairs is run in
// both directions, and one table of bad texts goes through the string, vector and buffer decoders.
// Plain tests add round trips and null arguments. Outputs start with leftover values, so a call
// that leaves them untouched is caught. The buffers received are released with std::free.
struct Vector {
  const char* plain;
  const char* encoded;
};

// Lengths 0 to 6 meet each remainder of three: "f" leaves one byte over and needs two pads, "fo"
// leaves two and needs one, "foo" fills its group. The buffer forms get their lengths from strlen,
// so a row cannot hold a NUL byte.
const Vector kVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Vector;
// without it a row is printed as raw bytes.
void PrintTo(const Vector& v, std::ostream* os) { *os << '"' << v.plain << '"'; }

class Base64Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(Base64Vectors, EncodeAndDecode) {
  const Vector& v = GetParam();
  EXPECT_EQ(Base64::encode(std::string(v.plain)), v.encoded);

  // For the empty row, only a decode that replaces the old content passes.
  std::string decoded = "stale";
  ASSERT_TRUE(Base64::decode(v.encoded, decoded));
  EXPECT_EQ(decoded, v.plain);

  char* text = nullptr;
  int n = Base64::encode(reinterpret_cast<const unsigned char*>(v.plain), std::strlen(v.plain), &text);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(n, static_cast<int>(std::strlen(v.encoded)));
  EXPECT_STREQ(text, v.encoded);
  std::free(text);

  unsigned char* bytes = nullptr;
  n = Base64::decode(reinterpret_cast<const unsigned char*>(v.encoded), std::strlen(v.encoded), &bytes);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(n, static_cast<int>(std::strlen(v.plain)));
  // Reading at n is valid only because the buffer is one byte longer than the decoded data.
  EXPECT_EQ(bytes[n], '\0');
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), n), v.plain);
  std::free(bytes);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64Vectors, ::testing::ValuesIn(kVectors));

TEST(Base64, EveryLengthAndByteRoundTrips) {
  // Lengths across several 3-byte groups, bytes covering the whole range and
  // both ends of the alphabet ("+" and "/" come from 0xFB / 0xFF patterns).
  std::vector<unsigned char> data;
  for (int length = 0; length <= 64; ++length) {
    data.resize(length);
    // 37 is odd, so no byte value repeats within 64 bytes, and the length shifts the starting
    // value. Length 1 gives 11 + 0xF0 = 0xFB, which encodes as "+w==".
    for (int i = 0; i < length; ++i) data[i] = static_cast<unsigned char>(i * 37 + length * 11 + 0xF0);
    std::string text = Base64::encode(data.data(), data.size());
    ASSERT_EQ(text.size(), Base64::encodedLength(data.size()));
    // 64 bytes make 88 characters, more than the 76 at which MIME encoders wrap their lines.
    ASSERT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::vector<unsigned char> back;
    ASSERT_TRUE(Base64::decode(text, back)) << text;
    EXPECT_EQ(back, data) << "length " << length;
  }
  std::vector<unsigned char> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<unsigned char>(i);
  std::vector<unsigned char> back;
  std::string text = Base64::encode(all.data(), all.size());
  ASSERT_TRUE(Base64::decode(text, back));
  EXPECT_EQ(back, all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
}

TEST(Base64, EmbeddedNulBytesSurvive) {
  // The explicit size keeps all four bytes; built from the literal alone, the string would end
  // after "a".
  const std::string plain("a\0b\0", 4);
  std::string back;
  ASSERT_TRUE(Base64::decode(Base64::encode(plain), back));
  EXPECT_EQ(back, plain);
}

struct Refused {
  const char* why;
  std::string text;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.why; }

class Base64Refuses : public ::testing::TestWithParam<Refused> {};

TEST_P(Base64Refuses, BadInput) {
  const Refused& r = GetParam();
  std::string asText = "stale";
  EXPECT_FALSE(Base64::decode(r.text, asText)) << r.why;
  EXPECT_TRUE(asText.empty()) << r.why;
  std::vector<unsigned char> asBytes{1, 2, 3};
  EXPECT_FALSE(Base64::decode(r.text, asBytes)) << r.why;
  EXPECT_TRUE(asBytes.empty()) << r.why;

  unsigned char* out = reinterpret_cast<unsigned char*>(&asText);  // must be overwritten
  EXPECT_EQ(Base64::decode(reinterpret_cast<const unsigned char*>(r.text.data()), r.text.size(), &out), -1)
      << r.why;
  EXPECT_EQ(out, nullptr) << r.why;
}

// Tests are named by index because GoogleTest allows no spaces in names. In "Zh==" the h is 33,
// binary 100001; its last four bits belong to no byte and must be zero, as they are in g, 32. In
// "Zm9=" the last two bits of 9, which is 61 or 111101, are the stray ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Refuses,
    ::testing::Values(Refused{"one short of a group", "Zm9"}, Refused{"one past a group", "Zm9vY"},
                      Refused{"unpadded tail", "Zg"}, Refused{"url-safe minus", "Zm-v"},
                      Refused{"url-safe underscore", "Zm_v"}, Refused{"space inside", "Zm9 "},
                      Refused{"line break", "Zm9v\nYmFy"}, Refused{"trailing CRLF", "Zm9vYmFy\r\n"},
                      Refused{"NUL byte", std::string("Zm\0v", 4)}, Refused{"high byte", "Zm9\xC3"},
                      Refused{"padding mid-text", "Zg==Zm9v"}, Refused{"padding in a middle group", "Zm8=Zm9v"},
                      Refused{"three pads", "Z==="}, Refused{"four pads", "===="},
                      Refused{"pad then data", "Zm=v"}, Refused{"stray bits before ==", "Zh=="},
                      Refused{"stray bits before =", "Zm9="}, Refused{"lone pad", "="}),
    [](const ::testing::TestParamInfo<Refused>& info) { return "Case" + std::to_string(info.index); });

TEST(Base64, BufferFormsHandleEmptyAndNull) {
  char* text = reinterpret_cast<char*>(1);
  // A null input counts as empty when its length is 0.
  EXPECT_EQ(Base64::encode(nullptr, 0, &text), 0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "");
  std::free(text);

  text = reinterpret_cast<char*>(1);
  EXPECT_EQ(Base64::encode(nullptr, 3, &text), -1);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(Base64::encode(reinterpret_cast<const unsigned char*>("x"), 1, nullptr), -1);

  unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(Base64::decode(nullptr, 4, &bytes), -1);
  EXPECT_EQ(bytes, nullptr);
  // The refusal above left the pointer null, so a non-null value here proves that a buffer is
  // allocated even for no data.
  EXPECT_EQ(Base64::decode(nullptr, 0, &bytes), 0);
  ASSERT_NE(bytes, nullptr);
  std::free(bytes);
}

}  // namespace
