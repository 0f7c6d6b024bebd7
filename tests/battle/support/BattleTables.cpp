/*
 * Turns row structs into the comma-separated text the config tables read, and loads that text into
 * the shared tables. A row's text() writes its columns through csv(), joinRows() puts one row on
 * each line, and loadTableText() swaps the result into a table. loadSampleTables() takes the same
 * last step with text from files. The tables are global, so what one test loads stays until the
 * next load.
 */
#include "battle/support/BattleTables.h"

#include <fstream>
#include <sstream>

#include "data/config/BattleAniConfig.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/EnemyInfoConfig.h"
#include "data/config/MapEmbattleInfoConfig.h"
#include "data/config/MonsterRandomConfig.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillInfoConfig.h"

namespace zr::test {

namespace {

// Uses semicolons because commas separate the columns: {3, 7} becomes 3;7. An empty list is
// written as 0, the same text as a list holding a single 0.
std::string list(const std::vector<int>& values) {
  if (values.empty()) return "0";
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ";" : "") + std::to_string(values[i]);
  return out;
}

// The fold over the comma operator runs from left to right, so the columns come out in argument
// order, and first holds back the comma before the first one.
template <class... T>
std::string csv(const T&... columns) {
  std::ostringstream out;
  bool first = true;
  ((out << (first ? "" : ",") << columns, first = false), ...);
  return out.str();
}

}  // namespace

std::string CardRow::text() const {
  // CardType, name, detail, picture, DirId, Lead, Quality, Phase, Stars, EvoId,
  // LevelLimit, NextCardID, NextItemId, BigType, CardClass, BaseAttack,
  // AddAttack, BaseHP, AddHP, MoveSpeedGcd, MoveSpeed, CommonSkillId,
  // SpecialSkillId, SpecialSkillLvLimit, PassiveSkillId, PassiveSkillLvLimit,
  // CaptainSkillId, SuperSkillId, Exp, SpecialSkillExp, PassiveSkillExp, Price.
  return csv(type, "card", "detail", "pic", 0, 1, quality, 0, 1, evoId, 60, 0, 0, 1, cardClass, attack, 0, hp, 0,
             moveGcd, moveSpeed, common, special, 10, passive, 10, captain, super, 0, 0, 0, 0);
}

// Columns are found by position, so the order here has to follow the table's. Each effect list
// fills one column.
std::string SkillRow::text() const {
  return csv(id, "skill", "detail", "note", showCard, 0, 0, 0, type, gcd, cd, condition, conditionPm, rangeType,
             rangePm, targetType, lock, affectRangeType, affectRangePm, affectTargetType, affectCondition,
             affectConditionPm, list(effects), list(randomEffects), costHp, costEnergy, repeat, aniInterval,
             aniStopDura, prepareRounds, "img", 1);
}

// pm is a list inside a single column, while pm2 and pm3 are plain numbers.
std::string EffectRow::text() const {
  return csv(id, "effect", 0, 0, 0, 0, rate, duration, interval, type, addition, formula, list(pm), pm2, pm3);
}

void loadTableText(DataBaseReader* table, const std::string& text) {
  // Drops the old rows before the new text is parsed.
  table->reset();
  table->initWithString(text);
  table->loadDBFromLocal();
}

// The last row ends with a newline too; no rows give an empty text.
std::string joinRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Replaces all three tables even when a list is empty, so passing only cards also removes the
// skills and effects of an earlier test.
void loadBattleTables(const std::vector<CardRow>& cards, const std::vector<SkillRow>& skills,
                      const std::vector<EffectRow>& effects) {
  std::vector<std::string> rows;
  for (const CardRow& row : cards) rows.push_back(row.text());
  loadTableText(GetCardInfoConfig(), joinRows(rows));
  rows.clear();
  for (const SkillRow& row : skills) rows.push_back(row.text());
  loadTableText(GetSkillInfoConfig(), joinRows(rows));
  rows.clear();
  for (const EffectRow& row : effects) rows.push_back(row.text());
  loadTableText(GetSkillEffectConfig(), joinRows(rows));
}

bool loadSampleTables(const std::string& dir, std::string* error) {
  struct Source {
    const char* file;
    DataBaseReader* table;
  };
  const Source sources[] = {
      {"card.txt", GetCardInfoConfig()},       {"skill.txt", GetSkillInfoConfig()},
      {"effect.txt", GetSkillEffectConfig()},  {"monster.txt", GetEnemyInfoConfig()},
      {"monstergroup.txt", GetMapEmbattleInfoConfig()}, {"monsterrd.txt", GetMonsterRandomConfig()},
      {"skillappear.txt", GetBattleAniConfig()},
  };
  // Stops at the first missing file; the tables before it in the list have already been replaced
  // by then.
  for (const Source& source : sources) {
    std::string path = dir + "/" + source.file;
    // Binary mode hands the table the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (error) *error = "missing " + path;
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    loadTableText(source.table, text.str());
  }
  return true;
}

}  // namespace zr::test
