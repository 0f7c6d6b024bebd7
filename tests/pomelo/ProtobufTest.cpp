// The protobuf codec over JSON definitions.
// Cases: repeated uInt32 [1,2,300] is key 0x28, count 3, then the values;
// int32 -1 and 1 are zigzag bytes 0x01 and 0x02; every scalar type and nested
// and repeated messages round-trip; repeated strings decode back; a member
// without a definition fails the whole encoding; a non-array repeated value
// and an unknown option are skipped; values of the wrong JSON kind fail;
// bodies of doubles larger than twice their JSON text still encode; a bounded
// buffer refuses to overflow; truncated input, a nested length beyond the
// bytes left, an unknown tag, over-long varints, invalid UTF-8 and nesting
// deeper than the limit fail decoding; an unknown option's value is skipped by
// its wire type; a zero key ends a message; a message nested as deep as the
// limit allows encodes (each level sized once, not once per level above it)
// and decodes back. Every decoding is also done on the definitions compiled to
// tag tables, which must give the same tree or fail alike, odd definitions
// (a tag text that is not a plain number, a type naming nothing, a field
// without option, a route whose definition is no object) included.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PbTestUtil.h"
#include "pc_log.h"
#include "pc_pb_table.h"
#include "pc_protobuf.h"

using pbtest::dump;
using pbtest::hex;
using pbtest::Json;
using pbtest::unhex;

namespace {

// Parsed definitions as the server's handshake carries them.
const char* kProtos = R"({
  "r": {
    "values": {"option": "repeated", "type": "uInt32", "tag": 5},
    "__tags": {"5": "values"}, "__messages": {}
  },
  "ints": {
    "i": {"option": "optional", "type": "int32", "tag": 1},
    "s": {"option": "optional", "type": "sInt32", "tag": 2},
    "u": {"option": "optional", "type": "uInt32", "tag": 3},
    "__tags": {"1": "i", "2": "s", "3": "u"}, "__messages": {}
  },
  "all": {
    "id": {"option": "required", "type": "uInt32", "tag": 1},
    "delta": {"option": "optional", "type": "sInt32", "tag": 2},
    "weight": {"option": "optional", "type": "float", "tag": 3},
    "ratio": {"option": "optional", "type": "double", "tag": 4},
    "name": {"option": "optional", "type": "string", "tag": 5},
    "tags": {"option": "repeated", "type": "string", "tag": 6},
    "items": {"option": "repeated", "type": "Item", "tag": 7},
    "best": {"option": "optional", "type": "Item", "tag": 8},
    "owner": {"option": "optional", "type": "Player", "tag": 9},
    "scores": {"option": "repeated", "type": "double", "tag": 10},
    "__tags": {"1": "id", "2": "delta", "3": "weight", "4": "ratio", "5": "name", "6": "tags",
               "7": "items", "8": "best", "9": "owner", "10": "scores"},
    "__messages": {
      "Item": {
        "id": {"option": "required", "type": "uInt32", "tag": 1},
        "label": {"option": "optional", "type": "string", "tag": 2},
        "__tags": {"1": "id", "2": "label"}, "__messages": {}
      }
    }
  },
  "message Player": {
    "nick": {"option": "required", "type": "string", "tag": 1},
    "__tags": {"1": "nick"}, "__messages": {}
  },
  "strange": {
    "a": {"option": "optional", "type": "uInt32", "tag": 1},
    "b": {"option": "optional", "type": "Nowhere", "tag": 2},
    "c": {"type": "uInt32", "tag": 3},
    "__tags": {"01": "a", "2": "b", "3": "c", "4": "missing", "5": 7}, "__messages": {}
  },
  "notAnObject": 5,
  "noTags": {"a": {"option": "optional", "type": "uInt32", "tag": 1}},
  "odd": {
    "a": {"option": "packed", "type": "uInt32", "tag": 1},
    "b": {"option": "optional", "type": "uInt32", "tag": 2},
    "__tags": {"1": "a", "2": "b"}, "__messages": {}
  },
  "node": {
    "child": {"option": "optional", "type": "Node", "tag": 1},
    "__tags": {"1": "child"},
    "__messages": {}
  },
  "message Node": {
    "child": {"option": "optional", "type": "Node", "tag": 1},
    "__tags": {"1": "child"}, "__messages": {}
  }
})";

