/*
 * Reads skillappear.dat into animation rows and finds them by id. parse() converts delays and
 * builds sound paths, so rows hold ready values; loadDBFromLocal() must then index m_rows before
 * getDatById() can find anything.
 */
#include "data/config/BattleAniConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

BattleAniConfig::BattleAniConfig() = default;

BattleAniConfig::~BattleAniConfig() { BattleAniConfig::reset(); }

void BattleAniConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void BattleAniConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 5, "skillappear.dat", [this](TableCursor& c) {
    auto* dat = newRow<BattleAniDat>();
    dat->setAniId(c.nextInt());
    // Milliseconds in the file, seconds in the row.
    dat->setAniDelay(static_cast<float>(c.nextInt() / 1000.0));
    dat->setAniName(parsed(c.nextText()));
    // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25, where integer division would give
    // 0.
    dat->setSfxDelay(static_cast<float>(c.nextInt() / 1000.0));
    const std::string_view sound = c.nextText();
    // Both forms leave the name empty instead of building sound/effect/skill/0.mp3.
    if (sound.empty() || sound == "0") {
      dat->setSfxName(std::string_view());
    } else {
      // A column holding hit gives sound/effect/skill/hit.mp3.
      dat->setSfxName(TableText::Joined{"sound/effect/skill/", sound, ".mp3"});
    }
    keepRow(dat, c);
  });
}

void BattleAniConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<BattleAniDat*>(base);
    m_index.emplace(dat->getAniId(), dat);
  }
}

BattleAniDat* BattleAniConfig::getDatById(int aniId) {
  auto it = m_index.find(aniId);
  return it == m_index.end() ? nullptr : it->second;
}

BattleAniConfig* GetBattleAniConfig() { return static_cast<BattleAniConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeBattleAni)); }
