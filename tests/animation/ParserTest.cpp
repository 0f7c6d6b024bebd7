// Both character parsers: every sample character reads in both encodings
// and the two describe the same character; the binary layout (magic case,
// key sizes by version, float and byte curves, backslash plist names, a
// later animation of the same name winning); the XML colour text; and a
// table of broken files of both kinds (truncated at every length, strings
// past their buffer, unknown modes and types, elements out of order, short
// colours, huge times) that give no character and never read outside the data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRCharactorBinParser.h"
#include "animation/ZRCharactorXmlParser.h"
#include "animation/ZRInterpHolder.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLayer.h"
#include "animation/ZRSplineInterp.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

using namespace zr::animation;
using engine::Array;
using engine::FileUtils;
using engine::String;

namespace {

// Each stem names a pair of files in the animation folder, one .chr and one .xml.
const char* kSamples[] = {"ui_loading", "ui_main", "ui_click", "dt_story", "uidl", "ui_orangecard", "ui_orangecard_l",
                          "city", "scene", "nqt", "killstart", "ui_fight", "fight_effects", "battle_effects"};

// Byte writer for hand-made binary files.
struct Bytes {
  std::vector<unsigned char> b;
  // Keeps only the low byte of the value and returns the writer, so fields can be chained in file
  // order.
  Bytes& u8(unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  // Low byte first: 300 (0x012C) is written as 2C 01.
  Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& f32(float f) {
    // The bits are copied out and shifted from the lowest byte up, so the output is little-endian
    // whatever the byte order of the host.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) u8((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& str(const std::string& s) {
    // One length byte goes before the text, with no terminator, so a string may have at most 255
    // bytes.
    u8(static_cast<unsigned>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& raw(const char* s) {
    // Writes no length and stops at the first zero byte, which suits the magic letters but not
    // data holding zeros.
    b.insert(b.end(), s, s + std::strlen(s));
    return *this;
  }
};

// An image key with every field and an interpolation mode.
void imageKey(Bytes& o, bool narrow, int time, const std::string& content, const std::string& event, int mode) {
  o.u8(1).str(content);
  narrow ? o.u8(time) : o.u16(time);
  // The nine floats are 1 to 9, so a field read from the wrong place shows a wrong number: centre
  // x is 1, scale y is 4, rotation is 7 and translation y is 9.
  for (int i = 0; i < 9; ++i) o.f32(static_cast<float>(i + 1));
  // The colour bytes are red, green, blue, alpha, here 255, 0, 64, 128. The mode byte comes last,
  // and the caller must append the curves it calls for.
  o.u8(255).u8(0).u8(64).u8(128).str(event).u8(mode);
}

// A file of one animation "a" with one layer "l" of the given key bytes.
Bytes file(int version, const std::vector<unsigned char>& keys, unsigned keyCount, const char* magic = "CHR") {
  // Versions 2 and 3 store times and lengths in one byte, the others used here in two. Name
  // lengths stay one byte and the key count two bytes in both layouts.
  bool narrow = version == 2 || version == 3;
  Bytes o;
  o.raw(magic).u8(version).u8(1).str("dir\\sub\\sheet.plist").u16(1).str("a");
  narrow ? o.u8(10) : o.u16(10);
  // The key count is written as given and not checked against the key bytes, so the caller must
  // keep the two in step.
  o.u8(1).str("l").u16(keyCount);
  o.b.insert(o.b.end(), keys.begin(), keys.end());
  return o;
}

ZRCharactor* parseBin(const std::vector<unsigned char>& data) {
  // The result is null when the data is refused; otherwise the caller owns it and must release it.
  // The parser is a temporary, so the character outlives it.
  return ZRCharactorBinParser().parseData(data.data(), data.size());
}

ZRCharactor* parseXml(const std::string& text) { return ZRCharactorXmlParser().parseData(text.data(), text.size()); }

// Returns a pointer borrowed from the character. Nothing is checked on the way down, so the
// animation must exist and have a layer with at least one key.
ZRKeyframe* firstKey(ZRCharactor* c, const char* anim = "a") {
  auto* a = static_cast<ZRAnimation*>(c->getAnimas()->objectForKey(std::string(anim)));
  auto* l = static_cast<ZRLayer*>(a->getLayers()->objectAtIndex(0));
  return static_cast<ZRKeyframe*>(l->getKeys()->objectAtIndex(0));
}

// The tolerance is absolute up to a size of 1 and relative above it: 0.0001 for a value of 0.5,
// but 0.1 for 1000. It is scaled by the first argument only.
bool near(float a, float b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a)); }

// The marker keeps a missing string apart from an empty one, so one reader giving null and the
// other giving an empty string counts as a difference.
std::string text(const String* s) { return s ? s->getString() : std::string("<null>"); }

// The two readings of one sample describe the same character; curves agree
// on their factors (the XML holds their text, the binary their bytes).
void expectSame(ZRCharactor* bin, ZRCharactor* xml, const std::string& stem) {
  // Counts are asserted before the loops because both sides are indexed by the count of one. A
  // failed ASSERT leaves only this helper, so the caller goes on and still releases both
  // characters.
  ASSERT_EQ(bin->getPLists()->count(), xml->getPLists()->count()) << stem;
  ASSERT_EQ(bin->getAnimas()->count(), xml->getAnimas()->count()) << stem;
  // Only the binary side is walked. As the counts are equal and names are unique keys, finding
  // each name in the XML side proves that both hold the same set.
  for (const engine::DictElement& e : bin->getAnimas()->elements()) {
    auto* a = static_cast<ZRAnimation*>(e.object);
    auto* b = static_cast<ZRAnimation*>(xml->getAnimas()->objectForKey(e.strKey));
    ASSERT_NE(b, nullptr) << stem << " " << e.strKey;
    EXPECT_EQ(a->getLength(), b->getLength());
    ASSERT_EQ(a->getLayers()->count(), b->getLayers()->count()) << e.strKey;
    for (size_t l = 0; l < a->getLayers()->count(); ++l) {
      auto* la = static_cast<ZRLayer*>(a->getLayers()->objectAtIndex(l));
      auto* lb = static_cast<ZRLayer*>(b->getLayers()->objectAtIndex(l));
      EXPECT_EQ(la->getName(), lb->getName());
      ASSERT_EQ(la->getKeys()->count(), lb->getKeys()->count());
      for (size_t k = 0; k < la->getKeys()->count(); ++k) {
        auto* ka = static_cast<ZRKeyframe*>(la->getKeys()->objectAtIndex(k));
        auto* kb = static_cast<ZRKeyframe*>(lb->getKeys()->objectAtIndex(k));
        std::string where = stem + "/" + e.strKey + "/" + la->getName() + "#" + std::to_string(k);
        EXPECT_EQ(ka->getTime(), kb->getTime()) << where;
        // The index must be the key's place within its own layer, starting again from 0 for each
        // layer.
        EXPECT_EQ(ka->getArrayIndex(), k) << where;
        EXPECT_EQ(ka->getContentType(), kb->getContentType()) << where;
        EXPECT_EQ(text(ka->getContent()), text(kb->getContent())) << where;
        EXPECT_EQ(text(ka->getEvent()), text(kb->getEvent())) << where;
        EXPECT_TRUE(near(ka->getTrans().x, kb->getTrans().x) && near(ka->getRot(), kb->getRot())) << where;
        EXPECT_TRUE(near(ka->getColor().a, kb->getColor().a) && near(ka->getColor().r, kb->getColor().r)) << where;
        // Both keys must have curves or both lack them; otherwise the pointers could not be
        // followed together below.
        ASSERT_EQ(ka->getInterps() == nullptr, kb->getInterps() == nullptr) << where;
        if (ka->getInterps() && ka->getInterps()->getScaleInterp()) {
          // The factors are sampled at 0, 3 and 7 of a span of 10. A control value stored as a
          // byte moves in steps of 1/255, about 0.004, so the two curves can be close but not
          // equal.
          for (float f : {0.f, 3.f, 7.f}) {
            EXPECT_NEAR(ka->getInterps()->getScaleInterp()->getFactorWithStart(0, 10, f),
                        kb->getInterps()->getScaleInterp()->getFactorWithStart(0, 10, f), 2e-3)
                << where;
          }
        }
      }
    }
  }
}

using CharacterFiles = zr::test::AnimationTest;

TEST_F(CharacterFiles, EverySampleReadsTheSameInBothEncodings) {
  for (const char* stem : kSamples) {
    std::string base = std::string("animation/") + stem;
    ZRCharactor* bin = ZRCharactorBinParser().parse(base + ".chr");
    ZRCharactor* xml = ZRCharactorXmlParser().parse(base + ".xml");
    // Asserting here ends the test before a null character is used by the checks below.
    ASSERT_NE(bin, nullptr) << stem;
    ASSERT_NE(xml, nullptr) << stem;
    EXPECT_GT(bin->getAnimas()->count(), 0u) << stem;
    // Stored as "sheets\<stem>.plist": the binary reader keeps the last part.
    EXPECT_EQ(text(static_cast<String*>(bin->getPLists()->objectAtIndex(0))), std::string(stem) + ".plist");
    expectSame(bin, xml, stem);
    bin->release();
    xml->release();
  }
}

TEST_F(CharacterFiles, StoryCarriesItsWordEventsAndFiguresTheirReplaceLayer) {
  ZRCharactor* story = ZRCharactorBinParser().parse("animation/dt_story.chr");
  ASSERT_NE(story, nullptr);
  // The key is "dt_stroy", spelled differently from the file's stem. It must match the name stored
  // in the data, so correcting the spelling here would make the lookup fail.
  auto* anim = static_cast<ZRAnimation*>(story->getAnimas()->objectForKey(std::string("dt_stroy")));
  ASSERT_NE(anim, nullptr);
  std::vector<std::string> events;
  for (engine::Ref* k : *anim->getLayerByName("words")->getKeys()) {
    // Keys without an event give null and are skipped, so the list holds just the named events, in
    // key order.
    if (auto* e = static_cast<ZRKeyframe*>(k)->getEvent()) events.push_back(e->getString());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"word1", "word2", "word3", "word4", "word5"}));
  story->release();

