/*
 * Compares loaded config tables with their source text, cell by cell, and describes every cell
 * that disagrees. Each sample table pairs source column numbers with readers that turn a row's
 * field back into text as the source would write it. The comparison reads the source file itself,
 * fetches the loaded table by its slot, then pairs the nth row with the nth non-empty source line.
 * The tables must therefore be loaded beforehand and keep the source order.
 */
#include "config/SampleColumns.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "data/config/AllConfigs.h"
#include "support/TestDirs.h"

namespace zr::test {
namespace {

// The getter's return type picks the overload. All of them must stand above col: their arguments
// are built-in or std types, so argument-dependent lookup would not find one declared later in
// this namespace.
std::string text(int v) { return std::to_string(v); }
std::string text(const std::string& v) { return v; }
// Seventeen significant digits let strtod restore the same double, but the text can differ from
// the source: 0.1 becomes 0.10000000000000001. Such columns are therefore compared as numbers.
std::string text(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}
// A list column as the source writes it; an empty list is the source's single 0.
std::string text(const std::vector<int>& v) {
  // A list holding one zero also gives "0", so the two cannot be told apart here; {3, 4} gives
  // "3;4".
  if (v.empty()) return "0";
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? ";" : "") + std::to_string(v[i]);
  return out;
}
std::string text(const std::pmr::vector<int>& v) { return text(std::vector<int>(v.begin(), v.end())); }

// Builds a column from a const getter, with its zero-based index in the source line. The downcast
// is unchecked, so Dat must be the row type of the table slot the column is listed under.
template <class Dat, class V>
Column col(int index, V (Dat::*getter)() const) {
  Column c{index, [getter](DataBase* row) { return text((static_cast<Dat*>(row)->*getter)()); }};
  c.real = std::is_floating_point_v<V>;
  return c;
}

}  // namespace

