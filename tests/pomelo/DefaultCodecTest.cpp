// The client's default message codec: route dictionary, JSON or protobuf body.
// Cases: a route without a dictionary entry goes as text, with one as its
// code; a route in the client protos gets a protobuf body; a notify has no id;
// a body protobuf cannot encode fails; a reply finds its route through the
// pending request, and without one fails; a push with route code 300 resolves
// through the reverse dictionary entry "300", an unknown code fails; server
// protos decode push bodies; bodies that are not JSON fail; an empty body
// gives no JSON; requests and notifies from the server are refused; codes
// outside 16 bits never enter the reverse dictionary. JSON texts: trailing
// bytes, NUL bytes, invalid UTF-8, integers past 64 bits and nesting past the
// limit (without deep recursion), a UTF-8 lead byte at the end and a real
// too small to hold fail (also past numbers in texts and keys); whitespace
// around a value and any value at the top level parse; every real is the
// nearest double; trees write back compact, in member order,
// with escapes and the shortest text of a real. Small decoded integers are
// one node shared by every tree, outliving each, also when threads race to
// make it; larger ones are nodes of their own.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "PbTestUtil.h"
#include "pc_client_impl.h"

using pbtest::dump;
using pbtest::J;

namespace {

class DefaultCodec : public ::testing::Test {
 protected:
  void SetUp() override { client = pc_client_new(); }
  void TearDown() override {
    for (pc_request_t* r : pending) {
      pc_map_del(client->requests, std::to_string(r->id).c_str());
      pc_request_destroy(r);
    }
    pc_client_destroy(client);
  }

  void useDictionary(const char* dict) {
    client->route_to_code = J(dict);
    client->code_to_route = pc__build_code_to_route(client->route_to_code);
  }
  void addPending(uint32_t id, const char* route) {
    pc_request_t* r = pc_request_new();
    r->id = id;
    r->route = strdup(route);
    pc_map_set(client->requests, std::to_string(id).c_str(), r);
    pending.push_back(r);
  }
  std::string encode(uint32_t id, const char* route, const char* msg) {
    json_t* m = J(msg);
    pc_buf_t b = pc__default_msg_encode_cb(client, id, route, m);
    json_decref(m);
    if (b.len < 0) return "<fail>";
    std::string out(b.base, static_cast<size_t>(b.len));
    pc__default_msg_encode_done_cb(client, b);
    return out;
  }
  // "route|body" of a parsed message, or "<fail>".
  std::string parse(const std::string& bytes, uint32_t* id = nullptr) {
    pc_msg_t* m = pc__default_msg_parse_cb(client, bytes.data(), bytes.size());
    if (!m) return "<fail>";
    if (id) *id = m->id;
    std::string out = std::string(m->route ? m->route : "") + "|" + (m->msg ? dump(m->msg) : "none");
    pc__default_msg_parse_done_cb(client, m);
    return out;
  }

  pc_client_t* client = nullptr;
  std::vector<pc_request_t*> pending;
};

TEST_F(DefaultCodec, RouteTextWithoutDictionaryEntry) {
  useDictionary(R"({"connector.entryHandler.entry": 3})");
  EXPECT_EQ(encode(300, "gate.gateHandler.queryEntry", R"({"uid": 1})"),
            std::string("\x00\xac\x02\x1b", 4) + "gate.gateHandler.queryEntry" + R"({"uid":1})");
}

TEST_F(DefaultCodec, RouteCodeWithDictionaryEntry) {
  useDictionary(R"({"connector.entryHandler.entry": 3})");
  EXPECT_EQ(encode(300, "connector.entryHandler.entry", R"({"uid": 1})"),
            std::string("\x01\xac\x02\x00\x03", 5) + R"({"uid":1})");
  EXPECT_EQ(encode(0, "connector.entryHandler.entry", "{}"), std::string("\x03\x00\x03{}", 5)) << "notify";
}

TEST_F(DefaultCodec, ClientProtosGiveProtobufBody) {
  client->client_protos = J(R"({"a.b": {"id": {"option": "required", "type": "uInt32", "tag": 1},
                                        "__tags": {"1": "id"}, "__messages": {}}})");
  EXPECT_EQ(encode(1, "a.b", R"({"id": 5})"), std::string("\x00\x01\x03" "a.b\x08\x05", 8));
  EXPECT_EQ(encode(1, "a.b", R"({"other": 5})"), "<fail>");
  EXPECT_EQ(encode(1, "c.d", R"({"other": 5})"), std::string("\x00\x01\x03" "c.d{\"other\":5}", 17)) << "JSON for routes without protos";
}