  ZRCharactor* fig = ZRCharactorXmlParser().parse("animation/fight_effects.xml");
  ASSERT_NE(fig, nullptr);
  for (const char* name : {"card_idle", "card_idle_m", "card_dead", "card_move", "card_attacked_m"}) {
    auto* a = static_cast<ZRAnimation*>(fig->getAnimas()->objectForKey(std::string(name)));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_NE(a->getLayerByName("replace"), nullptr) << name;
  }
  fig->release();
}

TEST(BinaryLayout, MagicIsCaseBlindAndOtherLettersFail) {
  Bytes key;
  // The smallest key there is in this version: type 0 and a one-byte time, with no content,
  // transform or mode.
  key.u8(0).u8(3);
  ZRCharactor* lower = parseBin(file(3, key.b, 1, "chr").b);
  ASSERT_NE(lower, nullptr);
  lower->release();
  EXPECT_EQ(parseBin(file(3, key.b, 1, "CHX").b), nullptr);
}

struct SizeCase {
  int version;
  int type;
  size_t expected;  // bytes of the key before its curves
};

class KeySizes : public ::testing::TestWithParam<SizeCase> {};

// A key followed by one more null key: the parse only succeeds when the
// first key took exactly the expected bytes.
TEST_P(KeySizes, KeyRecordTakesItsBytes) {
  const SizeCase& c = GetParam();
  // Must agree with the same choice in the file writer, or the header and the keys would use
  // different widths.
  bool narrow = c.version == 2 || c.version == 3;
  Bytes k;
  if (c.type == 0) {
    k.u8(0);
    narrow ? k.u8(4) : k.u16(4);
  } else {
    // For version 2 this branch writes 1 type byte, 1 + 3 for the content, 1 for the time, 36 for
    // nine floats, 4 for the colour, 1 + 2 for the event and 1 for the mode: 50, which is 45 + 3 +
    // 2.
    k.u8(c.type).str("abc");
    narrow ? k.u8(4) : k.u16(4);
    // Type 2 carries one more byte between the time and the floats, hence 46 instead of 45 in
    // version 3.
    if (c.type == 2) k.u8(1);
    for (int i = 0; i < 9; ++i) k.f32(1);
    // Mode 0 has no curves after it, so the next key begins right behind this byte.
    k.u8(1).u8(2).u8(3).u8(4).str("ev").u8(0);
  }
  // Checks the bytes built by the test itself, so a later failure points at the reader and not at
  // a badly made key.
  EXPECT_EQ(k.b.size(), c.expected);
  Bytes tail;
  tail.u8(0);
  narrow ? tail.u8(5) : tail.u16(5);
  std::vector<unsigned char> keys = k.b;
  keys.insert(keys.end(), tail.b.begin(), tail.b.end());
  ZRCharactor* ch = parseBin(file(c.version, keys, 2).b);
  ASSERT_NE(ch, nullptr);
  auto* l = static_cast<ZRLayer*>(
      static_cast<ZRAnimation*>(ch->getAnimas()->objectForKey(std::string("a")))->getLayers()->objectAtIndex(0));
  // The second key's time is right only if the reader stopped exactly at the end of the first key;
  // one byte too many or too few would shift it.
  EXPECT_EQ(static_cast<ZRKeyframe*>(l->getKeys()->objectAtIndex(1))->getTime(), 5);
  ch->release();
}