// A file that cannot be opened yields no rows, just as an empty one does.
std::vector<std::vector<std::string>> sourceRows(const std::string& name) {
  std::ifstream in(zr::test::sourceDir() + "/assets/tables/" + name + ".txt");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    // Stripped before the emptiness test, so a blank line in a CRLF file is skipped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> cells;
    // Empty cells between commas are kept, but none is added after a trailing comma: "1,,3" gives
    // three cells and "1,2," gives two.
    std::stringstream cut(line);
    std::string cell;
    while (std::getline(cut, cell, ',')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

std::vector<SampleTable> sampleTables() {
  using C = CardInfoDat;
  using S = SkillInfoDat;
  using E = SkillEffectDat;
  using V = VipDat;
  // Column numbers left out of a list, such as 1 and 2 of the card table, are not compared.
  return {
      {"card", kCfgTypeCardInfo,
       {col(0, &C::getCardType), col(3, &C::getPicture), col(4, &C::getDirId), col(5, &C::getLead),
        col(6, &C::getQuality), col(7, &C::getPhase), col(8, &C::getStars), col(9, &C::getEvoId),
        col(10, &C::getLevelLimit), col(11, &C::getNextCardID), col(12, &C::getNextItemId), col(13, &C::getBigType),
        col(14, &C::getCardClass), col(15, &C::getBaseAttack), col(16, &C::getAddAttack), col(17, &C::getBaseHP),
        col(18, &C::getAddHP), col(19, &C::getMoveSpeedGcd), col(20, &C::getMoveSpeed),
        col(21, &C::getCommonSkillId), col(22, &C::getSpecialSkillId), col(23, &C::getSpecialSkillLvLimit),
        col(24, &C::getPassiveSkillId), col(25, &C::getPassiveSkillLvLimit), col(26, &C::getCaptainSkillId),
        col(27, &C::getSuperSkillId), col(28, &C::getExp), col(29, &C::getSpecialSkillExp),
        col(30, &C::getPassiveSkillExp), col(31, &C::getPrice)}},
      {"skill", kCfgTypeSkillInfo,
       {col(0, &S::getSkillId), col(4, &S::getSkillShowCard), col(5, &S::getSkillShowEffect),
        col(6, &S::getSkillShowDirEffect), col(7, &S::getSkillShowGridEffect), col(8, &S::getSkillType),
        col(9, &S::getSkillGcd), col(10, &S::getSkillCd), col(11, &S::getSkillCondition),
        col(12, &S::getConditionPm), col(13, &S::getRangeType), col(14, &S::getRangePm), col(15, &S::getTargeType),
        col(16, &S::getTargeLock), col(17, &S::getAffectRangeType), col(18, &S::getAffectRangePm),
        col(19, &S::getAffectTargetType), col(20, &S::getAffectTargetCondition),
        col(21, &S::getAffectTargetConditionPm), col(22, &S::getEffectList), col(23, &S::getRandomEffectList),
        col(24, &S::getCostHp), col(25, &S::getCostEnergy), col(26, &S::getRepeatNum), col(27, &S::getAniInterval),
        col(28, &S::getAniStopDura), col(29, &S::getPrepareRounds), col(30, &S::getSkillImgName),
        col(31, &S::getSkillRarity)}},
      {"effect", kCfgTypeSkillEffect,
       {col(0, &E::getEffectId), col(2, &E::getEffectShowCard), col(3, &E::getEffectShowEffect),
        col(4, &E::getEffectShowDirEffect), col(5, &E::getBuffEffect), col(6, &E::getEffectRate),
        col(7, &E::getDuration), col(8, &E::getInterval), col(9, &E::getEffectType), col(10, &E::getEffectAddition),
        col(11, &E::getEffectFormula),
        Column{12, [](DataBase* row) { return text(static_cast<E*>(row)->getEffectFormulaPmArray()); }},
        col(13, &E::getEffectFormulaPm2), col(14, &E::getEffectFormulaPm3)}},
      {"monster", kCfgTypeEnemyInfo,
       {col(0, &EnemyInfoDat::getMonsterId), col(1, &EnemyInfoDat::getCardId), col(2, &EnemyInfoDat::getCardLv),
        col(3, &EnemyInfoDat::getSpecialSkillLv), col(4, &EnemyInfoDat::getPassiveSkillLv),
        col(5, &EnemyInfoDat::getTimes), col(6, &EnemyInfoDat::getDropId)}},
      {"vip", kCfgTypeVip,
       {col(0, &V::getVipLv), col(1, &V::getGem), col(2, &V::getCardBagMax), col(3, &V::getFriendMax),
        col(4, &V::getLeadership), col(5, &V::getMapCoinFactor), col(6, &V::getMapExpFactor),
        col(7, &V::getMapItemFactor), col(8, &V::getCardExpFactor), col(9, &V::getBuyStrengthTimes),
        col(10, &V::getBuyStrengthCost), col(11, &V::getBuyLevelTimes), col(12, &V::getBuyActTimes),
        col(13, &V::getUseGemEvo), col(14, &V::getAcc),
        Column{15,
               [](DataBase* row) {
                 auto* vip = static_cast<V*>(row);
                 // One source cell fills two fields: type 2 with number 50 is written "2;50". Only
                 // when both are zero does it shrink to "0"; type 0 with number 5 stays "0;5".
                 return vip->getPerDayRewardType() == 0 && vip->getPerDayRewardNum() == 0
                            ? std::string("0")
                            : text(vip->getPerDayRewardType()) + ";" + text(vip->getPerDayRewardNum());
               }},
        col(16, &V::getLevelRushCount)}},
      {"evolution", kCfgTypeEvo,
       {col(0, &EvoDat::getEvoId), col(1, &EvoDat::getEvoType), col(2, &EvoDat::getEvoItem1),
        col(3, &EvoDat::getEvoItemNum1), col(4, &EvoDat::getEvoItem2), col(5, &EvoDat::getEvoItemNum2),
        col(6, &EvoDat::getEvoItem3), col(7, &EvoDat::getEvoItemNum3), col(8, &EvoDat::getEvoCost)}},
      {"mapstar", kCfgTypeMapStar, {col(0, &MapStarDat::getStarNum), col(1, &MapStarDat::getCoin)}},
  };
}

// An empty result means that every listed column agrees.
std::vector<std::string> differencesFromSource(const SampleTable& table) {
  std::vector<std::string> out;
  const auto source = sourceRows(table.name);
  DataBaseReader* parsed = ConfigManager::getInstance()->getConfig(table.slot);
  if (source.empty()) return {std::string(table.name) + ": no source rows"};
  // Unequal counts end the comparison with a single message, since rows could no longer be paired
  // by position; past this check, i is below both counts.
  if (parsed->numOfRow() != static_cast<int>(source.size())) {
    return {std::string(table.name) + ": " + std::to_string(parsed->numOfRow()) + " rows, the source has " +
            std::to_string(source.size())};
  }
  for (size_t i = 0; i < source.size(); ++i) {
    for (const Column& column : table.columns) {
      // The line number counts non-empty lines from 1, while the column number counts from 0.
      std::string where = std::string(table.name) + " line " + std::to_string(i + 1) + " column " +
                          std::to_string(column.index);
      // Guards the cell access below when a source line is shorter than the column list expects.
      if (static_cast<size_t>(column.index) >= source[i].size()) {
        out.push_back(where + ": missing in the source");
        continue;
      }
      const std::string& want = source[i][static_cast<size_t>(column.index)];
      const std::string got = column.read(parsed->rowAtIndex(static_cast<int>(i)));
      // Real columns match by value, so "1.50" equals 1.5. The rest must match character for
      // character: a source "007" read as 7 is reported.
      bool same = column.real ? std::strtod(got.c_str(), nullptr) == std::strtod(want.c_str(), nullptr) : got == want;
      if (!same) out.push_back(where + ": read " + got + ", the source says " + want);
    }
  }
  return out;
}

}  // namespace zr::test
