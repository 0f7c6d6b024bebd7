// Plist reading:
// - each value kind becomes its engine object (numbers and dates keep their text)
// - documents that are not a plist, or are malformed in any way, give null
// - dictionary and array roots are told apart by the typed readers
// - the nesting bound, and entity declarations refused
// - several threads parsing at once (no shared parser state)
// - the quick scan of plain documents reads as the XML parser does
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Dictionary.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"

using namespace engine;

namespace {

// Hands plist texts in memory to PlistReader and checks the tree, or the null, that comes back.
// Most documents are built by wrap, which puts a body between the usual header and a closing plist
// tag, and results are released by the test, because the readers used here give the caller a
// reference. Two parameterised suites run over tables: one of documents that must be refused, and
// one that reads each text both by the normal entry and by the XML parser alone and compares the
// trees written back as XML. The remaining tests cover values, typed roots, nesting and threads.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The size is passed along, so the reader gets the exact bytes, whatever they contain.
Ref* parse(const std::string& text) { return PlistReader::newObjectFromBuffer(text.data(), text.size()); }

std::string wrap(const std::string& body) { return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>"; }

// Owns one parse result for the length of a test.
struct Parsed {
  explicit Parsed(const std::string& text) : root(parse(text)) {}
  ~Parsed() {
    // The root is null for a refused document, which a test may hold here as well.
    if (root) root->release();
  }
  // Gives null both for a refused document and for a root of another kind, so tests check it
  // before use.
  Dictionary* dict() const { return dynamic_cast<Dictionary*>(root); }
  Ref* root;
};

const std::string& textOf(Ref* value) {
  // Static because a reference to it is returned. The marker differs from an empty string, so a
  // missing value cannot pass for an empty text.
  static const std::string none = "<not a text>";
  auto* s = dynamic_cast<String*>(value);
  return s ? s->getString() : none;
}

}  // namespace

TEST(PlistReader, ReadsEveryValueKind) {
  Parsed p(wrap(
      "<dict>"
      "<key>name</key><string> 火焰 &amp; ice </string>"
      "<key>empty</key><string/>"
      "<key>count</key><integer> -42 </integer>"
      "<key>rate</key><real>0.125</real>"
      "<key>on</key><true/>"
      "<key>off</key><false/>"
      "<key>when</key><date>2014-05-06T12:34:56Z</date>"
      "<key>blob</key><data>\n  aGVs\n  bG8=\n</data>"
      "<key>list</key><array><integer>1</integer><dict/><array/></array>"
      "</dict>"));
  Dictionary* d = p.dict();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(textOf(d->objectForKey("name")), " 火焰 & ice ");  // string text is kept exactly
  // An empty element still gives a text object, not a missing value.
  EXPECT_EQ(textOf(d->objectForKey("empty")), "");
  // Blanks around a number are dropped, unlike those in a string: " -42 " is held as the text
  // "-42".
  EXPECT_EQ(textOf(d->objectForKey("count")), "-42");
  EXPECT_EQ(textOf(d->objectForKey("rate")), "0.125");
  EXPECT_EQ(textOf(d->objectForKey("when")), "2014-05-06T12:34:56Z");
  // Data is not decoded: the base64 text is kept, with the line breaks and indents between its
  // pieces removed.
  EXPECT_EQ(textOf(d->objectForKey("blob")), "aGVsbG8=");
  auto* on = dynamic_cast<Bool*>(d->objectForKey("on"));
  auto* off = dynamic_cast<Bool*>(d->objectForKey("off"));
  ASSERT_TRUE(on && off);
  EXPECT_TRUE(on->getValue());
  EXPECT_FALSE(off->getValue());
  auto* list = dynamic_cast<Array*>(d->objectForKey("list"));
  ASSERT_NE(list, nullptr);
  // Stops the test here on a wrong count, as the lines below index up to 2.
  ASSERT_EQ(list->count(), 3u);
  EXPECT_EQ(textOf(list->objectAtIndex(0)), "1");
  EXPECT_NE(dynamic_cast<Dictionary*>(list->objectAtIndex(1)), nullptr);
  EXPECT_NE(dynamic_cast<Array*>(list->objectAtIndex(2)), nullptr);
  // Insertion order is the file's order.
  EXPECT_EQ(d->elements().front().strKey, "name");
  EXPECT_EQ(d->elements().back().strKey, "list");
}

TEST(PlistReader, BareRootWithoutPlistElement) {
  Parsed p("<dict><key>a</key><string>b</string></dict>");
  ASSERT_NE(p.dict(), nullptr);
  EXPECT_EQ(textOf(p.dict()->objectForKey("a")), "b");
}

TEST(PlistReader, LaterDuplicateKeyWins) {
  Parsed p(wrap("<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>"));
  ASSERT_NE(p.dict(), nullptr);
  // The second value replaces the first under the key instead of adding an entry.
  EXPECT_EQ(p.dict()->count(), 1u);
  EXPECT_EQ(textOf(p.dict()->objectForKey("a")), "2");
}

struct MalformedCase {
  const char* what;
  std::string text;
};

class PlistReaderMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PlistReaderMalformed, GivesNull) {
  const std::string& text = GetParam().text;
  Ref* root = PlistReader::newObjectFromBuffer(text.data(), text.size());
  EXPECT_EQ(root, nullptr) << GetParam().what;
  // Only reached with a root when the expectation has failed; it keeps such a case from leaking
  // the tree.
  if (root) root->release();
}

