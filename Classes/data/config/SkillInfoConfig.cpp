/*
 * Turns the lines of skill.dat into skill rows and finds them by skill id. The rows from parse are
 * put into the index by loadDBFromLocal, and getDatByID and updateLocalizedStrings depend on that
 * index. Localization therefore has to come after loading, or it finds nothing to change. The
 * index holds plain pointers, so reset empties it before the base class resets.
 */
#include "data/config/SkillInfoConfig.h"

#include "data/config/ConfigManager.h"
#include "data/config/TableParser.h"

SkillInfoConfig::SkillInfoConfig() = default;

SkillInfoConfig::~SkillInfoConfig() { SkillInfoConfig::reset(); }

void SkillInfoConfig::reset() {
  m_index.clear();
  DataBaseReader::reset();
}

void SkillInfoConfig::parse(std::string_view text) {
  // A single 0 in a list column means the skill has no such effects.
  auto noEffect = [](const std::vector<int>& list) { return list.size() == 1 && list[0] == 0; };
  TableParser::forEachLine(text, 32, "skill.dat", [this, &noEffect](TableCursor& c) {
    // The 32 columns are read strictly from left to right, so a new column needs its read at the
    // matching place and a higher count in the call above.
    auto* dat = newRow<SkillInfoDat>();
    dat->setSkillId(c.nextInt());
    dat->setSkillName(parsed(c.nextText()));
    dat->setSkillDetail(parsed(c.nextText()));
    dat->setSkillDescribe(parsed(c.nextText()));
    dat->setSkillShowCard(c.nextInt());
    dat->setSkillShowEffect(c.nextInt());
    dat->setSkillShowDirEffect(c.nextInt());
    dat->setSkillShowGridEffect(c.nextInt());
    dat->setSkillType(c.nextInt());
    dat->setSkillGcd(c.nextInt());
    dat->setSkillCd(c.nextInt());
    dat->setSkillCondition(c.nextInt());
    dat->setConditionPm(c.nextInt());
    dat->setRangeType(c.nextInt());
    dat->setRangePm(c.nextInt());
    dat->setTargeType(c.nextInt());
    dat->setTargeLock(c.nextInt());
    dat->setAffectRangeType(c.nextInt());
    dat->setAffectRangePm(c.nextInt());
    dat->setAffectTargetType(c.nextInt());
    dat->setAffectTargetCondition(c.nextInt());
    dat->setAffectTargetConditionPm(c.nextInt());
    // This list is stored and checked before the cursor reads the next one, so nothing here relies
    // on the reference staying good across a second nextInts call.
    const std::vector<int>& effects = c.nextInts();
    dat->setEffectList(effects);
    // A list {0} is stored and then emptied, so readers never meet 0 as an effect id from it; {0,
    // 5} stays as it is, and an empty list stays empty.
    if (noEffect(effects)) dat->clearEffectList();
    const std::vector<int>& randomEffects = c.nextInts();
    dat->setRandomEffectList(randomEffects);
    if (noEffect(randomEffects)) dat->clearRandomEffectList();
    dat->setCostHp(c.nextInt());
    dat->setCostEnergy(c.nextInt());
    dat->setRepeatNum(c.nextInt());
    dat->setAniInterval(c.nextInt());
    dat->setAniStopDura(c.nextInt());
    dat->setPrepareRounds(c.nextInt());
    dat->setSkillImgName(parsed(c.nextText()));
    dat->setSkillRarity(c.nextInt());
    keepRow(dat, c);
  });
}

void SkillInfoConfig::loadDBFromLocal() {
  for (DataBase* base : m_rows) {
    // The cast is unchecked and relies on parse creating rows of this type alone.
    auto* dat = static_cast<SkillInfoDat*>(base);
    m_index.emplace(dat->getSkillId(), dat);
  }
}

void SkillInfoConfig::updateLocalizedStrings() {
  for (auto& entry : m_index) {
    // Skill 7 gets the texts for SkillName_7 and SkillIntro_7 in place of those from the table.
    // The description from the fourth column is not touched here.
    entry.second->setSkillName(localizedText("SkillName_%d", entry.first));
    entry.second->setSkillDetail(localizedText("SkillIntro_%d", entry.first));
  }
}

SkillInfoDat* SkillInfoConfig::getDatByID(int skillId) {
  auto it = m_index.find(skillId);
  return it == m_index.end() ? nullptr : it->second;
}

// The cast is unchecked, so the manager must hold a SkillInfoConfig under this key; a null result
// would stay null.
SkillInfoConfig* GetSkillInfoConfig() { return static_cast<SkillInfoConfig*>(ConfigManager::getInstance()->getConfig(kCfgTypeSkillInfo)); }
