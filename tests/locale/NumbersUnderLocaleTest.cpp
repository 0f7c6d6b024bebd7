// Every number the game reads or writes as text comes out the same under a
// comma-decimal process locale as under the C locale.
// Cases: NumbersUnderCommaLocale.LocaleReallyUsesAComma,
// NumbersUnderCommaLocale.TablesReadAsUnderC (cards, VIP levels, activities),
// NumbersUnderCommaLocale.RepliesReadAsUnderC (JSON reals and texts, both
// ways, and jansson itself), NumbersUnderCommaLocale.PlistsReadAndWriteAsUnderC
// (plist text and the stored settings),
// NumbersUnderCommaLocale.FormattedTextsUseADecimalPoint.
#include <gtest/gtest.h>
#include <jansson.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CommaDecimalLocale.h"
#include "app/util/StringUtil.h"
#include "data/config/ActivityConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/VipConfig.h"
#include "data/model/WireValue.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Double.h"
#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "engine/PlistWriter.h"
#include "engine/String.h"
#include "engine/UserDefault.h"
#include "network/JsonUtil.h"
#include "support/TestDirs.h"
#include "pc_json.h"

namespace zr::test {
namespace {

// The comma locale is prepared once for the suite and the outcome kept in statics, since
// SetUpTestSuite has no instance to store it in. SetUp fails every case with the stored reason
// when that did not work, and gtest then skips the body. TearDown leaves the locale even when an
// ASSERT ended the case inside it.
class NumbersUnderCommaLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepared = CommaDecimalLocale::prepare(&prepareError); }
  static void TearDownTestSuite() { CommaDecimalLocale::release(); }
  void SetUp() override { ASSERT_TRUE(prepared) << prepareError; }
  void TearDown() override { CommaDecimalLocale::leave(); }

  // The values read once under "C" and once under the comma locale.
  template <class T>
  static void expectSameUnderBoth(const std::function<T()>& read, T* underC = nullptr) {
    // read runs twice, so it must redo all the parsing or printing it is there to check; a result
    // kept from the first run would make the comparison empty.
    CommaDecimalLocale::leave();
    T c = read();
    // A failure here returns from this helper only: the case goes on and *underC stays unwritten,
    // so callers' starting values (an empty vector, 0) then fail their own checks.
    ASSERT_TRUE(CommaDecimalLocale::enter());
    T comma = read();
    // Left before the comparison, so a mismatch is also printed by gtest under "C".
    CommaDecimalLocale::leave();
    EXPECT_EQ(c, comma);
    if (underC) *underC = c;
  }