// Each document must be refused as a whole, with no partial tree for the part that was fine. The
// two entity cases declare entities inside their own DOCTYPE, whereas the one in kHeader only
// names the DTD and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistReaderMalformed,
    ::testing::Values(
        MalformedCase{"empty", ""}, MalformedCase{"blanks only", "  \n "},
        MalformedCase{"binary plist", std::string("bplist00\xd1\x01\x02", 11)},
        MalformedCase{"truncated", [] {
          // The closing tags take 9 + 7 + 8 = 24 characters, so cutting 20 leaves the text ending
          // in "</st", in the middle of a tag.
          std::string s = wrap("<dict><key>a</key><string>b</string></dict>");
          return s.substr(0, s.size() - 20);
        }()},
        MalformedCase{"unclosed dict", "<plist><dict><key>a</key><string>b</string></plist>"},
        MalformedCase{"key without value", wrap("<dict><key>a</key></dict>")},
        MalformedCase{"value without key", wrap("<dict><string>b</string></dict>")},
        MalformedCase{"two keys in a row", wrap("<dict><key>a</key><key>b</key><string>c</string></dict>")},
        MalformedCase{"key in array", wrap("<array><key>a</key></array>")},
        MalformedCase{"key at root", wrap("<key>a</key>")},
        MalformedCase{"unknown element", wrap("<dict><key>a</key><number>1</number></dict>")},
        MalformedCase{"element inside a string", wrap("<string>a<b/>c</string>")},
        MalformedCase{"text between values", wrap("<array>stray<string>a</string></array>")},
        MalformedCase{"text inside true", wrap("<true>yes</true>")},
        MalformedCase{"two root values", wrap("<string>a</string><string>b</string>")},
        MalformedCase{"nested plist", wrap("<array><plist/></array>")},
        MalformedCase{"plist without value", wrap("")},
        MalformedCase{"undefined entity", wrap("<string>&nope;</string>")},
        MalformedCase{"invalid UTF-8", wrap("<string>\xff\xfe</string>")},
        MalformedCase{"entity declaration",
                      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">]>"
                      "<plist><string>&a;&a;</string></plist>"},
        MalformedCase{"external entity",
                      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<plist><string>&x;</string></plist>"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "key at root" becomes
      // "key_at_root". The cast matters because isalnum is undefined for negative values other
      // than EOF, which a plain char can hold.
      for (const char* c = info.param.what; *c; ++c) name.push_back(isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
      return name;
    });

TEST(PlistReader, TypedReadersCheckTheRoot) {
  std::string dict = wrap("<dict/>");
  std::string array = wrap("<array/>");
  // Each reader first gets the other's document: a well-formed plist with the wrong root kind is
  // refused like a malformed one.
  Dictionary* d = PlistReader::newDictionaryFromBuffer(array.data(), array.size());
  Array* a = PlistReader::newArrayFromBuffer(dict.data(), dict.size());
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(a, nullptr);
  d = PlistReader::newDictionaryFromBuffer(dict.data(), dict.size());
  a = PlistReader::newArrayFromBuffer(array.data(), array.size());
  // Both must exist before the count is read and the references are released.
  ASSERT_TRUE(d && a);
  // Owned by the caller, not by the pool.
  EXPECT_EQ(d->getReferenceCount(), 1u);
  d->release();
  a->release();
}

TEST(PlistReader, NestingBound) {
  // Builds exactly depth arrays, each holding the next, with the innermost one empty. The plist
  // element around them comes on top.
  auto nested = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return wrap(s);
  };
  // The bound is inclusive: kMaxDepth arrays are read and one more is refused.
  Parsed deepest(nested(PlistReader::kMaxDepth));
  EXPECT_NE(deepest.root, nullptr);
  Parsed tooDeep(nested(PlistReader::kMaxDepth + 1));
  EXPECT_EQ(tooDeep.root, nullptr);
  // Far beyond the bound, a reader that followed the nesting by recursion alone could run out of
  // stack, so it has to give up early.
  Parsed hostile(nested(100000));
  EXPECT_EQ(hostile.root, nullptr);
}

