// The text format of table files, on tables of cases:
//   TableLines.*        line splitting: LF, CRLF, a lone CR joins LF lines, blank and empty lines
//   TableColumns.*      empty columns kept, trailing comma, no quoting; the one-pass row reader
//                       splits any text as line and column splitting do; the column cursor
//                       converts every column as the row reader does and finds the same lines,
//                       numbers of every length included
//   TableNumbers.*      atoi-like integers (saturating), strtod-like reals
//   TableLists.*        ";" integer lists read as a stream, string lists keep empty pieces
//   TableRows.*         short lines skipped, blank rows kept, texts verbatim, float/double columns
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "config/TableTestUtil.h"
#include "data/config/ActivityConfig.h"
#include "data/config/BattleAniConfig.h"
#include "data/config/MapStarConfig.h"
#include "data/config/RateUrlConfig.h"
#include "data/config/TableCursor.h"
#include "data/config/TableParser.h"
#include "data/config/TableRow.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string_view> views;
  TableParser::splitLines(text, views);
  return std::vector<std::string>(views.begin(), views.end());
}

struct LineCase {
  const char* name;
  std::string text;
  std::vector<std::string> expected;
};

class TableLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TableLines, SplitAsTheFormatSays) { EXPECT_EQ(lines(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TableLines,
    ::testing::Values(LineCase{"Lf", "a\nb", {"a", "b"}}, LineCase{"LfFinalBreak", "a\nb\n", {"a", "b"}},
                      LineCase{"Crlf", "a\r\nb\r\n", {"a", "b"}},
                      LineCase{"CrlfJoinsBareLf", "a\nb\r\nc", {"a\nb", "c"}},
                      LineCase{"LoneCrMeansCrlfOnly", "a\rb\nc", {"a\rb\nc"}},
                      LineCase{"EmptyLinesSkipped", "a\n\n\nb", {"a", "b"}},
                      LineCase{"EmptyCrlfLinesSkipped", "a\r\n\r\nb", {"a", "b"}},
                      LineCase{"BlankLineIsARow", "  \nb", {"  ", "b"}}, LineCase{"EmptyText", "", {}},
                      LineCase{"OnlyBreaks", "\n\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableColumns, EmptyPiecesCount) {
  const struct {
    std::string line;
    std::vector<std::string> expected;
  } cases[] = {{"a,,b", {"a", "", "b"}},
               {"a,b,", {"a", "b", ""}},
               {",", {"", ""}},
               {"", {""}},
               {"\"a,b\"", {"\"a", "b\""}}};
  for (const auto& c : cases) {
    std::vector<std::string_view> columns;
    TableRow::split(c.line, ',', columns);
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.end()), c.expected) << c.line;
  }
}

// Texts of commas, breaks and letters in every arrangement the word-wise reader meets:
// separators on and across its eight- and thirty-two-character steps, more column ends in
// one step than it writes blindly, lines of hundreds of columns, texts ending mid-step.
TEST(TableColumns, OnePassReaderMatchesLineAndColumnSplitting) {
  std::mt19937 random(7);
  const char kAlphabet[] = {',', ',', ',', '\n', 'a', 'b', '7', ' '};
  for (int round = 0; round < 400; ++round) {
    const std::size_t length = random() % (round < 300 ? 90 : 1500);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += kAlphabet[random() % (round % 3 == 0 ? 3 : 8)];
    std::vector<std::vector<std::string>> expected;
    for (const std::string& line : lines(text)) {
      std::vector<std::string_view> columns;
      TableRow::split(line, ',', columns);
      expected.emplace_back(columns.begin(), columns.end());
    }
    std::vector<std::vector<std::string>> read;
    TableParser::forEachRow(text, 0, "test", [&read](const TableRow& row) {
      read.emplace_back();
      for (std::size_t i = 0; i < row.size(); ++i) read.back().emplace_back(row.column(i));
      EXPECT_TRUE(row.column(row.size()).empty());
    });
    ASSERT_EQ(read, expected) << '"' << text << '"';
  }
}

// The shortest text that reads back as the same double, the sign of zero included.
std::string exact(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof(text), value).ptr);
}