TEST_F(DefaultCodec, ReplyFindsRouteThroughPendingRequest) {
  client->server_protos = J(R"({"a.b": {"code": {"option": "required", "type": "uInt32", "tag": 1},
                                        "__tags": {"1": "code"}, "__messages": {}}})");
  addPending(9, "a.b");
  addPending(10, "c.d");
  uint32_t id = 0;
  EXPECT_EQ(parse(std::string("\x04\x09\x08\xc8\x01", 5), &id), R"(|{"code":200})");
  EXPECT_EQ(id, 9u);
  EXPECT_EQ(parse(std::string("\x04\x0a", 2) + R"({"code":500})", &id), R"(|{"code":500})");
  EXPECT_EQ(id, 10u);
}

TEST_F(DefaultCodec, ReplyWithoutPendingRequestFails) {
  EXPECT_EQ(parse(std::string("\x04\x0b{}", 4)), "<fail>");
}

TEST_F(DefaultCodec, CompressedPushResolvesThroughReverseDictionary) {
  useDictionary(R"({"onChat": 300, "onMail": 2})");
  EXPECT_STREQ(pc__resolve_dictionary(client, 300), "onChat");
  EXPECT_EQ(parse(std::string("\x07\x01\x2c", 3) + R"({"t":1})"), R"(onChat|{"t":1})");
  EXPECT_EQ(parse(std::string("\x07\x01\x2d{}", 5)), "<fail>") << "code 301 is unknown";
}

TEST_F(DefaultCodec, ReverseDictionaryKeepsOnly16BitCodes) {
  json_t* dict = J(R"({"a": 65535, "b": 65536, "c": -1, "d": "7", "e": 0})");
  json_t* reverse = pc__build_code_to_route(dict);
  EXPECT_EQ(dump(reverse), R"({"0":"e","65535":"a"})");
  json_decref(reverse);
  json_decref(dict);
}

TEST_F(DefaultCodec, PushBodies) {
  client->server_protos = J(R"({"onPb": {"n": {"option": "required", "type": "sInt32", "tag": 1},
                                         "__tags": {"1": "n"}, "__messages": {}}})");
  struct Case {
    const char* name;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"protobuf", std::string("\x06\x04onPb\x08\x03", 8), R"(onPb|{"n":-2})"},
      {"bad protobuf", std::string("\x06\x04onPb\x08", 7), "<fail>"},
      {"JSON", std::string("\x06\x04onJs[1]", 9), "onJs|[1]"},
      {"not JSON", std::string("\x06\x04onJs{", 7), "<fail>"},
      {"empty body", std::string("\x06\x04onJs", 6), "onJs|none"},
      {"request from the server", std::string("\x00\x01\x04onJs{}", 9), "<fail>"},
      {"notify from the server", std::string("\x02\x04onJs{}", 8), "<fail>"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.bytes), c.expected) << c.name;
}

struct JsonTextCase {
  const char* name;
  std::string text;
  std::string expected;  // canonical JSON, or "<fail>"
};

class JsonText : public ::testing::TestWithParam<JsonTextCase> {};

