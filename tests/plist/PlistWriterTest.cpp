// Plist writing:
// - a tree of every writable kind reads back equal (texts with markup, CR,
//   blanks and CJK; integer keys written as text)
// - values a plist cannot carry make the write fail and leave the old file
// - the nesting bound matches the reader's
// - the file is replaced atomically (no temporary left beside it)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/FileUtils.h"
#include "engine/Integer.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"
#include "support/TestDirs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Equality as the reader sees it: numbers come back as their text.
bool sameAsRead(const Ref* written, const Ref* read, std::string& why) {
  // Numbers come back as String objects, so the text, integer and real branches all compare with
  // this one. It is null when the value read is missing or of another kind, and those branches
  // then fail.
  auto* r = dynamic_cast<const String*>(read);
  if (auto* s = dynamic_cast<const String*>(written)) {
    if (r && r->getString() == s->getString()) return true;
    why = "text " + s->getString();
    return false;
  }
  if (auto* i = dynamic_cast<const Integer*>(written)) {
    if (r && r->int64Value() == i->getValue()) return true;
    why = "integer " + std::to_string(i->getValue());
    return false;
  }
  if (auto* d = dynamic_cast<const Double*>(written)) {
    // An exact comparison on purpose: the written digits must be enough to give the very same
    // double back.
    if (r && r->doubleValue() == d->getValue()) return true;
    why = "real";
    return false;
  }
  if (auto* b = dynamic_cast<const Bool*>(written)) {
    // Booleans are the one scalar kind here that returns as its own type.
    auto* rb = dynamic_cast<const Bool*>(read);
    if (rb && rb->getValue() == b->getValue()) return true;
    why = "bool";
    return false;
  }
  if (auto* a = dynamic_cast<const Array*>(written)) {
    auto* ra = dynamic_cast<const Array*>(read);
    if (!ra || ra->count() != a->count()) {
      why = "array size";
      return false;
    }
    for (size_t i = 0; i < a->count(); ++i) {
      // Stops at the first difference and leaves the reason set by the inner call.
      if (!sameAsRead(a->objectAtIndex(i), ra->objectAtIndex(i), why)) return false;
    }
    return true;
  }
  if (auto* d = dynamic_cast<const Dictionary*>(written)) {
    auto* rd = dynamic_cast<const Dictionary*>(read);
    // With equal counts, finding every written key below also rules out extra ones.
    if (!rd || rd->count() != d->count()) {
      why = "dict size";
      return false;
    }
    for (const DictElement& e : d->elements()) {
      // Keys are text after reading, so the integer key 1001 is looked up as "1001".
      std::string key = d->keyType() == Dictionary::KeyType::Int ? std::to_string(e.intKey) : e.strKey;
      if (!sameAsRead(e.object, rd->objectForKey(key), why)) {
        // Each dictionary on the way out puts its key in front, giving a path such as "list: 1001:
        // text first". Arrays add no index.
        why = key + ": " + why;
        return false;
      }
    }
    return true;
  }
  why = "unknown kind";
  return false;
}

// Binary mode keeps line ends as they are in the file, which the comparisons of old and new
// content rely on.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A Ref of none of the plist kinds, used as a value that has to be refused.
struct Opaque : Ref {};