  // A file that cannot be opened yields an empty string, which load() reports by name.
  static std::string tableText(const std::string& file) {
    std::ifstream in(sourceDir() + "/assets/tables/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The table comes from a global getter and is loaded once per locale, so reset() precedes each
  // load to have the second pass parse the text again.
  static void load(DataBaseReader* table, const std::string& file) {
    std::string text = tableText(file);
    EXPECT_FALSE(text.empty()) << "no sample table " << file;
    table->reset();
    table->initWithString(text);
    table->loadDBFromLocal();
  }

  static bool prepared;
  static std::string prepareError;
};

bool NumbersUnderCommaLocale::prepared = false;
std::string NumbersUnderCommaLocale::prepareError;

TEST_F(NumbersUnderCommaLocale, LocaleReallyUsesAComma) {
  // The premise of every other case: the C library itself misreads here.
  ASSERT_TRUE(CommaDecimalLocale::enter());
  // With a comma as the decimal mark strtod stops at the point and returns 2.0, the silent loss
  // the other cases look for.
  EXPECT_EQ(std::strtod("2.5", nullptr), 2.0);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2,5");
}

TEST_F(NumbersUnderCommaLocale, TablesReadAsUnderC) {
  using Reals = std::vector<double>;
  Reals cards;
  expectSameUnderBoth<Reals>(
      [] {
        // Loading happens inside the lambda, so the text is parsed under the locale being tested
        // and not only read back under it.
        load(GetCardInfoConfig(), "card.txt");
        Reals values;
        for (int i = 0; i < GetCardInfoConfig()->numOfRow(); ++i) {
          auto* row = dynamic_cast<CardInfoDat*>(GetCardInfoConfig()->rowAtIndex(i));
          // Two values go in per row, so row i sits at 2i and 2i+1, and the first row's pair is
          // cards[0] and cards[1].
          values.push_back(row->getAddAttack());
          values.push_back(row->getAddHP());
        }
        return values;
      },
      &cards);
  // Card 11001 grows by 4.5 attack and 60.0 HP a level.
  ASSERT_GE(cards.size(), 2u);
  // Known numbers rule out both passes agreeing on a wrong value. Cut at the point, 4.5 would read
  // as 4, while 60.0 would still give 60, so the attack figure is the telling one.
  EXPECT_EQ(cards[0], 4.5);
  EXPECT_EQ(cards[1], 60.0);

  Reals vip;
  expectSameUnderBoth<Reals>(
      [] {
        load(GetVipConfig(), "vip.txt");
        Reals values;
        // The top level is included: levels 0 to the maximum, four factors each.
        for (int lv = 0; lv <= GetVipConfig()->getMaxVipLv(); ++lv) {
          VipDat* row = GetVipConfig()->getDatByVipLv(lv);
          values.insert(values.end(), {row->getMapCoinFactor(), row->getMapExpFactor(), row->getMapItemFactor(),
                                       row->getCardExpFactor()});
        }
        return values;
      },
      &vip);
  bool fractional = false;
  // 1.5 casts to 1 and counts as fractional, 2.0 casts to 2 and does not. With whole numbers only,
  // a reader that stops at the point would go unnoticed.
  for (double v : vip) fractional = fractional || v != static_cast<long long>(v);
  EXPECT_TRUE(fractional) << "the sample VIP table holds fractional factors";

  Reals activities;
  expectSameUnderBoth<Reals>(
      [] {
        load(GetActivityConfig(), "activity.txt");
        Reals values;
        // The two passes are compared by position, so both have to visit the entries in the same
        // order.
        for (const auto& entry : GetActivityConfig()->getDats()) {
          const ActivityDat* row = entry.second;
          values.insert(values.end(), {row->getPlayLimitRate(), row->getCostStrRate(), row->getExpRate(),
                                       row->getMoneyRate(), row->getDropRate()});
        }
        return values;
      },
      &activities);
  // Two empty lists would compare equal, so the case must show that rows were read.
  EXPECT_FALSE(activities.empty());
  GetCardInfoConfig()->reset();
  GetVipConfig()->reset();
  GetActivityConfig()->reset();
}

TEST_F(NumbersUnderCommaLocale, RepliesReadAsUnderC) {
  // Covers a bare real, a real sent as text, an exponent, a negative and an integer above 32 bits,
  // which is still below 2^53 and so exact as a double.
  const char* reply = R"({"rate":2.5,"factor":"1.25","tiny":1e-3,"uid":12345678901,"neg":-0.75})";
  using Reals = std::vector<double>;
  Reals read;
  expectSameUnderBoth<Reals>(
      [reply] {
        engine::AutoreleasePool pool;
        auto* dict = dynamic_cast<engine::Dictionary*>(JsonUtil::getCCObjectFromString(reply));
        // A failed parse gives an empty list in both passes, which the comparison accepts; the
        // check against the five expected values catches it.
        if (!dict) return Reals{};
        return Reals{WireValue::toDouble(dict->objectForKey("rate")), WireValue::toDouble(dict->objectForKey("factor")),
                     WireValue::toDouble(dict->objectForKey("tiny")), WireValue::toDouble(dict->objectForKey("uid")),
                     WireValue::toDouble(dict->objectForKey("neg"))};
      },
      &read);
  EXPECT_EQ(read, (Reals{2.5, 1.25, 0.001, 12345678901.0, -0.75}));

  // Only the sameness of the two texts is checked here, not their exact form.
  expectSameUnderBoth<std::string>([] {
    engine::AutoreleasePool pool;
    engine::Dictionary* dict = engine::Dictionary::create();
    dict->setObject(engine::Double::create(2.5), "rate");
    return JsonUtil::getStringFromCCObject(dict);
  });

  // jansson itself reads and prints reals with a point under any locale.
  std::string text;
  expectSameUnderBoth<std::string>(
      [] {
        json_t* json = json_loads("[2.5]", 0, nullptr);
        // json_array_get lends its reference, so only the array itself is released below. A failed
        // load leaves v at 0 and the final text check fails.
        double v = json ? json_real_value(json_array_get(json, 0)) : 0;
        json_t* out = json_pack("[f]", v);
        char* dumped = json_dumps(out, JSON_COMPACT);
        std::string result = dumped ? dumped : "";
        // The dumped text is already copied into result, so it can be freed here.
        pc_jsonp_free(dumped);
        json_decref(out);
        json_decref(json);
        return result;
      },
      &text);
  EXPECT_EQ(text, "[2.5]");
}

TEST_F(NumbersUnderCommaLocale, PlistsReadAndWriteAsUnderC) {
  std::string xml;
  expectSameUnderBoth<std::string>(
      [] {
        engine::AutoreleasePool pool;
        engine::Dictionary* dict = engine::Dictionary::create();
        // 0.125 is 2^-3, exact both as double and as float, so the later equality checks need no
        // tolerance.
        dict->setObject(engine::Double::create(0.125), "rate");
        std::string out;
        engine::PlistWriter::toXml(dict, out);
        return out;
      },
      &xml);
  EXPECT_NE(xml.find("<real>0.125</real>"), std::string::npos) << xml;

  using Pair = std::pair<double, float>;
  Pair read;
  expectSameUnderBoth<Pair>(
      [xml] {
        engine::AutoreleasePool pool;
        engine::Dictionary* dict = engine::PlistReader::dictionaryFromBuffer(xml.data(), xml.size());
        // The reader is expected to hand the real back as a String, so the text becomes a number
        // only in doubleValue() and floatValue(), under the locale in force. A missing entry gives
        // a pair of zeros and fails below.
        auto* rate = dict ? dynamic_cast<engine::String*>(dict->objectForKey("rate")) : nullptr;
        return rate ? Pair{rate->doubleValue(), rate->floatValue()} : Pair{};
      },
      &read);
  EXPECT_EQ(read, Pair(0.125, 0.125f));

  // The stored settings: a real written and read back through the file.
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // The path is shared by the whole process, so it is kept here and put back at the end.
  const std::string writable = files->getWritablePath();
  files->setWritablePath(workDir());
  double stored = 0;
  expectSameUnderBoth<double>(
      [] {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::getInstance()->setDoubleForKey("ratio", 0.1);
        engine::UserDefault::getInstance()->flush();
        // Dropping the instance after the flush makes the next getInstance() start anew, so the
        // value has to come from the stored text and not from memory.
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance()->getDoubleForKey("ratio");
      },
      &stored);
  // 0.1 has no exact binary form, so equality also requires enough digits in the stored text to
  // give back the same double.
  EXPECT_EQ(stored, 0.1);
  // The instance goes before the path is put back, so the next user of the settings starts with
  // the restored path.
  engine::UserDefault::destroyInstance();
  files->setWritablePath(writable);
}

TEST_F(NumbersUnderCommaLocale, FormattedTextsUseADecimalPoint) {
  std::string formatted;
  expectSameUnderBoth<std::string>(
      [] { return StringUtil::format("%.2f / %d", 2.5, 3) + " " + StringUtil::stringWithFormat("%.1f", 0.5); },
      &formatted);
  // Printed with the locale's own mark this would read "2,50 / 3 0,5".
  EXPECT_EQ(formatted, "2.50 / 3 0.5");
}

}  // namespace
}  // namespace zr::test