// n = 3 content bytes, e = 2 event bytes.
INSTANTIATE_TEST_SUITE_P(Versions, KeySizes,
                         ::testing::Values(SizeCase{2, 0, 2}, SizeCase{3, 0, 2}, SizeCase{4, 0, 3},
                                           SizeCase{2, 1, 45 + 3 + 2}, SizeCase{3, 1, 45 + 3 + 2},
                                           SizeCase{4, 1, 46 + 3 + 2}, SizeCase{3, 2, 46 + 3 + 2},
                                           SizeCase{7, 2, 47 + 3 + 2}));

TEST(BinaryLayout, KeyFieldsCurvesAndPlistNames) {
  // Version 2: float curves, each its own; version 3: byte curves, shared.
  for (int version : {2, 3}) {
    Bytes k;
    // Mode 3 is followed by six curves of four control values each, written by the loop below.
    imageKey(k, true, 0, "img.png", "boom", 3);
    for (int i = 0; i < 6; ++i) {
      if (version == 2) {
        k.f32(0.42f).f32(0).f32(0.58f).f32(1);
      } else {
        // The bytes stand for the same curve in 255ths: 107 / 255 is about 0.42, 148 / 255 about
        // 0.58, and 255 gives 1.
        k.u8(107).u8(0).u8(148).u8(255);
      }
    }
    ZRCharactor* c = parseBin(file(version, k.b, 1).b);
    ASSERT_NE(c, nullptr) << version;
    EXPECT_EQ(text(static_cast<String*>(c->getPLists()->objectAtIndex(0))), "sheet.plist");
    ZRKeyframe* key = firstKey(c);
    EXPECT_EQ(text(key->getContent()), "img.png");
    EXPECT_EQ(text(key->getEvent()), "boom");
    EXPECT_FLOAT_EQ(key->getCenter().x, 1);
    EXPECT_FLOAT_EQ(key->getScale().y, 4);
    EXPECT_FLOAT_EQ(key->getRot(), 7);
    EXPECT_FLOAT_EQ(key->getTrans().y, 9);
    EXPECT_NEAR(key->getColor().r, 1, 1e-6);
    EXPECT_NEAR(key->getColor().b, 64 / 255.0, 1e-6);
    EXPECT_NEAR(key->getColor().a, 128 / 255.0, 1e-6);
    ZRInterpHolder* h = key->getInterps();
    ASSERT_NE(h, nullptr);
    // All six curves have equal values, so their factors could not tell sharing from copies;
    // comparing the pointers does. Code that changes one curve of a version 3 key would change the
    // others too.
    EXPECT_EQ(h->getCenterInterp() == h->getColorInterp(), version == 3) << version;
    // The control points (0.42, 0) and (0.58, 1) mirror each other around the middle, so half the
    // time gives half the way, also after rounding to bytes.
    EXPECT_NEAR(h->getRotInterp()->getFactorWithStart(0, 10, 5), 0.5, 0.01);
    c->release();
  }
}