TEST(PlistReader, ParsesInSeveralThreadsAtOnce) {
  std::string doc = "<dict>";
  // Key k199 is the last one written, so finding it with its own text "v199" shows that the
  // document was read to its end.
  for (int i = 0; i < 200; ++i) {
    doc += "<key>k" + std::to_string(i) + "</key><array><string>v" + std::to_string(i) + "</string></array>";
  }
  doc = wrap(doc + "</dict>");
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The threads share doc by reference and only read it; it has to stay unchanged until they are
    // joined.
    threads.emplace_back([&] {
      for (int round = 0; round < 25; ++round) {
        Dictionary* d = PlistReader::newDictionaryFromBuffer(doc.data(), doc.size());
        // A failed parse is just not counted and shows up as a total below the expected one.
        if (!d) continue;
        auto* list = dynamic_cast<Array*>(d->objectForKey("k199"));
        // The marker inside textOf is a local static, which C++ initialises once even when several
        // threads get there together.
        if (d->count() == 200 && list && textOf(list->objectAtIndex(0)) == "v199") ++good;
        d->release();
      }
    });
  }
  for (auto& t : threads) t.join();
  // All 8 threads times 25 rounds must succeed, that is 200 good parses.
  EXPECT_EQ(good.load(), 8 * 25);
}

// The reader walks plain documents itself and hands anything else to the
// XML parser: both ways must give the same tree, or both refuse.
struct AgreementCase {
  const char* what;
  std::string text;
};

class PlistReaderAgreement : public ::testing::TestWithParam<AgreementCase> {};

// Turns a tree into text so that two trees can be compared with one string comparison. A refused
// document gets its own marker: two refusals compare equal, while a refusal and a tree do not.
static std::string writtenBack(Ref* root) {
  std::string xml;
  if (!root) return "<null>";
  return PlistWriter::toXml(root, xml) ? xml : "<not writable>";
}

TEST_P(PlistReaderAgreement, QuickScanReadsAsTheXmlParser) {
  const std::string& text = GetParam().text;
  Ref* quick = PlistReader::newObjectFromBuffer(text.data(), text.size());
  // Goes straight to the XML parser and serves as the reference for the result above.
  Ref* full = PlistReader::newObjectFromXmlParser(text.data(), text.size());
  // Only agreement is checked, not whether the text is acceptable; the table holds readable and
  // refused documents side by side.
  EXPECT_EQ(writtenBack(quick), writtenBack(full)) << GetParam().what;
  if (quick) quick->release();
  if (full) full->release();
}