TEST_P(JsonText, Decodes) {
  const JsonTextCase& c = GetParam();
  json_t* v = pc__json_decode(c.text.data(), 0, c.text.size());
  EXPECT_EQ(v ? dump(v) : "<fail>", c.expected);
  json_decref(v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonText,
    ::testing::Values(
        JsonTextCase{"object", R"( {"b":[1,2.5,"x"],"a":null} )", R"({"a":null,"b":[1,2.5,"x"]})"},
        JsonTextCase{"top-level scalar", "17", "17"},
        JsonTextCase{"UTF-8 text", "\"\\u00e9\xe4\xbd\xa0\xf0\x9f\x8e\xb4\"", "\"\xc3\xa9\xe4\xbd\xa0\xf0\x9f\x8e\xb4\""},
        JsonTextCase{"last duplicate wins", R"({"a":1,"a":2})", R"({"a":2})"},
        JsonTextCase{"trailing bytes", "{} x", "<fail>"},
        JsonTextCase{"NUL after the value", std::string("{}\0{}", 5), "<fail>"},
        JsonTextCase{"NUL escape in a text", R"(["a\u0000b"])", "<fail>"},
        JsonTextCase{"NUL escape in a key", R"({"a\u0000":1})", "<fail>"},
        JsonTextCase{"invalid UTF-8", "[\"\xc3\x28\"]", "<fail>"},
        // A lone low surrogate would become bytes that are not UTF-8 in the tree.
        JsonTextCase{"lone low surrogate escape", R"(["\ud38c\udfb4"])", "<fail>"},
        JsonTextCase{"integer past 64 bits", "[9223372036854775808]", "<fail>"},
        JsonTextCase{"largest integer", "[9223372036854775807]", "[9223372036854775807]"},
        JsonTextCase{"smallest integer", "[-9223372036854775808]", "[-9223372036854775808]"},
        JsonTextCase{"integer below 64 bits", "[-9223372036854775809]", "<fail>"},
        JsonTextCase{"eighteen and nineteen digits", "[-999999999999999999,999999999999999999,1000000000000000000]",
                     "[-999999999999999999,999999999999999999,1000000000000000000]"},
        JsonTextCase{"negative zero integer", "[-0,0]", "[0,0]"},
        JsonTextCase{"real at the start of the text", "2.5", "2.5"},
        JsonTextCase{"reals in members, arrays and after escaped texts",
                     R"({"a":1.5,"b":[2e3, -0.5],"c":"x\n\u0041","d":2.5E-1,"e":["\"1.5",7.75]})",
                     R"({"a":1.5,"b":[2000.0,-0.5],"c":"x\nA","d":0.25,"e":["\"1.5",7.75]})"},
        JsonTextCase{"reals read to the nearest double", "[0.30000000000000004,1.7976931348623157e308]",
                     "[0.30000000000000004,1.7976931348623157e308]"},
        JsonTextCase{"real past the largest double", "[1.8e308]", "<fail>"},
        JsonTextCase{"integer past 64 unsigned bits", "[18446744073709551616]", "<fail>"},
        JsonTextCase{"real underflowing to zero", "[1e-400]", "<fail>"},
        JsonTextCase{"zero with a huge exponent", "[0e701,-0.0e-999]", "[0.0,-0.0]"},
        // Reals that come out zero are read again from their text: the right one must be found
        // past numbers in keys and texts (with escaped quotes) and earlier zeros.
        JsonTextCase{"underflow after zeros and numbers in texts",
                     R"({"-1e5":"2e-999\"3","a":[0.0,"0",7,{"k":[-0.0,2e-324]}]})", "<fail>"},
        JsonTextCase{"zeros and subnormals after numbers in texts",
                     R"({"-1e5":"2e-999\"3","a":[1,-0.0,0e-999,5e-324,"1e-400"]})",
                     R"({"-1e5":"2e-999\"3","a":[1,-0.0,0.0,4.9406564584124654e-324,"1e-400"]})"},
        // Containers join their parent as they open: a failure deep inside leaves
        // nothing behind, and a later duplicate key replaces a finished one.
        JsonTextCase{"failure inside nested containers", R"({"a":{"b":[1,{"c":[2,18446744073709551616]}]},"d":3})",
                     "<fail>"},
        JsonTextCase{"NUL key inside nested containers", R"([{"a":[{"b\u0000":1}]}])", "<fail>"},
        JsonTextCase{"duplicate key over a container", R"({"a":{"x":[1,{"y":2}]},"a":[3],"b":{}})",
                     R"({"a":[3],"b":{}})"},
        JsonTextCase{"escapes without NUL", R"(["a\tb\u0041"])", R"(["a\tbA"])"},
        JsonTextCase{"cut short", R"({"a":[1,)", "<fail>"},
        JsonTextCase{"UTF-8 lead byte at the end", "\"\xf4", "<fail>"},
        JsonTextCase{"long run of zeros in a fraction", "[0." + std::string(3000, '0') + "1]", "<fail>"},
        JsonTextCase{"zero with a long fraction", "[0." + std::string(3000, '0') + "]", "[0.0]"},
        JsonTextCase{"real", "[-0.25e2]", "[-25.0]"},
        JsonTextCase{"empty", "", "<fail>"},
        JsonTextCase{"nested past the limit", std::string(100000, '['), "<fail>"},
        JsonTextCase{"nested within the limit", std::string(2000, '[') + std::string(2000, ']'),
                     std::string(2000, '[') + std::string(2000, ']')}),
    [](const ::testing::TestParamInfo<JsonTextCase>& info) {
      std::string n;
      for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

// Every real must come out as the nearest double, ties to even, as the
// standard library reads it: halfway cases, long mantissas, subnormals and the
// largest values.
TEST(JsonTextRead, RealsAreTheNearestDouble) {
  const std::string reals[] = {
      "0.1", "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324",
      "2.4703282292062328e-324", "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203126", "9007199254740993.0",
      "123456789012345678901234567890e-10", "1.7976931348623158e308", "-7.2057594037927933e16",
      "0." + std::string(400, '0') + "1e400", "5." + std::string(780, '0') + "1e-1", "8.98846567431158e307"};
  std::string text = "[";
  for (const std::string& r : reals) text += (text.size() > 1 ? "," : "") + r;
  text += "]";
  json_t* v = pc__json_decode(text.data(), 0, text.size());
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(json_array_size(v), std::size(reals));
  for (size_t i = 0; i < std::size(reals); ++i) {
    double expected = 0;
    std::from_chars(reals[i].data(), reals[i].data() + reals[i].size(), expected);
    ASSERT_TRUE(json_is_real(json_array_get(v, i))) << reals[i];
    double got = json_real_value(json_array_get(v, i));
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << reals[i] << ": " << got << " vs " << expected;
  }
  json_decref(v);
}

TEST(JsonTextWrite, CompactInMemberOrderWithEscapes) {
  json_t* v = J(R"({"z":1,"a":[true,false,null],"s":"q\"\\\n\u0001/\u00e9","r":0.1,"n":-7,"big":1e300})");
  ASSERT_NE(v, nullptr);
  pc_buf_t b = pc__json_encode(v);
  ASSERT_GE(b.len, 0);
  EXPECT_EQ(std::string(b.base, static_cast<size_t>(b.len)),
            "{\"z\":1,\"a\":[true,false,null],\"s\":\"q\\\"\\\\\\n\\u0001/\xc3\xa9\",\"r\":0.1,\"n\":-7,\"big\":1e300}");
  pc_jsonp_free(b.base);
  json_decref(v);
}