class Protobuf : public ::testing::Test {
 protected:
  void SetUp() override {
    protos = pbtest::J(kProtos);
    ASSERT_NE(protos, nullptr);
    compiled = pc_pb_compile(protos);
    ASSERT_NE(compiled, nullptr);
  }
  void TearDown() override {
    pc_pb_set_destroy(compiled);
    json_decref(protos);
  }

  const json_t* def(const char* route) { return json_object_get(protos, route); }

  // Hex of the encoding, or "<fail>".
  std::string encode(const char* route, const std::string& msg) {
    Json m(msg);
    pc_buf_t b = pc__pb_encode(m, protos, def(route));
    if (b.len < 0) return "<fail>";
    std::string out = hex(std::string(b.base, static_cast<size_t>(b.len)));
    free(b.base);
    return out;
  }
  // Canonical JSON of the decoding, or "<fail>".
  std::string decode(const char* route, const std::string& hexBytes) {
    std::string bytes = unhex(hexBytes);
    json_t* v = pc__pb_decode(bytes.data(), 0, bytes.size(), protos, def(route));
    std::string out = v ? dump(v) : "<fail>";
    json_decref(v);
    json_t* fast = pc_pb_decode_compiled(pc_pb_find(compiled, route, std::strlen(route)), bytes.data(), bytes.size());
    EXPECT_EQ(fast ? dump(fast) : "<fail>", out) << "compiled tables, route " << route << ", bytes " << hexBytes;
    json_decref(fast);
    return out;
  }

  json_t* protos = nullptr;
  pc_pb_set_t* compiled = nullptr;
};

TEST_F(Protobuf, RepeatedScalarsAreCountedNotSized) {
  EXPECT_EQ(encode("r", R"({"values":[1,2,300]})"), "28030102ac02");
  EXPECT_EQ(decode("r", "28030102ac02"), R"({"values":[1,2,300]})");
}

TEST_F(Protobuf, Int32IsZigzag) {
  EXPECT_EQ(encode("ints", R"({"i":-1})"), "0801");
  EXPECT_EQ(encode("ints", R"({"i":1})"), "0802");
  EXPECT_EQ(encode("ints", R"({"s":-64,"u":0})"), "107f1800");
  EXPECT_EQ(decode("ints", "0801"), R"({"i":-1})");
}