TEST(BinaryLayout, LaterAnimationOfTheSameNameWins) {
  Bytes o;
  // Version 3, no plists, and two animations. Each one below is a name, a one-byte length and a
  // count of zero layers.
  o.raw("CHR").u8(3).u8(0).u16(2);
  o.str("a").u8(10).u8(0);
  o.str("a").u8(20).u8(0);
  ZRCharactor* c = parseBin(o.b);
  ASSERT_NE(c, nullptr);
  // Both names fall on one dictionary key, so two animations in the file leave one entry, with the
  // length 20 of the second.
  EXPECT_EQ(c->getAnimas()->count(), 1u);
  EXPECT_EQ(static_cast<ZRAnimation*>(c->getAnimas()->objectForKey(std::string("a")))->getLength(), 20);
  c->release();
}

TEST(XmlLayout, ColourTextIsAlphaRedGreenBlue) {
  // The colour #80FF0040 splits into alpha 0x80 = 128, red 0xFF, green 0 and blue 0x40 = 64,
  // whereas the binary format puts alpha last.
  ZRCharactor* c = parseXml(
      "<Charactor><Animation name=\"a\" length=\"5\"><Node name=\"l\"><Key type=\"ImageKey\">"
      "<Time>2</Time><Image>x.png</Image><Color>#80FF0040</Color><Center>1.5,-2</Center>"
      "<TimeInher>false</TimeInher><Event>go</Event><Interps><Interp type=\"spline\" "
      "ctrlpts=\"{0.42,0} {0.58,1}\" target=\"Rot\"/><Interp type=\"linear\" target=\"Color\"/>"
      "<Interp type=\"bounce\" target=\"Scale\"/></Interps></Key></Node></Animation></Charactor>");
  ASSERT_NE(c, nullptr);
  ZRKeyframe* k = firstKey(c);
  EXPECT_EQ(k->getTime(), 2);
  EXPECT_NEAR(k->getColor().r, 1, 1e-6);
  EXPECT_NEAR(k->getColor().g, 0, 1e-6);
  EXPECT_NEAR(k->getColor().b, 64 / 255.0, 1e-6);
  EXPECT_NEAR(k->getColor().a, 128 / 255.0, 1e-6);
  EXPECT_FLOAT_EQ(k->getCenter().y, -2);
  EXPECT_EQ(text(k->getEvent()), "go");
  ASSERT_NE(k->getInterps(), nullptr);
  EXPECT_NE(k->getInterps()->getRotInterp(), nullptr);
  EXPECT_NE(k->getInterps()->getColorInterp(), nullptr);
  // An unknown curve type only leaves its target without a curve; the rest of the file still
  // loads. An unknown key type, by contrast, refuses the whole file.
  EXPECT_EQ(k->getInterps()->getScaleInterp(), nullptr);
  c->release();
}

