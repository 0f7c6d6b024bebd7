// Package encoding and the incremental package parser.
// Cases: header bytes of a 300-byte data package; a body of 2^24 bytes is
// refused; a heartbeat header alone is delivered at once; three packages in
// one read and one package over three reads; every way of cutting a stream in
// two, and byte-by-byte feeding, deliver the same packages; a large announced
// body reserves memory only as bytes arrive; a callback that closes the parser
// stops the rest of the read; a closed parser ignores input; reset drops a
// partial package.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_pkg.h"

namespace {

struct Pkg {
  int type;
  std::string body;
  bool operator==(const Pkg& o) const { return type == o.type && body == o.body; }
};

std::ostream& operator<<(std::ostream& os, const Pkg& p) { return os << "{" << p.type << ", " << p.body.size() << "B}"; }

class PkgParser : public ::testing::Test {
 protected:
  static void collect(pc_pkg_type type, const char* body, size_t len, void* attach) {
    auto* self = static_cast<PkgParser*>(attach);
    self->got.push_back({type, std::string(body ? body : "", len)});
    if (self->closeAfter > 0 && self->got.size() == self->closeAfter) pc_pkg_parser_close(self->parser);
  }
  void SetUp() override { parser = pc_pkg_parser_new(collect, this); }
  void TearDown() override { pc_pkg_parser_destroy(parser); }

  static std::string pkg(int type, const std::string& body) {
    pc_buf_t b = pc_pkg_encode(static_cast<pc_pkg_type>(type), body.data(), body.size());
    std::string s(b.base, static_cast<size_t>(b.len));
    free(b.base);
    return s;
  }
  int feed(const std::string& bytes) { return pc_pkg_parser_feed(parser, bytes.data(), bytes.size()); }

  pc_pkg_parser_t* parser = nullptr;
  std::vector<Pkg> got;
  size_t closeAfter = 0;
};

TEST(PkgEncode, HeaderIsTypeAndBigEndianLength) {
  std::string body(300, 'x');
  pc_buf_t b = pc_pkg_encode(PC_PKG_DATA, body.data(), body.size());
  ASSERT_EQ(b.len, 304);
  const unsigned char* h = reinterpret_cast<unsigned char*>(b.base);
  EXPECT_EQ(h[0], 4);
  EXPECT_EQ(h[1], 0);
  EXPECT_EQ(h[2], 1);
  EXPECT_EQ(h[3], 44);
  EXPECT_EQ(std::string(b.base + 4, 300), body);
  free(b.base);

  pc_buf_t empty = pc_pkg_encode(PC_PKG_HEARTBEAT, nullptr, 0);
  ASSERT_EQ(empty.len, 4);
  EXPECT_EQ(std::string(empty.base, 4), std::string("\x03\x00\x00\x00", 4));
  free(empty.base);
}

TEST(PkgEncode, RefusesBodyOf2To24Bytes) {
  std::string big(PC_PKG_BODY_LIMIT, 'a');
  pc_buf_t b = pc_pkg_encode(PC_PKG_DATA, big.data(), big.size());
  EXPECT_EQ(b.base, nullptr);
  EXPECT_EQ(b.len, -1);
  pc_buf_t ok = pc_pkg_encode(PC_PKG_DATA, big.data(), big.size() - 1);
  EXPECT_EQ(ok.len, static_cast<ssize_t>(PC_PKG_BODY_LIMIT - 1 + 4));
  free(ok.base);
}

TEST_F(PkgParser, HeartbeatHeaderAloneIsDeliveredAtOnce) {
  ASSERT_EQ(feed(std::string("\x03\x00\x00\x00", 4)), 0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Pkg{3, ""}));
}

TEST_F(PkgParser, ThreePackagesInOneRead) {
  ASSERT_EQ(feed(pkg(4, "one") + pkg(3, "") + pkg(5, "three")), 0);
  EXPECT_EQ(got, (std::vector<Pkg>{{4, "one"}, {3, ""}, {5, "three"}}));
}

TEST_F(PkgParser, OnePackageOverThreeReads) {
  std::string p = pkg(4, std::string(100, 'b'));
  ASSERT_EQ(feed(p.substr(0, 2)), 0);
  ASSERT_EQ(feed(p.substr(2, 50)), 0);
  EXPECT_TRUE(got.empty());
  ASSERT_EQ(feed(p.substr(52)), 0);
  EXPECT_EQ(got, (std::vector<Pkg>{{4, std::string(100, 'b')}}));
}

TEST_F(PkgParser, EveryCutAndByteByByteDeliverTheSame) {
  std::string stream = pkg(1, "{\"code\":200}") + pkg(3, "") + pkg(4, std::string(70, 'z')) + pkg(5, "k");
  std::vector<Pkg> expected = {{1, "{\"code\":200}"}, {3, ""}, {4, std::string(70, 'z')}, {5, "k"}};
  for (size_t cut = 0; cut <= stream.size(); ++cut) {
    got.clear();
    pc_pkg_parser_reset(parser);
    ASSERT_EQ(feed(stream.substr(0, cut)), 0);
    ASSERT_EQ(feed(stream.substr(cut)), 0);
    ASSERT_EQ(got, expected) << "cut at " << cut;
  }
  got.clear();
  for (char c : stream) ASSERT_EQ(feed(std::string(1, c)), 0);
  EXPECT_EQ(got, expected);
}

TEST_F(PkgParser, AnnouncedBodyReservesOnlyWhatArrives) {
  // A header claiming 16 MiB - 1 and a few bytes must not cost 16 MiB.
  ASSERT_EQ(feed(std::string("\x04\xff\xff\xff", 4)), 0);
  EXPECT_EQ(parser->pkg_capacity, 0u);
  ASSERT_EQ(feed(std::string(10, 'q')), 0);
  EXPECT_LE(parser->pkg_capacity, 64u * 1024);
  // Growing to the full body still delivers it whole.
  std::string rest((PC_PKG_BODY_LIMIT - 1) - 10, 'q');
  ASSERT_EQ(feed(rest), 0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body.size(), PC_PKG_BODY_LIMIT - 1);
  EXPECT_EQ(got[0].body.find_first_not_of('q'), std::string::npos);
}

TEST_F(PkgParser, CloseInCallbackStopsTheRestOfTheRead) {
  closeAfter = 1;
  ASSERT_EQ(feed(pkg(4, "a") + pkg(4, "b") + pkg(4, "c")), 0);
  EXPECT_EQ(got, (std::vector<Pkg>{{4, "a"}}));
  EXPECT_EQ(parser->state, PC_PKG_CLOSED);
  ASSERT_EQ(feed(pkg(4, "d")), 0);
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(PkgParser, ResetDropsPartialPackage) {
  ASSERT_EQ(feed(pkg(4, "partial").substr(0, 6)), 0);
  pc_pkg_parser_reset(parser);
  ASSERT_EQ(feed(pkg(4, "whole")), 0);
  EXPECT_EQ(got, (std::vector<Pkg>{{4, "whole"}}));
}

TEST_F(PkgParser, InvalidStateFails) {
  parser->state = 9;
  EXPECT_EQ(feed("x"), -1);
}

}  // namespace
