// Byte-exact cross-checks against the npm codecs the server runs
// (pomelo-protocol, pomelo-protobuf), both ways, through tests/peers/codec-check.js.
// Cases: packages of every type; requests, notifies, responses and pushes with
// plain and compressed routes and ids of one to five varint bytes; protobuf
// bodies of every field type, nested and repeated. Our bytes must equal
// theirs, they must decode ours to the input, and we must decode theirs to
// the input. Where our rules differ on purpose (an empty repeated field keeps
// its key and a count of 0; npm leaves it out) only the decoded values are
// compared.
#include <gtest/gtest.h>

#include <string>

#include "PbTestUtil.h"
#include "pc_msg.h"
#include "pc_pkg.h"
#include "pc_protobuf.h"
#include "support/NodePeer.h"
#include "pc_json.h"

using pbtest::dump;
using pbtest::hex;
using pbtest::J;
using pbtest::unhex;

namespace {

// The definitions are chosen to reach each lookup and key size. "Item" is found in the
// "__messages" of "all", while "Player" has its own top-level "message Player" entry and refers to
// itself through "friends". "__tags" maps a tag read from the wire back to its field name, so it
// has to agree with the "tag" values. Tag 300 gives a key too large for one varint byte: 300 << 3
// is 2400, written e0 12.
const char* kProtos = R"({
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
    "levels": {"option": "repeated", "type": "int32", "tag": 11},
    "big": {"option": "optional", "type": "uInt32", "tag": 300},
    "__tags": {"1": "id", "2": "delta", "3": "weight", "4": "ratio", "5": "name", "6": "tags",
               "7": "items", "8": "best", "9": "owner", "10": "scores", "11": "levels", "300": "big"},
    "__messages": {
      "Item": {
        "id": {"option": "required", "type": "uInt32", "tag": 1},
        "label": {"option": "optional", "type": "string", "tag": 2},
        "marks": {"option": "repeated", "type": "float", "tag": 3},
        "__tags": {"1": "id", "2": "label", "3": "marks"}, "__messages": {}
      }
    }
  },
  "message Player": {
    "nick": {"option": "required", "type": "string", "tag": 1},
    "friends": {"option": "repeated", "type": "Player", "tag": 2},
    "__tags": {"1": "nick", "2": "friends"}, "__messages": {}
  }
})";

// The two expected texts are separate because each side may lose something different: an empty
// list can vanish when one encoder writes it and survive when the other does.
struct PbCase {
  const char* msg;
  bool exact;              // false where our rules differ from npm's on purpose
  const char* fromOurs;    // what decoding our bytes gives; nullptr: msg
  const char* fromTheirs;  // what decoding npm's bytes gives; nullptr: msg
};

// The values sit on encoding edges: 128 and 16384 are the first to need two and three varint
// bytes, and 4294967295 needs five. A sInt32 of -300 is zigzagged to 599 before its varint is
// written. The float values, such as 2.25 and -1.25, are exact in 32 bits, so they come back with
// the same text. Empty "items" and "tags" leave no bytes on either side, so that case stays exact
// although both decoders return only the id.
const PbCase kPbCases[] = {
    {R"({"id":1,"delta":-300,"weight":2.25,"ratio":0.125,"name":"Aster \u00e9\u4e2d","tags":["a","","b"],)"
     R"("items":[{"id":1,"label":"sword","marks":[0.5,-1.25]},{"id":2}],"best":{"id":7},)"
     R"("owner":{"nick":"zed","friends":[{"nick":"amy"},{"nick":"bo","friends":[{"nick":"cy"}]}]},)"
     R"("scores":[1.5,-2.5],"levels":[-1,0,1,-2147483648,2147483647],"big":4294967295})",
     true, nullptr, nullptr},
    {R"({"id":0})", true, nullptr, nullptr},
    {R"({"id":16384,"big":128})", true, nullptr, nullptr},
    {R"({"id":1,"scores":[],"levels":[]})", false, nullptr, R"({"id":1})"},
    {R"({"id":1,"items":[],"tags":[]})", true, R"({"id":1})", R"({"id":1})"},
};

// Type is 0 for a request, 1 for a notify, 2 for a response and 3 for a push. A response also has
// a null route, but it carries no route at all, so its code is unused.
struct MsgCase {
  uint32_t id;
  int type;
  const char* route;  // nullptr: compressed
  int code;
  std::string body;
};

