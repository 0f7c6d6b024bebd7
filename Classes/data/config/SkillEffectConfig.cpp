#include "data/config/SkillEffectConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SkillEffectConfig::SkillEffectConfig() = default;

SkillEffectConfig::~SkillEffectConfig() { SkillEffectConfig::reset(); }

void SkillEffectConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void SkillEffectConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 15, "effect.dat", [this](const TableRow& r) {
    auto* dat = newRow<SkillEffectDat>();
    dat->setEffectId(r.intAt(0));
    dat->setEffectDescribe(r.column(1));
    dat->setEffectShowCard(r.intAt(2));
    dat->setEffectShowEffect(r.intAt(3));
    dat->setEffectShowDirEffect(r.intAt(4));
    dat->setBuffEffect(r.intAt(5));
    dat->setEffectRate(r.intAt(6));
    dat->setDuration(r.intAt(7));
    dat->setInterval(r.intAt(8));
    dat->setEffectType(r.intAt(9));
    dat->setEffectAddition(r.intAt(10));
    dat->setEffectFormula(r.intAt(11));
    dat->setEffectFormulaPm(r.intsAt(12));
    dat->setEffectFormulaPm2(r.intAt(13));
    dat->setEffectFormulaPm3(r.intAt(14));
    addRow(dat);
  });
}

void SkillEffectConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<SkillEffectDat*>(base);
    m_index.emplace(dat->getEffectId(), dat);
  }
}

void SkillEffectConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    entry.second->setEffectDescribe(localizedText("EffectDes_%d", entry.first));
  }
}

SkillEffectDat* SkillEffectConfig::getDatByID(int effectId) {
  auto it = m_index.find(effectId);
  return it == m_index.end() ? nullptr : it->second;
}

SkillEffectConfig* GetSkillEffectConfig() { return static_cast<SkillEffectConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSkillEffect)); }
