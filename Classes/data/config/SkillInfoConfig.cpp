#include "data/config/SkillInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SkillInfoConfig::SkillInfoConfig() = default;

SkillInfoConfig::~SkillInfoConfig() { SkillInfoConfig::reset(); }

void SkillInfoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void SkillInfoConfig::initWithString(std::string_view text) {
  TableParser::forEachRow(text, 32, "skill.dat", [this](const TableRow& r) {
    auto* dat = newRow<SkillInfoDat>();
    dat->setSkillId(r.intAt(0));
    dat->setSkillName(r.column(1));
    dat->setSkillDetail(r.column(2));
    dat->setSkillDescribe(r.column(3));
    dat->setSkillShowCard(r.intAt(4));
    dat->setSkillShowEffect(r.intAt(5));
    dat->setSkillShowDirEffect(r.intAt(6));
    dat->setSkillShowGridEffect(r.intAt(7));
    dat->setSkillType(r.intAt(8));
    dat->setSkillGcd(r.intAt(9));
    dat->setSkillCd(r.intAt(10));
    dat->setSkillCondition(r.intAt(11));
    dat->setConditionPm(r.intAt(12));
    dat->setRangeType(r.intAt(13));
    dat->setRangePm(r.intAt(14));
    dat->setTargeType(r.intAt(15));
    dat->setTargeLock(r.intAt(16));
    dat->setAffectRangeType(r.intAt(17));
    dat->setAffectRangePm(r.intAt(18));
    dat->setAffectTargetType(r.intAt(19));
    dat->setAffectTargetCondition(r.intAt(20));
    dat->setAffectTargetConditionPm(r.intAt(21));
    dat->setEffectList(r.intsAt(22));
    dat->setRandomEffectList(r.intsAt(23));
    dat->setCostHp(r.intAt(24));
    dat->setCostEnergy(r.intAt(25));
    dat->setRepeatNum(r.intAt(26));
    dat->setAniInterval(r.intAt(27));
    dat->setAniStopDura(r.intAt(28));
    dat->setPrepareRounds(r.intAt(29));
    dat->setSkillImgName(r.column(30));
    dat->setSkillRarity(r.intAt(31));
    // A single 0 in a list column means the skill has no such effects.
    auto noEffect = [](const std::vector<int>& list) { return list.size() == 1 && list[0] == 0; };
    if (noEffect(r.intsAt(22))) dat->clearEffectList();
    if (noEffect(r.intsAt(23))) dat->clearRandomEffectList();
    addRow(dat);
  });
}

void SkillInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    auto* dat = static_cast<SkillInfoDat*>(base);
    m_index.emplace(dat->getSkillId(), dat);
  }
}

void SkillInfoConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    entry.second->setSkillName(localizedText("SkillName_%d", entry.first));
    entry.second->setSkillDetail(localizedText("SkillIntro_%d", entry.first));
  }
}

SkillInfoDat* SkillInfoConfig::getDatByID(int skillId) {
  auto it = m_index.find(skillId);
  return it == m_index.end() ? nullptr : it->second;
}

SkillInfoConfig* GetSkillInfoConfig() { return static_cast<SkillInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSkillInfo)); }