struct PlistWriterTest : ::testing::Test {
  std::string path = zr::test::workDir() + "/out.plist";
  // The trees are made with create and never released by the tests; no main loop runs here to
  // drain the pool.
  void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

TEST_F(PlistWriterTest, RoundTripOfEveryKind) {
  Dictionary* root = Dictionary::create();
  root->setObject(String::create("a < b && c > d"), "markup");
  // An XML parser reads a raw CR LF as LF, so this text survives only if the CR is written as a
  // character reference.
  root->setObject(String::create("line1\r\nline2\n\ttabbed  "), "line ends");
  root->setObject(String::create("   "), "blanks");
  root->setObject(String::create("体力已经恢复满了"), "cjk");
  root->setObject(String::create(""), "empty");
  root->setObject(String::create("x"), "key <&> with markup");
  // This is -(2^53 + 1), which no double can hold; a detour through double on either side would
  // give a neighbouring number.
  root->setObject(Integer::create(-9007199254740993LL), "big");
  root->setObject(Double::create(0.1), "tenth");
  root->setObject(Double::create(-1e300), "huge");
  root->setObject(Bool::create(true), "yes");
  root->setObject(Bool::create(false), "no");
  Array* list = Array::create();
  list->addObject(Integer::create(7));
  list->addObject(Array::create());
  list->addObject(Dictionary::create());
  Dictionary* byId = Dictionary::create();
  // The intptr_t type selects the overload for integer keys; a dictionary reports one key type for
  // all its entries, so this one gets no text keys.
  byId->setObject(String::create("first"), intptr_t{1001});
  byId->setObject(String::create("second"), intptr_t{-5});
  list->addObject(byId);
  root->setObject(list, "list");

  ASSERT_TRUE(PlistWriter::writeToFile(root, path));
  std::string text = slurp(path);
  Ref* back = PlistReader::newObjectFromBuffer(text.data(), text.size());
  ASSERT_NE(back, nullptr) << text;
  std::string why;
  EXPECT_TRUE(sameAsRead(root, back, why)) << why << "\n" << text;
  back->release();
}

TEST_F(PlistWriterTest, UnwritableValuesFailAndKeepTheOldFile) {
  Dictionary* good = Dictionary::create();
  good->setObject(String::create("kept"), "v");
  ASSERT_TRUE(PlistWriter::writeToFile(good, path));
  // The reference copy for all cases below: each failed write must leave exactly these bytes.
  const std::string before = slurp(path);

  // The literals need care: "b" is added separately because "\x01b" would be read as a single
  // escape, and the text with a NUL needs its length given, as it would otherwise end after the
  // "a".
  struct Case {
    const char* what;
    Ref* value;
  } cases[] = {
      {"control character", String::create(std::string("a\x01") + "b")},
      {"NUL", String::create(std::string("a\0b", 3))},
      {"invalid UTF-8", String::create("\xc3(")},
      {"cut UTF-8", String::create("\xe4\xb8")},
      {"surrogate", String::create("\xed\xa0\x80")},
      {"not a plist kind", (new Opaque)->autorelease()},
      {"infinite real", Double::create(std::numeric_limits<double>::infinity())},
  };
  for (const Case& c : cases) {
    Dictionary* bad = Dictionary::create();
    // An acceptable entry goes in ahead of the bad one, so the failure can come when part of the
    // output already exists.
    bad->setObject(String::create("fine"), "first");
    bad->setObject(c.value, "v");
    std::string xml = "untouched";
    EXPECT_FALSE(PlistWriter::toXml(bad, xml)) << c.what;
    // On failure the output string keeps its old content, so a caller never sees half a document.
    EXPECT_EQ(xml, "untouched") << c.what;
    EXPECT_FALSE(PlistWriter::writeToFile(bad, path)) << c.what;
    EXPECT_EQ(slurp(path), before) << c.what;
  }
  std::string xml;
  EXPECT_FALSE(PlistWriter::toXml(nullptr, xml));
}

TEST_F(PlistWriterTest, NestingBoundMatchesReader) {
  auto nest = [](int depth) {
    // Depth 1 is a single empty array and each round wraps one more around it, so nest(3) holds
    // three arrays.
    Ref* inner = Array::create();
    for (int i = 1; i < depth; ++i) {
      Array* outer = Array::create();
      outer->addObject(inner);
      inner = outer;
    }
    return inner;
  };
  std::string xml;
  // The deepest tree the writer accepts must also be readable; with a higher bound than the
  // reader's it could store files that cannot be loaded again.
  ASSERT_TRUE(PlistWriter::toXml(nest(PlistWriter::kMaxDepth), xml));
  Ref* back = PlistReader::newObjectFromBuffer(xml.data(), xml.size());
  EXPECT_NE(back, nullptr);
  if (back) back->release();
  EXPECT_FALSE(PlistWriter::toXml(nest(PlistWriter::kMaxDepth + 1), xml));
}

TEST_F(PlistWriterTest, ReplacesTheFileWithoutLeavingTemporaries) {
  Dictionary* d = Dictionary::create();
  d->setObject(String::create("one"), "v");
  ASSERT_TRUE(PlistWriter::writeToFile(d, path));
  d->setObject(String::create("two"), "v");
  // The second write meets an existing file, the case in which replacing matters.
  ASSERT_TRUE(PlistWriter::writeToFile(d, path));
  Dictionary* back = PlistReader::dictionaryFromFile(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->valueForKey("v")->getString(), "two");
  int entries = 0;
  // Counts everything in the work folder, so it relies on the folder holding nothing but this
  // test's output; a leftover temporary would make it 2.
  for (const auto& e : fs::directory_iterator(zr::test::workDir())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  // A folder that does not exist is a failure, not a crash.
  EXPECT_FALSE(PlistWriter::writeToFile(d, zr::test::workDir() + "/missing/dir/out.plist"));
}
