/*
 * Turns the lines of effect.dat into effect rows and finds them by effect id. Control runs from
 * parse to loadDBFromLocal, which fills the index; both getDatByID and updateLocalizedStrings work
 * through that index and see no row before then.
 */
#include "data/config/SkillEffectConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SkillEffectConfig::SkillEffectConfig() = default;

SkillEffectConfig::~SkillEffectConfig() { SkillEffectConfig::reset(); }

void SkillEffectConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void SkillEffectConfig::parse(std::string_view text) {
  TableParser::forEachLine(text, 15, "effect.dat", [this](TableCursor& c) {
    // The reads below take the 15 columns from left to right, so their order is the file's column
    // layout; swapping two of them would put values into the wrong fields.
    auto* dat = newRow<SkillEffectDat>();
    dat->setEffectId(c.nextInt());
    dat->setEffectDescribe(parsed(c.nextText()));
    dat->setEffectShowCard(c.nextInt());
    dat->setEffectShowEffect(c.nextInt());
    dat->setEffectShowDirEffect(c.nextInt());
    dat->setBuffEffect(c.nextInt());
    dat->setEffectRate(c.nextInt());
    dat->setDuration(c.nextInt());
    dat->setInterval(c.nextInt());
    dat->setEffectType(c.nextInt());
    dat->setEffectAddition(c.nextInt());
    dat->setEffectFormula(c.nextInt());
    dat->setEffectFormulaPm(c.nextInts());
    dat->setEffectFormulaPm2(c.nextInt());
    dat->setEffectFormulaPm3(c.nextInt());
    keepRow(dat, c);
  });
}

void SkillEffectConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    // The cast is unchecked and relies on parse creating rows of this type alone.
    auto* dat = static_cast<SkillEffectDat*>(base);
    m_index.emplace(dat->getEffectId(), dat);
  }
}

void SkillEffectConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    // Replaces the description read from the table; effect 12 gets the text for EffectDes_12.
    entry.second->setEffectDescribe(localizedText("EffectDes_%d", entry.first));
  }
}

SkillEffectDat* SkillEffectConfig::getDatByID(int effectId) {
  auto it = m_index.find(effectId);
  return it == m_index.end() ? nullptr : it->second;
}

SkillEffectConfig* GetSkillEffectConfig() { return static_cast<SkillEffectConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSkillEffect)); }
