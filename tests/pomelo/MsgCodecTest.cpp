// Message encoding and decoding.
// Cases: a request with id 300 and a plain route; the same with route code 3;
// a notify has no id; every message type round-trips with plain and
// compressed routes; malformed input (empty, flag >= 8, input ending in the
// id, the route code or the route text) fails; ids longer than 32 bits keep
// their low bits; a route longer than 255 bytes and a code beyond 16 bits are
// refused.
#include <gtest/gtest.h>

#include <string>

#include "pc_msg.h"

namespace {

// Checks the message codec in both directions: exact bytes from the encoder, fields from the
// decoder, and a parameterised suite that feeds the output of one into the other. Encoded buffers
// pass through take, which copies the bytes, frees the buffer and turns a negative length into
// "<fail>", so success and refusal are both compared as plain strings. Decoded messages are read
// field by field and then handed to pc_raw_msg_destroy.
std::string take(pc_buf_t b) {
  std::string s = b.len >= 0 ? std::string(b.base, static_cast<size_t>(b.len)) : std::string("<fail>");
  free(b.base);
  return s;
}

const std::string kRoute = "gate.gateHandler.queryEntry";

TEST(MsgEncode, RequestWithPlainRoute) {
  std::string body = "{\"uid\":1}";
  std::string bytes = take(pc_msg_encode_route(300, PC_MSG_REQUEST, kRoute.c_str(), body.data(), body.size()));
  // After flag 0 comes id 300 in groups of seven bits, lowest first: 300 = 2 * 128 + 44, so 0x2c
  // with the continuation bit gives 0xac, then 0x02. 0x1b is the route's length, 27. The explicit
  // count 4 is needed because the literal begins with a NUL.
  EXPECT_EQ(bytes, std::string("\x00\xac\x02\x1b", 4) + kRoute + body);
}

TEST(MsgEncode, RequestWithRouteCode) {
  std::string body = "{}";
  std::string bytes = take(pc_msg_encode_code(300, PC_MSG_REQUEST, 3, body.data(), body.size()));
  EXPECT_EQ(bytes, std::string("\x01\xac\x02\x00\x03", 5) + body);
}

TEST(MsgEncode, NotifyHasNoId) {
  // The literal is split because a hex escape swallows every hex digit after it, so the route's
  // "a" would become part of "\x03".
  EXPECT_EQ(take(pc_msg_encode_route(0, PC_MSG_NOTIFY, "a.b", "x", 1)), std::string("\x02\x03" "a.bx", 6));
  EXPECT_EQ(take(pc_msg_encode_code(0, PC_MSG_NOTIFY, 258, nullptr, 0)), std::string("\x03\x01\x02", 3));
}

TEST(MsgEncode, RefusesLongRouteAndWideCode) {
  std::string longRoute(256, 'r');
  EXPECT_EQ(take(pc_msg_encode_route(1, PC_MSG_REQUEST, longRoute.c_str(), "", 0)), "<fail>");
  std::string maxRoute(255, 'r');
  EXPECT_NE(take(pc_msg_encode_route(1, PC_MSG_REQUEST, maxRoute.c_str(), "", 0)), "<fail>");
  EXPECT_EQ(take(pc_msg_encode_code(1, PC_MSG_REQUEST, 0x10000, "", 0)), "<fail>");
  // The type sits above the flag's lowest bit, so type 4 would give flag 8 or 9, which the decoder
  // rejects.
  EXPECT_EQ(take(pc_msg_encode_code(1, static_cast<pc_msg_type>(4), 1, "", 0)), "<fail>");
}

struct RoundTrip {
  pc_msg_type type;
  uint32_t id;
  bool compressed;
  const char* route;
  uint16_t code;
  std::string body;
};

class MsgRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MsgRoundTrip, DecodesWhatWasEncoded) {
  const RoundTrip& c = GetParam();
  std::string bytes = take(c.compressed ? pc_msg_encode_code(c.id, c.type, c.code, c.body.data(), c.body.size())
                                        : pc_msg_encode_route(c.id, c.type, c.route, c.body.data(), c.body.size()));
  ASSERT_NE(bytes, "<fail>");
  pc_raw_msg_t* m = pc_msg_decode(bytes.data(), bytes.size());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->type, c.type);
  bool hasId = c.type == PC_MSG_REQUEST || c.type == PC_MSG_RESPONSE;
  EXPECT_EQ(m->id, hasId ? c.id : 0u);
  // A response carries no route on the wire: its body follows the id directly, so there is no
  // route to compare.
  if (c.type != PC_MSG_RESPONSE) {
    EXPECT_EQ(m->compressed, c.compressed ? 1 : 0);
    if (c.compressed) {
      EXPECT_EQ(m->route_code, c.code);
    } else {
      ASSERT_NE(m->route_str, nullptr);
      EXPECT_STREQ(m->route_str, c.route);
    }
  }
  // Building the string from the length keeps a NUL inside the body, as in the last push case.
  EXPECT_EQ(std::string(m->body, m->body_len), c.body);
  pc_raw_msg_destroy(m);
}