// Every column kind read in order by the cursor against the row reader's column-wise reads,
// on lines of numbers, signs, blanks, lists and junk, CRLF texts with lone LFs included;
// short lines are the ones forEachRow skips.
TEST(TableColumns, CursorReadsColumnsAsTheRowReaderDoes) {
  std::mt19937 random(5);
  const char* const kPieces[] = {"", "7", "12", "-5", "+7", " 3", "\t9", "007", "12abc", "x", "1.5", "1e3", "-",
                                 "99999999999", "2147483648", "-2147483648", "123456789", "1234567890", "3;4;x;5",
                                 "a;b;;c", ";", "12;", " -3;+4; 5", "0x10", "nan", "1.25e-3", "\r", "a\nb",
                                 "-0", "0.1", "2.675", "-12.", ".5", "1.2.3", "123456789012345", "0.000000000000001",
                                 "1234567890123456.5", "99999999999999.9", "4.5", "-7.25"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int lineCount = 1 + static_cast<int>(random() % 6);
    const bool crlf = round % 4 == 0;
    for (int l = 0; l < lineCount; ++l) {
      const int columns = static_cast<int>(random() % 9);
      for (int c = 0; c < columns; ++c) {
        if (c) text += ',';
        std::string piece = kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))];
        if (!crlf && (piece == "\r" || piece == "a\nb")) piece = "y";
        text += piece;
      }
      text += crlf ? "\r\n" : "\n";
    }
    if (round % 5 == 0) text.pop_back();
    const std::size_t minColumns = random() % 6;
    std::vector<std::string> expected;
    const int expectedCount = TableParser::forEachRow(text, minColumns, "test", [&](const TableRow& row) {
      std::string values;
      for (std::size_t i = 0; i < row.size(); ++i) {
        switch ((i + static_cast<std::size_t>(round)) % 5) {
          case 0: values += std::to_string(row.intAt(i)); break;
          case 1: values += exact(row.doubleAt(i)); break;
          case 2: values += "[" + std::string(row.column(i)) + "]"; break;
          case 3: for (int v : row.intsAt(i)) values += std::to_string(v) + ";"; break;
          default: for (const std::string& v : row.textsAt(i)) values += "<" + v + ">"; break;
        }
        values += '|';
      }
      expected.push_back(values + std::to_string(row.size()));
    });
    std::vector<std::string> read;
    const int count = TableParser::forEachLine(text, minColumns, "test", [&](TableCursor& cursor) {
      std::string values;
      for (std::size_t i = 0; i < 10; ++i) {
        switch ((i + static_cast<std::size_t>(round)) % 5) {
          case 0: values += std::to_string(cursor.nextInt()); break;
          case 1: values += exact(cursor.nextDouble()); break;
          case 2: values += "[" + std::string(cursor.nextText()) + "]"; break;
          case 3: for (int v : cursor.nextInts()) values += std::to_string(v) + ";"; break;
          default: for (const std::string& v : cursor.nextTexts()) values += "<" + v + ">"; break;
        }
        values += '|';
      }
      // Past the line's last column everything reads empty.
      EXPECT_EQ(cursor.nextInt(), 0);
      EXPECT_TRUE(cursor.nextText().empty());
      EXPECT_TRUE(cursor.nextInts().empty());
      EXPECT_TRUE(cursor.nextTexts().empty());
      const std::size_t columns = cursor.columns();
      std::size_t cut = 0;
      for (std::size_t i = 0; i < columns; ++i) cut = values.find('|', cut) + 1;
      if (cursor.complete()) read.push_back(values.substr(0, cut) + std::to_string(columns));
    });
    EXPECT_EQ(count, expectedCount);
    ASSERT_EQ(read, expected) << '"' << text << '"';
  }
}