// Ids 1, 128, 2097152 and 0x7fffffff take one, two, four and five varint bytes, and 65535 is the
// largest code that fits the two route bytes. For the second case the message is 01 ac 02 00 03
// followed by the body: flag, id 300, code 3.
const MsgCase kMsgCases[] = {
    {1, 0, "connector.entryHandler.entry", 0, R"({"token":"t"})"},
    {300, 0, nullptr, 3, "{}"},
    {0x7fffffff, 0, "a", 0, ""},
    {0, 1, "chat.chatHandler.send", 0, R"({"m":"hi"})"},
    {0, 1, nullptr, 65535, "{}"},
    {128, 2, nullptr, 0, R"({"code":200})"},
    {2097152, 2, nullptr, 0, ""},
    {0, 3, "onChat", 0, std::string("\x00\xff", 2)},
    {0, 3, nullptr, 300, R"({"n":1})"},
    {0, 3, "", 0, "{}"},
};

class CodecCrossCheck : public ::testing::Test {
 protected:
  // Takes over the caller's reference to the cases, so they must not be used afterwards. The
  // returned array is borrowed from the fixture's reply and lasts until the next call or TearDown.
  json_t* runNode(json_t* cases) {
    json_t* input = json_pack("{so}", "cases", cases);
    char* text = json_dumps(input, JSON_COMPACT);
    json_decref(input);
    std::string out;
    int rc = zr::test::runNodeScript("codec-check.js", {}, text, &out);
    pc_jsonp_free(text);
    EXPECT_EQ(rc, 0) << out;
    // Releasing the previous reply first lets a test call this more than once; on the first call
    // it is null, which json_decref accepts.
    json_decref(reply);
    reply = J(out);
    return json_object_get(reply, "results");
  }
  void TearDown() override { json_decref(reply); }

  json_t* reply = nullptr;  // owns the results runNode hands out
};

TEST_F(CodecCrossCheck, PackagesMatchNpm) {
  // The 300-byte body makes the length spill into a second byte, and the last body holds a NUL and
  // non-text bytes, hence its explicit size.
  const std::string bodies[] = {"", "ab", std::string(300, 'p'), std::string("\x00\x01\xfe", 3)};
  json_t* cases = json_array();
  std::vector<std::pair<int, std::string>> inputs;
  for (int type = 1; type <= 5; ++type) {
    for (const std::string& body : bodies) {
      pc_buf_t b = pc_pkg_encode(static_cast<pc_pkg_type>(type), body.data(), body.size());
      std::string ours(b.base, static_cast<size_t>(b.len));
      free(b.base);
      // Bytes travel as hex because the cases are sent as JSON text, which cannot carry arbitrary
      // bytes in a string.
      json_array_append_new(cases, json_pack("{sssissss}", "kind", "pkg", "type", type, "body", hex(body).c_str(),
                                             "ours", hex(ours).c_str()));
      inputs.push_back({type, ours});
    }
  }
  json_t* results = runNode(cases);
  ASSERT_EQ(json_array_size(results), inputs.size());
  // Results are matched to inputs by position alone, so the script has to answer in the order the
  // cases were appended.
  for (size_t i = 0; i < inputs.size(); ++i) {
    json_t* r = json_array_get(results, i);
    EXPECT_EQ(json_string_value(json_object_get(r, "node")), hex(inputs[i].second)) << "case " << i;
    json_t* d = json_object_get(r, "decoded");
    EXPECT_EQ(json_integer_value(json_object_get(d, "type")), inputs[i].first);
    // The first four bytes are the header, one for the type and three for the length, so what
    // follows is the body.
    EXPECT_EQ(json_string_value(json_object_get(d, "body")), hex(inputs[i].second.substr(4)));
  }
}