// ---- broken files ----

struct BrokenXml {
  // Also used as the name of the generated test, so it must be unique in its table and made of
  // letters, digits or underscores.
  const char* name;
  const char* xml;
};

class BrokenXmlFiles : public ::testing::TestWithParam<BrokenXml> {};

TEST_P(BrokenXmlFiles, GiveNoCharacter) { EXPECT_EQ(parseXml(GetParam().xml), nullptr) << GetParam().name; }

// Adjacent literals are joined by the compiler, so the body must itself be a string literal. The
// wrapping is valid, which leaves the body as the sole reason for a refusal.
#define KEY_IN(body) \
  "<Charactor><Animation name=\"a\" length=\"5\"><Node name=\"l\">" body "</Node></Animation></Charactor>"

// The rows with a Root element need it because XML allows one top element only. Apart from the
// last two rows, the text is well-formed XML, so it is refused for its element order or values and
// not by the XML reader.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenXmlFiles,
    ::testing::Values(
        BrokenXml{"NoCharactor", "<Animation name=\"a\" length=\"1\"/>"},
        BrokenXml{"NodeBeforeAnimation", "<Charactor><Node name=\"l\"/></Charactor>"},
        BrokenXml{"KeyBeforeNode", "<Charactor><Animation name=\"a\" length=\"1\"><Key type=\"NullKey\"/>"
                                   "</Animation></Charactor>"},
        BrokenXml{"TimeOutsideKey", KEY_IN("<Time>3</Time>")},
        BrokenXml{"InterpOutsideInterps", KEY_IN("<Key type=\"ImageKey\"><Interp type=\"linear\" "
                                                 "target=\"Rot\"/></Key>")},
        BrokenXml{"InterpsOutsideKey", KEY_IN("<Interps/>")},
        BrokenXml{"UnknownKeyType", KEY_IN("<Key type=\"SoundKey\"/>")},
        BrokenXml{"ShortColour", KEY_IN("<Key type=\"ImageKey\"><Color>#FF</Color></Key>")},
        BrokenXml{"NotHexColour", KEY_IN("<Key type=\"ImageKey\"><Color>#GG00FF00</Color></Key>")},
        BrokenXml{"TwoCharactors", "<Root><Charactor/><Charactor/></Root>"},
        BrokenXml{"PlistBeforeCharactor", "<Root><plist file=\"a\"/><Charactor/></Root>"},
        BrokenXml{"Unclosed", "<Charactor><Animation name=\"a\" length=\"1\">"},
        BrokenXml{"NotXml", "CHR\x03"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlLayout, HugeTimesAndLengthsAreClamped) {
  ZRCharactor* c = parseXml("<Charactor><Animation name=\"a\" length=\"99999999999\"><Node name=\"l\">"
                            "<Key type=\"NullKey\"><Time>0</Time></Key>"
                            "<Key type=\"NullKey\"><Time>2000000000000</Time></Key></Node></Animation></Charactor>");
  ASSERT_NE(c, nullptr);
  auto* a = static_cast<ZRAnimation*>(c->getAnimas()->objectForKey(std::string("a")));
  // Both the length and the later key time exceed 32 bits, and both end at 65535, the largest
  // value of the binary format's two-byte fields.
  EXPECT_EQ(a->getLength(), 65535);
  auto* l = static_cast<ZRLayer*>(a->getLayers()->objectAtIndex(0));
  EXPECT_EQ(static_cast<ZRKeyframe*>(l->getKeys()->objectAtIndex(1))->getTime(), 65535);
  // Even a clamped time leaves a wide gap between the keys, 0 to 65535, so building is run here to
  // show that the index stays within its limit.
  l->build();
  EXPECT_LE(l->getIndexer()->count(), static_cast<size_t>(ZRLayer::kMaxIndexedFrames));
  c->release();
}

struct BrokenBin {
  const char* name;
  std::vector<unsigned char> data;
};

class BrokenBinaryFiles : public ::testing::TestWithParam<BrokenBin> {};

TEST_P(BrokenBinaryFiles, GiveNoCharacter) { EXPECT_EQ(parseBin(GetParam().data), nullptr) << GetParam().name; }

// Builds a complete version 3 file with one key in which just the mode or the type is out of
// range, so nothing else can cause the refusal.
std::vector<unsigned char> keyWith(int mode, int type = 1) {
  Bytes k;
  imageKey(k, true, 0, "x", "", mode);
  // The type is the first byte of the key and is overwritten after writing; the bytes behind it
  // keep the image key's layout.
  k.b[0] = static_cast<unsigned char>(type);
  return file(3, k.b, 1).b;
}

// All 200 announced bytes are present and the animation count follows, so the data does not run
// out. The refusal comes from the length of the name itself.
std::vector<unsigned char> longString() {
  Bytes o;
  o.raw("CHR").u8(3).u8(1).u8(200);
  o.b.insert(o.b.end(), 200, 'x');
  o.u16(0);
  return o.b;
}

// The two count rows announce more than follows: five animations with no bytes behind them, and
// nine plists where only one name is given.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenBinaryFiles,
    ::testing::Values(BrokenBin{"Empty", {}}, BrokenBin{"MagicOnly", {'C', 'H', 'R'}},
                      BrokenBin{"InterpolationMode4", keyWith(4)}, BrokenBin{"ContentType3", keyWith(0, 3)},
                      BrokenBin{"StringPastItsBuffer", longString()},
                      BrokenBin{"MoreAnimationsThanData", Bytes().raw("CHR").u8(3).u8(0).u16(5).b},
                      BrokenBin{"MorePlistsThanData", Bytes().raw("CHR").u8(3).u8(9).str("a").b}),
    [](const auto& info) { return std::string(info.param.name); });