// Ids 128 and 16384 are the first to need two and three groups of seven bits; 0xffffffff needs
// five.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, MsgRoundTrip,
    ::testing::Values(RoundTrip{PC_MSG_REQUEST, 1, false, "a.b.c", 0, "{}"},
                      RoundTrip{PC_MSG_REQUEST, 0xffffffffu, true, nullptr, 0xffff, "body"},
                      RoundTrip{PC_MSG_NOTIFY, 0, false, "", 0, ""},
                      RoundTrip{PC_MSG_NOTIFY, 0, true, nullptr, 7, "n"},
                      RoundTrip{PC_MSG_RESPONSE, 128, false, nullptr, 0, "{\"code\":200}"},
                      RoundTrip{PC_MSG_RESPONSE, 16384, false, nullptr, 0, ""},
                      RoundTrip{PC_MSG_PUSH, 0, false, "onChat", 0, "{\"t\":1}"},
                      RoundTrip{PC_MSG_PUSH, 0, true, nullptr, 300, std::string("\0\1", 2)}));

struct Malformed {
  const char* name;
  std::string bytes;
};

TEST(MsgDecode, MalformedInputFails) {
  const Malformed cases[] = {
      {"empty", ""},
      {"flag 8", std::string("\x08", 1)},
      {"flag 0xff", std::string("\xff\x01", 2)},
      {"request without id", std::string("\x00", 1)},
      {"id never ends", std::string("\x00\x80\x80", 3)},
      {"response id never ends", std::string("\x04\xff", 2)},
      {"request without route", std::string("\x00\x01", 2)},
      {"route text cut short", std::string("\x00\x01\x05" "ab", 5)},
      {"push without route length", std::string("\x06", 1)},
      {"compressed push with one code byte", std::string("\x07\x01", 2)},
      {"compressed notify without code", std::string("\x03", 1)},
  };
  for (const Malformed& c : cases) {
    pc_raw_msg_t* m = pc_msg_decode(c.bytes.data(), c.bytes.size());
    // EXPECT, unlike ASSERT, carries on after a failure, so a message decoded by mistake is still
    // released and the later cases run.
    EXPECT_EQ(m, nullptr) << c.name;
    pc_raw_msg_destroy(m);
  }
}

TEST(MsgDecode, IdBeyond32BitsKeepsLowBits) {
  // 0x1_0000_0005 as a varint: the groups above 32 bits are ignored.
  std::string bytes("\x04\x85\x80\x80\x80\x10{}", 8);
  pc_raw_msg_t* m = pc_msg_decode(bytes.data(), bytes.size());
  ASSERT_NE(m, nullptr);
  // The fifth group adds 0x10 << 28 = 2^32, which does not fit the 32-bit id, so the 5 from the
  // first group remains. Its byte must still be consumed, or the body would not start at "{".
  EXPECT_EQ(m->id, 5u);
  EXPECT_EQ(std::string(m->body, m->body_len), "{}");
  pc_raw_msg_destroy(m);
}

TEST(MsgDecode, RouteCodeIsBigEndian) {
  std::string bytes("\x07\x01\x2c", 3);  // push, compressed, code 300
  pc_raw_msg_t* m = pc_msg_decode(bytes.data(), bytes.size());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->route_code, 300);
  EXPECT_EQ(m->body_len, 0u);
  pc_raw_msg_destroy(m);
}

}  // namespace
