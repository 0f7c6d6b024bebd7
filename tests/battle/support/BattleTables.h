// Row builders for the card, skill and effect tables, so that a test states
// only the columns it cares about, and loaders for table text.
#pragma once
#include <string>
#include <vector>

class DataBaseReader;

namespace zr::test {

struct CardRow {
  int type = 0;
  int cardClass = 1;
  int quality = 1;
  int evoId = 0;
  int attack = 100;
  int hp = 1000;
  int moveGcd = 5;
  int moveSpeed = 10;
  int common = 0;
  int special = 0;
  int passive = 0;
  int captain = 0;
  int super = 0;
  std::string text() const;
};

struct SkillRow {
  int id = 0;
  int showCard = 0;
  int type = 1;
  int gcd = 0;
  int cd = 0;
  int condition = 0;
  int conditionPm = 0;
  int rangeType = 1;
  int rangePm = 3;
  int targetType = 0;
  int lock = 0;
  int affectRangeType = 0;
  int affectRangePm = 0;
  int affectTargetType = 0;
  int affectCondition = 1;
  int affectConditionPm = 0;
  std::vector<int> effects;
  std::vector<int> randomEffects;
  int costHp = 0;
  int costEnergy = 0;
  int repeat = 0;
  int aniInterval = 0;
  int aniStopDura = 0;
  int prepareRounds = 0;
  std::string text() const;
};

struct EffectRow {
  int id = 0;
  int rate = 100000;
  int duration = 0;
  int interval = 0;
  int type = 0;
  int addition = 0;
  int formula = 0;
  std::vector<int> pm{0};
  int pm2 = 0;
  int pm3 = 0;
  std::string text() const;
};

// Replaces a table's rows with the text and indexes them.
void loadTableText(DataBaseReader* table, const std::string& text);
std::string joinRows(const std::vector<std::string>& rows);
void loadBattleTables(const std::vector<CardRow>& cards, const std::vector<SkillRow>& skills,
                      const std::vector<EffectRow>& effects);
// The plain sample tables of a folder (assets/tables/: card, skill, effect,
// monster, formations, monster pools, skill animations); false when one is
// missing.
bool loadSampleTables(const std::string& dir, std::string* error = nullptr);

}  // namespace zr::test