// Many texts differ from a plain document in one detail that a simple scan could get wrong. For
// instance, XML turns both CR LF and a lone CR into LF, so "x\r\ny\rz" has to read as "x\ny\nz" on
// both ways. Likewise, a declaration is allowed only at the very start, so the blank before it
// matters.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlistReaderAgreement,
    ::testing::Values(
        AgreementCase{"every kind nested",
                      wrap("<dict>\n\t<key>s</key>\n\t<string> a > b 中文 🎴 </string>\n\t<key>n</key><integer> 12 "
                           "</integer><key>r</key><real>1.5</real><key>d</key><date>2026-12-27T10:00:00Z</date>"
                           "<key>b</key><data>\n QUJD\n REVG </data><key>t</key><true/><key>f</key><false></false>"
                           "<key>l</key><array><string/><dict/><array/></array></dict>\n")},
        AgreementCase{"bare root", "<dict><key>a</key><string>b</string></dict>"},
        AgreementCase{"short declaration", "<?xml version=\"1.0\"?>\n<plist><string>x</string></plist>\n"},
        AgreementCase{"declaration after a blank", " <?xml version=\"1.0\"?><plist><string>x</string></plist>"},
        AgreementCase{"single-quoted declaration", "<?xml version='1.0'?><plist><string>x</string></plist>"},
        AgreementCase{"byte order mark", "\xef\xbb\xbf<plist><string>x</string></plist>"},
        AgreementCase{"references", wrap("<string>&amp;&lt;&#x4E2D;&#65;</string>")},
        AgreementCase{"carriage returns", wrap("<dict>\r\n<key>a</key><string>x\r\ny\rz</string></dict>")},
        AgreementCase{"comment", wrap("<dict><!-- note --><key>a</key><string>b</string></dict>")},
        AgreementCase{"CDATA", wrap("<string><![CDATA[<b>]]></string>")},
        AgreementCase{"processing instruction", wrap("<array><?pi x?></array>")},
        AgreementCase{"attributes", "<plist version=\"2.0\"><dict a=\"1\"><key>k</key><true/></dict></plist>"},
        AgreementCase{"blank inside tags", wrap("<dict ><key>a</key ><string>b</string></dict>")},
        AgreementCase{"control byte", wrap("<string>a\x01</string>")},
        AgreementCase{"delete byte", wrap("<string>a\x7f</string>")},
        AgreementCase{"CDATA end in text", wrap("<string>a]]>b</string>")},
        AgreementCase{"overlong UTF-8", wrap("<string>\xc0\xaf</string>")},
        AgreementCase{"surrogate", wrap("<string>\xed\xa0\x80</string>")},
        AgreementCase{"not a character", wrap("<string>\xef\xbf\xbe</string>")},
        AgreementCase{"cut sequence", wrap("<string>\xe4\xb8</string>")},
        AgreementCase{"mismatched tag", wrap("<dict></array>")},
        AgreementCase{"unclosed", "<plist><dict>"},
        AgreementCase{"text after the root", wrap("<dict/>") + "junk"},
        AgreementCase{"second root element", wrap("<dict/>") + "<plist/>"},
        AgreementCase{"doctype after the root", wrap("<dict/>") + kHeader},
        AgreementCase{"empty plist element", "<plist version=\"1.0\"/>"},
        AgreementCase{"key without value", wrap("<dict><key>a</key></dict>")},
        AgreementCase{"later duplicate key", wrap("<dict><key>a</key><string>1</string><key>a</key><false/></dict>")},
        AgreementCase{"deep", [] {
          std::string s;
          // One level over the bound. NestingBound expects the normal entry to refuse this, so the
          // XML parser has to apply the same limit for the two to agree.
          for (int i = 0; i < PlistReader::kMaxDepth + 1; ++i) s += "<array>";
          for (int i = 0; i < PlistReader::kMaxDepth + 1; ++i) s += "</array>";
          return wrap(s);
        }()}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) {
      // The labels must stay distinct after this replacement, as names within a suite have to be
      // unique.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name.push_back(isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
      return name;
    });