// Numbers of every length up to ten digits, each ended by a comma or by a character next to the
// digits' codes (or a high byte), then more columns, the line's last a number of that length too:
// the cursor's word-at-a-time read must give what the row reader gives, the column after the
// number included, and must stop at the line's break even when the next line starts with digits.
TEST(TableColumns, CursorReadsNumbersOfEveryLength) {
  const char kDigits[] = "9081726354";
  const char kEnds[] = {',', '/', ':', ' ', '.', '\xfa', '\xff', '\0'};
  for (std::size_t length = 1; length <= 10; ++length) {
    for (const char end : kEnds) {
      const std::string number(kDigits, length);
      const std::string text = number + end + "5,12345678,7," + number;
      // With and without room for a whole word after the number's start, at the text's end or
      // before a line of digits, with either break.
      for (const std::string& tail : {std::string(",0,0,0\n"), std::string("\n"), std::string(),
                                      std::string("\n123456789,1\n"), std::string("\r\n98765432\r\n"),
                                      std::string("\r\n1")}) {
        const std::string line = text + tail;
        std::vector<int> expected;
        TableParser::forEachRow(line, 1, "test", [&](const TableRow& row) {
          for (std::size_t i = 0; i < 5; ++i) expected.push_back(row.intAt(i));
          expected.push_back(static_cast<int>(row.size()));
        });
        std::vector<int> read;
        TableParser::forEachLine(line, 1, "test", [&](TableCursor& cursor) {
          for (int i = 0; i < 5; ++i) read.push_back(cursor.nextInt());
          read.push_back(static_cast<int>(cursor.columns()));
        });
        ASSERT_EQ(read, expected) << length << " digits, then " << static_cast<int>(end);
      }
    }
  }
}

// Columns a handler does not read still count towards the columns a line needs.
TEST(TableColumns, CursorCountsColumnsNotRead) {
  std::vector<int> keys;
  const int handled = TableParser::forEachLine("1,a,b,c\n2,a\n3,,,\n", 4, "test.dat", [&](TableCursor& cursor) {
    const int key = cursor.nextInt();
    if (cursor.complete()) keys.push_back(key);
  });
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(keys, (std::vector<int>{1, 3}));
}

// The vector compare and the portable word arithmetic mark the same characters, high bytes included.
TEST(TableColumns, CharacterMasksAgree) {
  std::mt19937 random(11);
  const char kWanted[] = {',', '\n', '\0', '\x80', '\xff', 'a'};
  for (int round = 0; round < 2000; ++round) {
    char block[32];
    for (char& c : block) c = round % 2 ? kWanted[random() % 6] : static_cast<char>(random());
    for (char wanted : kWanted) {
      std::uint32_t expected = 0;
      for (int i = 0; i < 32; ++i) expected |= static_cast<std::uint32_t>(block[i] == wanted) << i;
      ASSERT_EQ(TableRow::charMask32(block, wanted, false), expected) << round;
      ASSERT_EQ(TableRow::charMask32(block, wanted, true), expected) << round;
    }
  }
}