TEST_F(CodecCrossCheck, MessagesMatchNpm) {
  json_t* cases = json_array();
  std::vector<std::string> ours;
  for (const MsgCase& c : kMsgCases) {
    pc_msg_type type = static_cast<pc_msg_type>(c.type);
    // A null route means a code only for types that carry a route. A response goes through the
    // route encoder with its null route.
    bool compressed = !c.route && c.type != 2;
    pc_buf_t b = compressed ? pc_msg_encode_code(c.id, type, c.code, c.body.data(), c.body.size())
                            : pc_msg_encode_route(c.id, type, c.route, c.body.data(), c.body.size());
    ASSERT_GE(b.len, 0);
    ours.emplace_back(b.base, static_cast<size_t>(b.len));
    free(b.base);
    // The JSON type tells the script which form to encode: a number for a code, a string for a
    // route, null for a response. The pack format's "o" then takes over this reference.
    json_t* route = compressed ? json_integer(c.code) : c.route ? json_string(c.route) : json_null();
    json_array_append_new(cases, json_pack("{sssIsisossss}", "kind", "msg", "id", static_cast<json_int_t>(c.id), "type",
                                           c.type, "route", route, "body", hex(c.body).c_str(), "ours",
                                           hex(ours.back()).c_str()));
  }
  json_t* results = runNode(cases);
  ASSERT_EQ(json_array_size(results), std::size(kMsgCases));
  for (size_t i = 0; i < std::size(kMsgCases); ++i) {
    const MsgCase& c = kMsgCases[i];
    SCOPED_TRACE("message case " + std::to_string(i));
    json_t* r = json_array_get(results, i);
    EXPECT_EQ(json_string_value(json_object_get(r, "node")), hex(ours[i]));
    json_t* d = json_object_get(r, "decoded");
    bool hasId = c.type == 0 || c.type == 2;
    // Notifies and pushes have no id on the wire. Zero is also what json_integer_value gives for
    // an absent or null id, so either form from npm passes.
    EXPECT_EQ(json_integer_value(json_object_get(d, "id")), hasId ? static_cast<json_int_t>(c.id) : 0);
    EXPECT_EQ(json_integer_value(json_object_get(d, "type")), c.type);
    EXPECT_EQ(json_string_value(json_object_get(d, "body")), hex(c.body));
    json_t* route = json_object_get(d, "route");
    // Responses are checked first because they too have a null c.route. In the last branch a JSON
    // null would read as 0 and match their code of 0 without proving anything.
    if (c.type == 2) {
      EXPECT_TRUE(json_is_null(route));
    } else if (c.route) {
      EXPECT_STREQ(json_string_value(route), c.route);
    } else {
      EXPECT_EQ(json_integer_value(route), c.code);
    }
    // And theirs through our decoder.
    std::string theirs = unhex(json_string_value(json_object_get(r, "node")));
    pc_raw_msg_t* m = pc_msg_decode(theirs.data(), theirs.size());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->id, hasId ? c.id : 0u);
    // The length is given explicitly since one body starts with a NUL byte, where a plain C string
    // would end.
    EXPECT_EQ(std::string(m->body, m->body_len), c.body);
    pc_raw_msg_destroy(m);
  }
}

TEST_F(CodecCrossCheck, ProtobufBodiesMatchNpm) {
  json_t* protos = J(kProtos);
  ASSERT_NE(protos, nullptr);
  // Borrowed from protos, which therefore has to stay alive until the last decode below.
  const json_t* def = json_object_get(protos, "all");
  json_t* cases = json_array();
  std::vector<std::string> ours;
  for (const PbCase& c : kPbCases) {
    json_t* msg = J(c.msg);
    ASSERT_NE(msg, nullptr) << c.msg;
    pc_buf_t b = pc__pb_encode(msg, protos, def);
    ASSERT_GE(b.len, 0) << c.msg;
    ours.emplace_back(b.base, static_cast<size_t>(b.len));
    free(b.base);
    // "O" adds a reference to protos, which every case shares and this test still needs, while "o"
    // hands msg over, so msg is not released here.
    json_array_append_new(cases, json_pack("{sssOsssoss}", "kind", "pb", "protos", protos, "route", "all", "msg", msg,
                                           "ours", hex(ours.back()).c_str()));
  }
  json_t* results = runNode(cases);
  ASSERT_EQ(json_array_size(results), std::size(kPbCases));
  for (size_t i = 0; i < std::size(kPbCases); ++i) {
    const PbCase& c = kPbCases[i];
    SCOPED_TRACE(c.msg);
    json_t* r = json_array_get(results, i);
    json_t* msg = J(c.msg);
    const char* node = json_string_value(json_object_get(r, "node"));
    ASSERT_NE(node, nullptr) << "npm could not encode";
    if (c.exact) {
      EXPECT_EQ(node, hex(ours[i]));
    }
    json_t* fromOurs = J(c.fromOurs ? c.fromOurs : c.msg);
    json_t* fromTheirs = J(c.fromTheirs ? c.fromTheirs : c.msg);
    // Comparing dumped text ignores member order, which may differ between a decoded tree and the
    // one parsed from the case.
    EXPECT_EQ(dump(json_object_get(r, "decoded")), dump(fromOurs)) << "npm decoding our bytes";
    std::string theirs = unhex(node);
    // Decoding starts from npm's bytes, not ours, so a mistake made alike in our encoder and
    // decoder cannot cancel itself out.
    json_t* back = pc__pb_decode(theirs.data(), 0, theirs.size(), protos, def);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dump(back), dump(fromTheirs)) << "our decoding of npm's bytes";
    json_decref(fromOurs);
    json_decref(fromTheirs);
    json_decref(back);
    json_decref(msg);
  }
  json_decref(protos);
}

}  // namespace