// The text writer against a streaming JSON library's compact writer, the
// reference for what the server has always been sent: every byte alone in a
// text and in a key, runs of escapes between plain bytes, integers at the
// 64-bit edges and reals whose shortest text takes every form.
std::string referenceText(const json_t* v) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  std::function<bool(const json_t*)> write = [&](const json_t* n) -> bool {
    switch (json_typeof(n)) {
      case JSON_OBJECT: {
        w.StartObject();
        json_t* o = const_cast<json_t*>(n);
        for (void* it = json_object_iter(o); it; it = json_object_iter_next(o, it)) {
          w.Key(json_object_iter_key(it), static_cast<rapidjson::SizeType>(json_object_iter_key_len(it)));
          if (!write(json_object_iter_value(it))) return false;
        }
        return w.EndObject();
      }
      case JSON_ARRAY:
        w.StartArray();
        for (size_t i = 0; i < json_array_size(n); ++i) {
          if (!write(json_array_get(n, i))) return false;
        }
        return w.EndArray();
      case JSON_STRING:
        return w.String(json_string_value(n), static_cast<rapidjson::SizeType>(json_string_length(n)));
      case JSON_INTEGER:
        return w.Int64(json_integer_value(n));
      case JSON_REAL:
        return w.Double(json_real_value(n));
      case JSON_TRUE:
        return w.Bool(true);
      case JSON_FALSE:
        return w.Bool(false);
      case JSON_NULL:
        return w.Null();
    }
    return false;
  };
  return write(v) ? std::string(buffer.GetString(), buffer.GetSize()) : "<fail>";
}