TEST(TableNumbers, IntegersReadLikeAtoi) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"007", 7},    {"-3x", -3},         {" 42", 42},         {"\t8", 8},
               {"", 0},       {"abc", 0},          {"12abc", 12},       {"+5", 5},
               {"- 3", 0},    {"1.9", 1},          {"2147483647", INT_MAX}, {"99999999999", INT_MAX},
               {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(TableRow::toInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TableNumbers, RealsReadLikeStrtod) {
  const struct {
    std::string text;
    double expected;
  } cases[] = {{"1.5e1", 15.0}, {" 2.5", 2.5}, {"", 0.0}, {"x", 0.0}, {"-0.25abc", -0.25}, {"3", 3.0},
               // Longer than any stack buffer the reader keeps.
               {std::string(80, '0') + "1.5", 1.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TableRow::toDouble(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TableNumbers, RealsStopAtTheColumnEnd) {
  // A view into a longer text must not read the next column.
  const std::string text = "1.5,2e3";
  EXPECT_DOUBLE_EQ(TableRow::toDouble(std::string_view(text).substr(0, 3)), 1.5);
  EXPECT_EQ(TableRow::toInt(std::string_view("12,34").substr(0, 2)), 12);
}

TEST(TableLists, IntegerListsReadAsAStream) {
  const struct {
    const char* text;
    std::vector<int> expected;
  } cases[] = {{"10101;10102;10103", {10101, 10102, 10103}},
               {"1;2;", {1, 2}},
               {"1;;3", {1}},
               {"3;;4", {3}},
               {"1 2", {1, 2}},
               {" 5; 6", {5, 6}},
               {"", {}},
               {"x;1", {}},
               {"-1;+2", {-1, 2}},
               {"0", {0}},
               {"0;0", {0, 0}},
               {"7x;8", {7}}};
  for (const auto& c : cases) EXPECT_EQ(TableRow::toIntList(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TableLists, StringListsKeepEmptyPieces) {
  EXPECT_EQ(TableRow::toStringList("a;;b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(TableRow::toStringList("a;"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(TableRow::toStringList(" x "), (std::vector<std::string>{" x "}));
}

TEST(TableRows, ShortLinesAreSkippedNotReadPastTheEnd) {
  std::vector<std::string> seen;
  const int handled = TableParser::forEachRow("1,2,3\n1,2\n\n4,5,6,7\n9", 3, "test.dat", [&](const TableRow& row) {
    seen.push_back(row.stringAt(0) + ":" + row.stringAt(2) + ":" + row.stringAt(9));
  });
  EXPECT_EQ(handled, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:3:", "4:6:"}));
}

TEST(TableRows, BlankRowReadsZeroes) {
  MapStarConfig table;
  zr::test::loadText(table, "  ,  \n3,500\n");
  ASSERT_EQ(table.numOfRow(), 2);
  MapStarDat* blank = table.getDatByStarNum(0);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->getCoin(), 0);
  EXPECT_EQ(table.getCoinByStarNum(3), 500);
}

TEST(TableRows, TextsAreVerbatim) {
  RateUrlConfig table;
  zr::test::loadText(table, "1, com.store.market ,Market \r\n2,a\"b,\\n\r\n");
  ASSERT_EQ(table.numOfRow(), 2);
  EXPECT_EQ(table.getStoreName(" com.store.market "), "Market ");
  EXPECT_EQ(table.getStoreName("com.store.market"), "");
  EXPECT_EQ(table.getStoreName("a\"b"), "\\n");
}

TEST(TableRows, FloatAndDoubleColumns) {
  ActivityConfig activities;
  zr::test::loadText(activities, "1,n,d,img,50101;50102,1,5,1,1,00:00,23:59,1,3,1.5e1,0.5,2,x,0,10,1.25\n");
  ActivityDat* activity = activities.getDatById(1);
  ASSERT_NE(activity, nullptr);
  EXPECT_FLOAT_EQ(activity->getPlayLimitRate(), 15.0f);
  EXPECT_FLOAT_EQ(activity->getCostStrRate(), 0.5f);
  EXPECT_FLOAT_EQ(activity->getMoneyRate(), 0.0f);
  EXPECT_FLOAT_EQ(activity->getDropRate(), 1.25f);
  EXPECT_EQ(activity->getLevelIds(), (std::vector<int>{50101, 50102}));

  // Animation delays are whole milliseconds in the file, seconds in the row.
  BattleAniConfig animations;
  zr::test::loadText(animations, "7,250,cast,0,0\n8,1500.9,hit,40,hit\n9,0,idle,0,\n");
  ASSERT_NE(animations.getDatById(7), nullptr);
  EXPECT_FLOAT_EQ(animations.getDatById(7)->getAniDelay(), 0.25f);
  EXPECT_FLOAT_EQ(animations.getDatById(7)->getSfxDelay(), 0.0f);
  EXPECT_EQ(animations.getDatById(7)->getSfxName(), "");
  EXPECT_FLOAT_EQ(animations.getDatById(8)->getAniDelay(), 1.5f);
  EXPECT_FLOAT_EQ(animations.getDatById(8)->getSfxDelay(), 0.04f);
  EXPECT_EQ(animations.getDatById(8)->getSfxName(), "sound/effect/skill/hit.mp3");
  EXPECT_EQ(animations.getDatById(9)->getSfxName(), "");
}

}  // namespace