// One-byte and two-byte varints take a short path, longer ones the loop.
TEST_F(Protobuf, VarintsOfEveryWidth) {
  struct Case {
    const char* hex;
    const char* expected;
  } cases[] = {
      {"187f", R"({"u":127})"},         {"188001", R"({"u":128})"},       {"18ff7f", R"({"u":16383})"},
      {"18808001", R"({"u":16384})"},   {"18ffffffff0f", R"({"u":4294967295})"},
      {"10ff01", R"({"s":-128})"},      {"108102", R"({"s":-129})"},      {"1080", "<fail>"},
      {"18ff", "<fail>"},               {"18ffff", "<fail>"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode("ints", c.hex), c.expected) << c.hex;
}

TEST_F(Protobuf, EveryTypeRoundTrips) {
  const std::string msg =
      R"({"best":{"id":7},"delta":-300,"id":4000000000,"items":[{"id":1,"label":"sword"},{"id":2}],)"
      R"("name":"Aster é","owner":{"nick":"zed"},"ratio":0.125,"scores":[1.5,-2.0],"tags":["a","b"],"weight":2.25})";
  std::string bytes = encode("all", msg);
  ASSERT_NE(bytes, "<fail>");
  EXPECT_EQ(decode("all", bytes), msg);
}

TEST_F(Protobuf, MemberWithoutDefinitionFailsEncoding) {
  EXPECT_EQ(encode("all", R"({"id":1,"unknown":2})"), "<fail>");
  EXPECT_EQ(encode("all", R"({"id":1,"__tags":2})"), "<fail>");
}

TEST_F(Protobuf, SkippedMembers) {
  EXPECT_EQ(encode("r", R"({"values":7})"), "") << "a repeated field that is not an array";
  EXPECT_EQ(encode("odd", R"({"a":1,"b":2})"), "1002") << "an unknown option";
  EXPECT_EQ(encode("r", R"({"values":[]})"), "2800") << "an empty repeated scalar keeps key and count 0";
  EXPECT_EQ(encode("all", R"({"tags":[],"items":[]})"), "");
}

TEST_F(Protobuf, WrongValueKindsFail) {
  const char* cases[] = {
      R"({"id":"7"})", R"({"id":-1})", R"({"id":true})", R"({"name":5})",
      R"({"ratio":"x"})", R"({"best":[1]})", R"({"items":[3]})", R"({"tags":[1]})",
  };
  for (const char* c : cases) EXPECT_EQ(encode("all", c), "<fail>") << c;
}

TEST_F(Protobuf, DoublesLargerThanTheirTextStillEncode) {
  std::string msg = R"({"scores":[1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0]})";
  std::string bytes = encode("all", msg);
  ASSERT_NE(bytes, "<fail>");
  EXPECT_EQ(bytes.size() / 2, 2u + 20 * 8) << "more than twice the JSON text";
}

TEST_F(Protobuf, BoundedBufferRefusesToOverflow) {
  Json m(std::string(R"({"name":"abcdef"})"));
  uint8_t buf[8];
  size_t written = 0;
  EXPECT_EQ(pc_pb_encode(buf, 7, &written, protos, def("all"), m), 0);
  EXPECT_EQ(pc_pb_encode(buf, 8, &written, protos, def("all"), m), 1);
  EXPECT_EQ(written, 8u);
}

TEST_F(Protobuf, MalformedInputFailsDecoding) {
  struct Case {
    const char* name;
    const char* hex;
  } cases[] = {
      {"value cut short", "08"},
      {"string longer than the bytes left", "2a0561"},
      {"nested length beyond the bytes left", "3a0a0801"},
      {"unknown tag", "f801"},
      {"varint of 11 bytes", "08ffffffffffffffffffff01"},
      {"repeated count beyond the bytes left", "5205"},
      {"invalid UTF-8", "2a02c328"},
      {"float cut short", "1d0000"},
      {"double cut short", "210000000000"},
      {"NaN float", "1d0000c07f"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode("all", c.hex), "<fail>") << c.name;
}

// Texts are checked by the decoder itself, not by the JSON library: each
// text of one or two bytes, and of three and four around the edges of every
// form, must be taken or refused exactly as the library does, alone and after
// an ASCII run.
TEST_F(Protobuf, TextsAreTakenExactlyWhenTheJsonLibraryTakesThem) {
  const pc_pb_message_t* all = pc_pb_find(compiled, "all", 3);
  auto agrees = [&](const std::string& text) {
    std::string body = std::string("\x2a", 1) + static_cast<char>(text.size()) + text;
    json_t* decoded = pc_pb_decode_compiled(all, body.data(), body.size());
    json_t* library = json_stringn(text.data(), text.size());
    bool same = !decoded == !library &&
                (!decoded || std::string(json_string_value(json_object_get(decoded, "name")),
                                         json_string_length(json_object_get(decoded, "name"))) == text);
    json_decref(decoded);
    json_decref(library);
    return same;
  };
  pc_lib_set_log(nullptr);  // a million refusals would each log a line
  const unsigned char tails[] = {0x00, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xff};
  int disagreements = 0;
  auto check = [&](const std::string& text) {
    if (!agrees(text) || !agrees("plain ascii " + text)) {
      if (++disagreements <= 5) ADD_FAILURE() << "bytes " << hex(text);
    }
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      std::string two{static_cast<char>(a), static_cast<char>(b)};
      check(two);
      if (a < 0xe0) continue;
      for (unsigned char c : tails) {
        check(two + static_cast<char>(c));
        if (a < 0xf0) continue;
        for (unsigned char d : tails) check(two + static_cast<char>(c) + static_cast<char>(d));
      }
    }
  }
  EXPECT_EQ(disagreements, 0);
  pc_lib_reset_log();
}

TEST_F(Protobuf, OddDefinitionsFailOnlyTheFieldsTheyTouch) {
  EXPECT_EQ(decode("strange", "0801"), "<fail>") << "tag text 01 names no tag 1";
  EXPECT_EQ(decode("strange", "1200"), "<fail>") << "a type naming no message";
  EXPECT_EQ(decode("strange", "1801"), "<fail>") << "a field without option";
  EXPECT_EQ(decode("strange", "2001"), "<fail>") << "a tag naming no field";
  EXPECT_EQ(decode("strange", "2801"), "<fail>") << "a tag whose name is no text";
  EXPECT_EQ(decode("strange", ""), "{}");
  EXPECT_EQ(decode("notAnObject", "0801"), "<fail>");
  EXPECT_EQ(decode("noTags", "0801"), "<fail>");
  EXPECT_EQ(decode("noTags", "00"), "{}");
}

TEST_F(Protobuf, UnknownOptionValueIsSkippedByWireType) {
  EXPECT_EQ(decode("odd", "08ac021005"), R"({"b":5})");
}

TEST_F(Protobuf, InterleavedRepeatedElementsJoinTheirOwnArrays) {
  // tags "a", items {1}, tags "b", id 5, items {2}
  EXPECT_EQ(decode("all", "320161" "3a020801" "320162" "0805" "3a020802"),
            R"({"id":5,"items":[{"id":1},{"id":2}],"tags":["a","b"]})");
}

TEST_F(Protobuf, ZeroKeyEndsTheMessage) { EXPECT_EQ(decode("ints", "080200ffff"), R"({"i":1})"); }

TEST_F(Protobuf, NestingDepthIsBounded) {
  // Each level is key 0x0a and a length; the innermost is empty.
  auto nested = [](int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i) bytes = std::string("\x0a", 1) + static_cast<char>(bytes.size()) + bytes;
    return hex(bytes);
  };
  EXPECT_NE(decode("node", nested(PC_PB_MAX_DEPTH)), "<fail>");
  EXPECT_EQ(decode("node", nested(PC_PB_MAX_DEPTH + 1)), "<fail>");

  std::string deep = "{}";
  for (int i = 0; i < PC_PB_MAX_DEPTH + 1; ++i) deep = R"({"child":)" + deep + "}";
  EXPECT_EQ(encode("node", deep), "<fail>");
}

TEST_F(Protobuf, DeepestAllowedNestingEncodes) {
  // Sizing every nested message again for each level above it would make
  // this take hours; sized once per level it is immediate.
  std::string deep = "{}";
  for (int i = 0; i < PC_PB_MAX_DEPTH; ++i) deep = R"({"child":)" + deep + "}";
  std::string bytes = encode("node", deep);
  ASSERT_NE(bytes, "<fail>");
  EXPECT_EQ(bytes.size() / 2, 2u * PC_PB_MAX_DEPTH);
  EXPECT_EQ(decode("node", bytes), deep);
}

TEST(ProtobufTypes, NamesToCodesAndWireTypes) {
  struct Case {
    const char* name;
    int type;
    int wire;
  } cases[] = {{"uInt32", 1, 0}, {"int32", 2, 0}, {"sInt32", 3, 0}, {"float", 4, 5},
               {"double", 5, 1}, {"string", 6, 2}, {"Item", 0, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(pb__get_type(c.name), c.type) << c.name;
    EXPECT_EQ(pb__get_constant_type(c.name), c.wire) << c.name;
  }
}

}  // namespace