std::string ourText(const json_t* v) {
  const char* text;
  size_t length;
  return pc__json_text(v, &text, &length) ? std::string(text, length) : "<fail>";
}

TEST(JsonTextWrite, MatchesTheReferenceWriter) {
  json_t* tree = json_object();
  json_t* texts = json_array();
  for (int c = 0; c < 256; ++c) {
    const char one[1] = {static_cast<char>(c)};
    json_array_append_new(texts, json_stringn_nocheck(one, 1));
    std::string key = "k" + std::string(1, static_cast<char>(c)) + "k";
    json_object_setn_new_nocheck(tree, key.data(), key.size(), json_integer(c));
  }
  static const char kMixed[] = "ab\"\\\x01" "cd\n\n/\x1f\x7f\xe4\xbd\xa0";
  json_array_append_new(texts, json_stringn_nocheck(kMixed, sizeof kMixed - 1));
  json_array_append_new(texts, json_string(""));
  std::string runs;
  for (int i = 0; i < 3000; ++i) runs += i % 7 ? static_cast<char>('a' + i % 26) : static_cast<char>(i % 40);
  json_array_append_new(texts, json_stringn_nocheck(runs.data(), runs.size()));
  json_object_set_new(tree, "texts", texts);
  json_t* numbers = json_array();
  const json_int_t integers[] = {INT64_MIN, INT64_MIN + 1, -1, 0, 9, 10, INT64_MAX};
  for (json_int_t n : integers) {
    json_array_append_new(numbers, json_integer(n));
  }
  for (double d : {0.0, -0.0, 0.1, 2000.0, -25.0, 1e21, 1e22, 1e-7, 123456789012345.0, 1.5e300,
                   5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 0.30000000000000004}) {
    json_array_append_new(numbers, json_real(d));
  }
  json_object_set_new(tree, "numbers", numbers);
  json_object_set_new(tree, "nested", J(R"({"a":{},"b":[[],{"c":[true,false,null]}],"d":[[[1]]]})"));
  EXPECT_EQ(ourText(tree), referenceText(tree));
  json_decref(tree);
}

TEST(JsonTextWrite, NestingIsBounded) {
  auto nested = [](int depth) {
    json_t* root = json_array();
    json_t* inner = root;
    for (int i = 1; i < depth; ++i) {
      json_t* next = json_array();
      json_array_append_new(inner, next);
      inner = next;
    }
    return root;
  };
  json_t* within = nested(2049);
  json_t* past = nested(2050);
  EXPECT_EQ(ourText(within), std::string(2049, '[') + std::string(2049, ']'));
  EXPECT_EQ(ourText(past), "<fail>");
  json_decref(within);
  json_decref(past);
}

TEST(JsonSharedIntegers, SmallValuesAreOneNodeThatOutlivesEveryTree) {
  const std::string text = "[-129,-128,0,7,32767,32768]";
  json_t* first = pc__json_decode(text.data(), 0, text.size());
  json_t* second = pc__json_decode(text.data(), 0, text.size());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const bool shared[] = {false, true, true, true, true, false};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(json_array_get(first, i) == json_array_get(second, i), shared[i]) << i;
  }
  json_t* seven = json_array_get(second, 3);
  json_incref(seven);
  json_decref(seven);
  json_decref(first);
  EXPECT_EQ(dump(second), text);
  json_t* copy = json_deep_copy(second);
  json_decref(second);
  EXPECT_EQ(dump(copy), text) << "a copy is a tree of its own";
  json_decref(copy);
  EXPECT_EQ(pc__json_integer(7), pc__json_integer(7));
  EXPECT_EQ(json_integer_value(pc__json_integer(-128)), -128);
}

TEST(JsonSharedIntegers, ThreadsMakingTheSameValueGetOneNode) {
  // A value no other test decodes, so its node is made during the race.
  constexpr json_int_t value = 31999;
  std::vector<json_t*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t) threads.emplace_back([&seen, t] { seen[t] = pc__json_integer(value); });
  for (std::thread& t : threads) t.join();
  for (json_t* v : seen) {
    EXPECT_EQ(v, seen[0]);
    EXPECT_EQ(json_integer_value(v), value);
  }
}

}  // namespace
