// JsonUtil: JSON trees to engine containers and back.
// Cases: JsonToEngine.Converts (table: numbers as text, 64-bit integers, reals
// with six decimals, booleans, nulls dropped from arrays and objects, nesting),
// JsonToEngine.RejectsNonJsonText, JsonToEngine.DeepNestingDoesNotOverflow,
// EngineToJson.Converts (table: int keys, 64-bit Integer, Double, Bool,
// unsupported values left out), EngineToJson.NothingGivesEmptyText,
// RoundTrip.IntegerTextSurvivesBothWays.
#include <gtest/gtest.h>

#include <string>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/Integer.h"
#include "engine/String.h"
#include "network/JsonUtil.h"

using engine::Ref;

namespace {

// A compact description of an engine tree: S"text", B1/B0, [..], {k:..}.
std::string describe(const Ref* object) {
  // A null pointer gets a word of its own, which keeps JSON null ("none") apart from an empty
  // array ("[]") or dictionary ("{}").
  if (!object) return "none";
  if (auto* s = dynamic_cast<const engine::String*>(object)) return "S\"" + s->getString() + "\"";
  if (auto* b = dynamic_cast<const engine::Bool*>(object)) return b->getValue() ? "B1" : "B0";
  if (auto* i = dynamic_cast<const engine::Integer*>(object)) return "I" + std::to_string(i->getValue());
  if (auto* a = dynamic_cast<const engine::Array*>(object)) {
    std::string out = "[";
    for (size_t n = 0; n < a->count(); ++n) out += (n ? "," : "") + describe(a->objectAtIndex(n));
    return out + "]";
  }
  if (auto* d = dynamic_cast<const engine::Dictionary*>(object)) {
    std::string out = "{";
    bool first = true;
    // Entries are written in the order elements() gives them, so the expected texts also fix the
    // order: {code:..,list:..,ok:..} for the nested case.
    for (const auto& e : d->elements()) {
      out += (first ? "" : ",") + e.strKey + ":" + describe(e.object);
      first = false;
    }
    return out + "}";
  }
  // Reached by any type not tested above, Double among them. A real number converted to a Double
  // would therefore read "?" and fail the case that expects S"0.500000".
  return "?";
}

class JsonUtilTest : public ::testing::Test {
 protected:
  // No main loop runs in these tests, so the objects they leave to the autorelease pool are let go
  // here, after each test.
  void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

// JSON text and the describe() form of the tree it should become.
struct JsonCase {
  const char* json;
  const char* expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one JsonUtilTest already has.
class JsonToEngine : public JsonUtilTest, public ::testing::WithParamInterface<JsonCase> {};

TEST_P(JsonToEngine, Converts) {
  Ref* object = JsonUtil::getCCObjectFromString(GetParam().json);
  EXPECT_EQ(describe(object), GetParam().expected) << GetParam().json;
}

// The large integers catch lossy conversions. 9007199254740993 is 2^53 + 1, which a double would
// round to ...992; 4294967297 is 2^32 + 1, which 32 bits would cut to 1; -9223372036854775808 is
// the lowest 64-bit value. In [1, null, 3] the null leaves no gap, so the 3 moves from index 2 to
// index 1.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonToEngine,
    ::testing::Values(JsonCase{"7", "S\"7\""}, JsonCase{"-12", "S\"-12\""},
                      JsonCase{"0.5", "S\"0.500000\""}, JsonCase{"2.5", "S\"2.500000\""},
                      JsonCase{"9007199254740993", "S\"9007199254740993\""},
                      JsonCase{"-9223372036854775808", "S\"-9223372036854775808\""},
                      JsonCase{"true", "B1"}, JsonCase{"false", "B0"}, JsonCase{"null", "none"},
                      JsonCase{"[1, null, 3]", "[S\"1\",S\"3\"]"},
                      JsonCase{"{\"a\": null, \"b\": \"x\"}", "{b:S\"x\"}"},
                      JsonCase{"{\"code\": 0, \"list\": [{\"uid\": 4294967297}], \"ok\": true}",
                               "{code:S\"0\",list:[{uid:S\"4294967297\"}],ok:B1}"},
                      JsonCase{"{}", "{}"}, JsonCase{"[]", "[]"}));

TEST_F(JsonUtilTest, RejectsNonJsonText) {
  // Each text breaks in its own way: nothing at all, an unclosed object, a missing value, a cut
  // array, half a literal, and a whole object with text after it. The result is null, as it is for
  // the valid text "null", so a caller cannot tell the two apart by the result alone.
  for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x"}) {
    EXPECT_EQ(JsonUtil::getCCObjectFromString(text), nullptr) << text;
  }
  EXPECT_EQ(JsonUtil::getCCObjectFromString(nullptr), nullptr);
  EXPECT_EQ(JsonUtil::getCCObjectFromJson(nullptr), nullptr);
}

TEST_F(JsonUtilTest, DeepNestingDoesNotOverflow) {
  // jansson caps parsing depth, so the deep tree is built by hand.
  json_t* root = json_array();
  json_t* cursor = root;
  for (int i = 0; i < 5000; ++i) {
    json_t* inner = json_array();
    // The append takes over the new reference, so cursor is only borrowed and root owns the whole
    // chain; the one json_decref below releases every level.
    json_array_append_new(cursor, inner);
    cursor = inner;
  }
  Ref* object = JsonUtil::getCCObjectFromJson(root);
  ASSERT_NE(object, nullptr);
  // Only the outermost container is looked at, so the test does not fix how many of the inner
  // levels are converted. describe() is not used here, because it would itself recurse once for
  // each level.
  EXPECT_NE(dynamic_cast<engine::Array*>(object), nullptr);
  json_decref(root);
}

struct EngineCase {
  const char* name;
  // A function, not a ready object, so that the tree is made inside the test that uses it. Objects
  // made along with the table would sit in the pool that TearDown clears after each test.
  Ref* (*build)();
  const char* expected;
};

class EngineToJson : public JsonUtilTest, public ::testing::WithParamInterface<EngineCase> {};

// A Ref that is none of the container or value types, for the cases that need an object the
// conversion does not know.
class Opaque : public Ref {};

TEST_P(EngineToJson, Converts) {
  EXPECT_EQ(JsonUtil::getStringFromCCObject(GetParam().build()), GetParam().expected);
}

// 5000000000 needs more than 32 bits; cut to 32 it would come out as 705032704. The String "42"
// keeps its quotes, so a value that must go out as a JSON number has to be an Integer, however
// numeric its text looks.
INSTANTIATE_TEST_SUITE_P(
    Values, EngineToJson,
    ::testing::Values(
        EngineCase{"IntKeys",
                   [] {
                     auto* d = engine::Dictionary::create();
                     d->setObject(engine::String::create("a"), 1);
                     d->setObject(engine::String::create("b"), 2);
                     return static_cast<Ref*>(d);
                   },
                   "{\"1\":\"a\",\"2\":\"b\"}"},
        EngineCase{"Integer64", [] { return static_cast<Ref*>(engine::Integer::create(5000000000LL)); },
                   "5000000000"},
        EngineCase{"Double", [] { return static_cast<Ref*>(engine::Double::create(2.5)); }, "2.5"},
        EngineCase{"Bool", [] { return static_cast<Ref*>(engine::Bool::create(false)); }, "false"},
        EngineCase{"TextStaysText", [] { return static_cast<Ref*>(engine::String::create("42")); },
                   "\"42\""},
        EngineCase{"UnsupportedLeftOut",
                   [] {
                     auto* d = engine::Dictionary::create();
                     auto* opaque = new Opaque;
                     // Hands the reference that came with new to the pool; the dictionary and the
                     // array below can then share the object without the builder having to release
                     // it.
                     opaque->autorelease();
                     d->setObject(opaque, "skip");
                     auto* a = engine::Array::create();
                     a->addObject(engine::Integer::create(1));
                     // Sits between two supported items to show that it vanishes without a null in
                     // its place: three items go in and [1,3] comes out.
                     a->addObject(opaque);
                     a->addObject(engine::Integer::create(3));
                     d->setObject(a, "list");
                     return static_cast<Ref*>(d);
                   },
                   "{\"list\":[1,3]}"},
        EngineCase{"NestedOrderKept",
                   [] {
                     auto* inner = engine::Dictionary::create();
                     // The key z is set before a, so an output sorted by key would not match.
                     inner->setObject(engine::String::create("1"), "z");
                     inner->setObject(engine::String::create("2"), "a");
                     auto* d = engine::Dictionary::create();
                     d->setObject(inner, "group");
                     d->setObject(engine::Bool::create(true), "useCoin");
                     return static_cast<Ref*>(d);
                   },
                   "{\"group\":{\"z\":\"1\",\"a\":\"2\"},\"useCoin\":true}"}),
    [](const ::testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });

TEST_F(JsonUtilTest, NothingGivesEmptyText) {
  EXPECT_EQ(JsonUtil::getStringFromCCObject(nullptr), "");
  // Not autoreleased, unlike the one in the table, so the release() at the end is what gives it
  // up.
  auto* opaque = new Opaque;
  EXPECT_EQ(JsonUtil::getStringFromCCObject(opaque), "");
  EXPECT_EQ(JsonUtil::getJsonFromCCObject(opaque), nullptr);
  opaque->release();
}

TEST_F(JsonUtilTest, IntegerTextSurvivesBothWays) {
  // A server id past 32 bits read as text, sent back as an Integer, read again.
  Ref* first = JsonUtil::getCCObjectFromString("{\"uid\": 123456789012345}");
  auto* dict = dynamic_cast<engine::Dictionary*>(first);
  ASSERT_NE(dict, nullptr);
  // The parsed uid is a String, so the number is read from its text, and by the 64-bit reader
  // because 123456789012345 does not fit in 32 bits.
  long long uid = dict->valueForKey("uid")->int64Value();
  EXPECT_EQ(uid, 123456789012345LL);
  auto* out = engine::Dictionary::create();
  // Wrapped in an Integer again to be written without quotes; the String from the first parse
  // would come out as "123456789012345" in quotes.
  out->setObject(engine::Integer::create(uid), "uid");
  std::string text = JsonUtil::getStringFromCCObject(out);
  EXPECT_EQ(text, "{\"uid\":123456789012345}");
  EXPECT_EQ(describe(JsonUtil::getCCObjectFromString(text.c_str())), "{uid:S\"123456789012345\"}");
}

}  // namespace