// Every proper prefix of real sample files fails cleanly (the fuzz target
// covers the rest of the byte space).
TEST_F(CharacterFiles, EveryTruncationOfASampleFails) {
  for (const char* stem : {"ui_click", "killstart", "ui_loading"}) {
    FileUtils::Bytes whole;
    ASSERT_TRUE(FileUtils::getInstance()->getFileData(std::string("animation/") + stem + ".chr", whole));
    // The bound leaves out the full length, since the uncut file is valid and would parse.
    for (size_t n = 0; n < whole.size(); ++n) {
      // Each prefix is copied into a vector of its own, so a read past the cut leaves the buffer
      // instead of quietly finding the rest of the file.
      std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<long>(n));
      ASSERT_EQ(parseBin(part), nullptr) << stem << " cut at " << n;
    }
    std::string xml = FileUtils::getInstance()->getStringFromFile(std::string("animation/") + stem + ".xml");
    // The closing tag "</Charactor>" has 12 characters, so keeping 12 back means that each prefix
    // ends before it is complete. Steps of 7 sample the cuts to limit the number of parses.
    for (size_t n = 0; n + 12 < xml.size(); n += 7) EXPECT_EQ(parseXml(xml.substr(0, n)), nullptr) << stem << " " << n;
  }
}

TEST_F(CharacterFiles, UnreadableFilesGiveNoCharacter) {
  EXPECT_EQ(ZRCharactorBinParser().parse("animation/no_such.chr"), nullptr);
  EXPECT_EQ(ZRCharactorXmlParser().parse("animation/no_such.xml"), nullptr);
  // This file exists but holds no bytes, a different path from the two missing files above.
  writeFile("empty.chr", "");
  EXPECT_EQ(ZRCharactorBinParser().parse("empty.chr"), nullptr);
}

}  // namespace
