/*
 * Models one card: its stored progress, the values derived from config tables, and questions about
 * strength, evolution and missing experience. The loaders copy the stored numbers and then call
 * refresh, which looks up the type's row, scales base attack and HP to the level, and ends by
 * applying the passive skill. Direct changes to type, level or scale factor therefore show in the
 * derived values only after another refresh. Evolution checks reach through the game data to the
 * card collection and the item bag.
 */
#include "data/model/CardData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "battle/rules/BattleFormula.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/EvoConfig.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillLevelConfig.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/GameData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Bool.h"
#include "engine/Integer.h"

CardData* CardData::create() {
  auto* card = new CardData();
  card->autorelease();
  return card;
}

CardData::CardData() = default;
CardData::~CardData() = default;

// The positions are fixed: uid, type, exp, level, then level and exp of the special skill, then of
// the passive skill. A ninth element, the lock, is optional, and its absence means unlocked.
void CardData::parse(const engine::Array* data) {
  if (!data) return;
  auto at = [data](size_t i) { return WireValue::toInt(data->objectAtIndex(i)); };
  setUid(at(0));
  m_type = at(1);
  m_exp = at(2);
  m_level = at(3);
  m_specialSkillLv = at(4);
  m_specialSkillExp = at(5);
  m_passiveSkillLv = at(6);
  m_passiveSkillExp = at(7);
  setScaleFactor(100000);
  m_lock = data->count() >= 9 ? (WireValue::toBool(data->objectAtIndex(8)) ? 1 : 0) : 0;
  refresh();
}

// Experience values and the lock are not set here and keep what the object already had.
void CardData::loadWithData(int uid, int ownerId, int type, int level, int specialSkillLv, int passiveSkillLv,
                            int scaleFactor) {
  setUid(uid);
  setOwnerId(ownerId);
  m_type = type;
  m_level = level;
  m_specialSkillLv = specialSkillLv;
  m_passiveSkillLv = passiveSkillLv;
  setScaleFactor(scaleFactor);
  refresh();
}

// The product of two ints is exact in a double, so only the division rounds;
// a factor divided first (0.145 for 14500) can come out one short.
int CardData::scaled(int value) const {
  return BattleFormula::toInt(std::trunc(static_cast<double>(value) * getScaleFactor() / 100000.0));
}

void CardData::refresh() {
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_type);
  // These defaults are set before the row check, so that a card of unknown type gets them as well.
  setBaseDamageReduce(0);
  setBaseDamageImmune(0);
  setBaseHit(100000);
  setBaseDodge(0);
  setBaseCrit(0);
  setBaseTenacity(0);
  if (!row) {
    // A type the table does not know: nothing to derive, and nothing to fight with.
    m_commonSkillId = m_specialSkillId = m_passiveSkillId = m_captainSkillId = m_superSkillId = 0;
    m_lead = 0;
    m_baseAttack = m_baseHP = m_actualAttack = m_actualHp = 0;
    return;
  }
  setCardClass(row->getCardClass());
  const std::string picture = row->getPicture();
  setNormalPicture("card/middle/medium_" + picture);
  setFightPicture("card/fight/fight_" + picture);
  setDetailPicture("card/big/" + picture);
  setHeadPicture(row->getHeadImgName());
  setBigType(row->getBigType());
  setBaseMoveSpeed(row->getMoveSpeed());
  setBaseMoveSpeedGcd(row->getMoveSpeedGcd());
  m_commonSkillId = row->getCommonSkillId();
  m_specialSkillId = row->getSpecialSkillId();
  m_passiveSkillId = row->getPassiveSkillId();
  m_captainSkillId = row->getCaptainSkillId();
  m_superSkillId = row->getSuperSkillId();
  m_stars = row->getStars();
  m_lead = row->getLead();
  m_quality = row->getQuality();
  m_phase = row->getPhase();
  m_baseAttack = scaled(BattleFormula::growth(row->getBaseAttack(), row->getAddAttack(), m_level));
  m_baseHP = scaled(BattleFormula::growth(row->getBaseHP(), row->getAddHP(), m_level));
  // Must come last: it reads the passive skill id and the base values set just above.
  calculateActualAttackAndHp();
}

// Every effect is computed from the base values and only summed here, so the order of effects does
// not matter and one effect never builds on another. Without a passive skill row the actual values
// equal the base values.
void CardData::calculateActualAttackAndHp() {
  const SkillInfoDat* skill = m_passiveSkillId ? GetSkillInfoConfig()->getDatByID(m_passiveSkillId) : nullptr;
  if (!skill) {
    m_actualAttack = m_baseAttack;
    m_actualHp = m_baseHP;
    return;
  }
  long long flatAttack = 0, attackRate = 0, flatHp = 0, hpRate = 0;
  // Only a passive that acts on its own card changes the card's own numbers.
  if (skill->getTargeType() == 1 && skill->getAffectTargetType() == 1) {
    for (int effectId : skill->effectIds()) {
      const SkillEffectDat* effect = GetSkillEffectConfig()->getDatByID(effectId);
      if (!effect || (effect->getEffectType() != 4 && effect->getEffectType() != 5)) continue;
      long long r = BattleFormula::effectResult(effect, m_passiveSkillLv, m_baseAttack, m_baseHP, m_baseHP, 1);
      // Additions 1 and 2 feed attack as a flat amount and as a rate; 3 and 4 do the same for HP.
      // Other codes are ignored.
      switch (effect->getEffectAddition()) {
        case 1: flatAttack += r; break;
        case 2: attackRate += r; break;
        case 3: flatHp += r; break;
        case 4: hpRate += r; break;
        default: break;
      }
    }
  }
  m_actualHp = BattleFormula::finalAttr(m_baseHP, static_cast<int>(flatHp), static_cast<int>(hpRate));
  m_actualAttack = BattleFormula::finalAttr(m_baseAttack, static_cast<int>(flatAttack), static_cast<int>(attackRate));
}

// Uses the order that parse reads. The ninth element is false whatever m_lock holds.
engine::Array* CardData::toServerDataArray() const {
  engine::Array* out = engine::Array::createWithCapacity(9);
  const int values[8] = {getUid(),         m_type,          m_exp, m_level, m_specialSkillLv, m_specialSkillExp,
                         m_passiveSkillLv, m_passiveSkillExp};
  for (int v : values) out->addObject(engine::Integer::create(v));
  out->addObject(engine::Bool::create(false));
  return out;
}

std::string CardData::toString() const {
  // Eight ints take at most 11 characters each; with seven separators and the end mark that makes
  // 96, so 128 is enough.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%d;%d;%d;%d;%d;%d;%d;%d", getUid(), m_type, m_exp, m_level, m_specialSkillLv,
                m_specialSkillExp, m_passiveSkillLv, m_passiveSkillExp);
  return buffer;
}

// The reverse of toString. All pieces are checked before the first field is written, so a false
// result leaves the card unchanged. The text "7;101;0;30;1;0;1;0" gives uid 7, type 101 and level
// 30.
bool CardData::parseString(const std::string& text) {
  std::vector<int> values;
  size_t start = 0;
  // The comparison includes the end of the text, so a separator after the eighth number yields one
  // more piece and the text is refused.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    int v = 0;
    if (!WireValue::parseDecimalKey(text.substr(start, end - start), v)) return false;
    values.push_back(v);
    if (values.size() > 8) return false;
    start = end + 1;
  }
  if (values.size() != 8) return false;
  setUid(values[0]);
  m_type = values[1];
  m_exp = values[2];
  m_level = values[3];
  m_specialSkillLv = values[4];
  m_specialSkillExp = values[5];
  m_passiveSkillLv = values[6];
  m_passiveSkillExp = values[7];
  setScaleFactor(100000);
  m_lock = 0;
  refresh();
  return true;
}

// Multiplies a cubic level curve by factors for special skill, passive skill, stars and quality
// with phase. At level 30, t is 2 and g is 24.8. With quality 5, 5 stars, phase 0 and both skills
// at level 1, the factors are 1.31, 1.105, 1.1 and 1.03, which gives about 40.67 and returns 40.
int CardData::getCombatValue() const {
  const double t = m_level / 15.0;
  const double q = m_quality, s = m_stars, p = m_phase;
  const double g = 1.35 * t * t * t - 3.5 * t * t + 12 * t + 4;
  const double fa = (q < 3 ? 1.2 : 1.2 + (q - 3) * 0.05) + m_specialSkillLv * 0.01;
  const double fb = (q < 3 ? 1.05 : 1.05 + (q - 3) * 0.025) + m_passiveSkillLv * 0.005;
  const double fs = s < 3 ? 1.0 : 1 + (s - 3) * 0.05;
  const double fq = 0.88 + (q + p * 0.4) * 0.03;
  const double value = std::trunc(g * fa * fb * fs * fq);
  // Converting a double outside the int range is undefined in C++, so the value is limited before
  // the cast.
  if (!(value < 2147483647.0)) return 2147483647;
  if (!(value > -2147483648.0)) return -2147483647 - 1;
  return static_cast<int>(value);
}

bool CardData::canAutoSell() const {
  const int t = getBigType();
  return t == 2 || t == 3 || t == 7;
}

bool CardData::canLvLabelFlash() const { return m_phase >= 1 && m_phase <= 98; }

// Only cards with 5 stars and quality 5 have a status; phases 0 and 1 share status 0, and -1 means
// none.
int CardData::getLegendAniStatus() const {
  if (m_stars != 5 || m_quality != 5) return -1;
  switch (m_phase) {
    case 0:
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return -1;
  }
}

std::string CardData::getPhaseString() const {
  if (m_phase == 3) return "MAX";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "+%d", m_phase);
  return buffer;
}

// Returns 0 when the card can evolve, 1 when items are short, 2 when every material card is
// blocked but at least one is merely grouped, 3 when all are locked, 4 when there is no material
// or no evolution entry, and 5 when the level is below the limit or the type is unknown.
int CardData::getEvoCondition() const {
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_type);
  if (!row || m_level < row->getLevelLimit()) return 5;
  CardBagData* collection = GetGameData()->getCardBagData();
  // Grouped and locked cards are asked for too, so that blocked material (2 or 3) can be told
  // apart from having none (4).
  engine::Array* material = collection->getEvoResourceCards(getUid(), true, true);
  const EvoDat* evo = GetEvoConfig()->getDatById(row->getNextItemId());
  if (!material || material->empty() || !evo) return 4;
  BagData* bag = GetGameData()->getBagData();
  bool someUnlocked = false;
  for (engine::Ref* item : *material) {
    auto* card = static_cast<CardData*>(item);
    if (!card->isLock()) someUnlocked = true;
    if (collection->isInCardGroup(card->getUid()) || card->isLock()) continue;
    // A usable material card: the items alone decide.
    if (evo->getEvoItemNum1() > 0 && bag->getItemNumById(evo->getEvoItem1()) < evo->getEvoItemNum1()) return 1;
    if (evo->getEvoItemNum2() > 0 && bag->getItemNumById(evo->getEvoItem2()) < evo->getEvoItemNum2()) return 1;
    if (evo->getEvoItemNum3() < 1) return 0;
    return bag->getItemNumById(evo->getEvoItem3()) < evo->getEvoItemNum3() ? 1 : 0;
  }
  return someUnlocked ? 2 : 3;
}

// Prices only the shortfall: needing 10 and holding 4 at a replace price of 5 adds 30. Items held
// in full, or without a config row, add nothing.
int CardData::getEvoGemReplaceCost() const {
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_type);
  const EvoDat* evo = row ? GetEvoConfig()->getDatById(row->getNextItemId()) : nullptr;
  if (!evo) return 0;
  BagData* bag = GetGameData()->getBagData();
  const int items[3][2] = {{evo->getEvoItem1(), evo->getEvoItemNum1()},
                           {evo->getEvoItem2(), evo->getEvoItemNum2()},
                           {evo->getEvoItem3(), evo->getEvoItemNum3()}};
  long long cost = 0;
  for (const auto& item : items) {
    if (item[1] <= 0) continue;
    long long held = bag->getItemNumById(item[0]);
    if (held >= item[1]) continue;
    const ItemInfoDat* itemRow = GetItemInfoConfig()->getDatByID(item[0]);
    if (itemRow) cost += static_cast<long long>(itemRow->getReplacePrice()) * (item[1] - held);
  }
  return cost > 2147483647 ? 2147483647 : static_cast<int>(cost);
}

namespace {
int cardTotalExp(int level) {
  const CardLevelDat* row = GetCardLevelConfig()->getDatByLevel(level);
  return row ? row->getTotalExp() : 0;
}
int skillTotalExp(int level) {
  const SkillLevelDat* row = GetSkillLevelConfig()->getDatByLevel(level);
  return row ? row->getTotalExp() : 0;
}
// What is still needed to reach the limit: nothing at or past it, whatever
// the table holds for those levels.
int stillNeeded(int (*totalExp)(int), int limit, int level, int exp) {
  if (level >= limit) return 0;
  const long long need = static_cast<long long>(totalExp(limit)) - totalExp(level) - exp;
  return need > 0 ? WireValue::clampToInt(need) : 0;
}
}  // namespace

int CardData::getUpgradeToMaxNeedExp() const {
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_type);
  if (!row) return 0;
  return stillNeeded(cardTotalExp, row->getLevelLimit(), m_level, m_exp);
}

// Shares the skill level table with the passive skill getter; only the limit and the progress
// fields differ.
int CardData::getSSkillUpgradeToMaxNeedExp() const {
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_type);
  if (!row) return 0;
  return stillNeeded(skillTotalExp, row->getSpecialSkillLvLimit(), m_specialSkillLv, m_specialSkillExp);
}

int CardData::getPSkillUpgradeToMaxNeedExp() const {
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_type);
  if (!row) return 0;
  return stillNeeded(skillTotalExp, row->getPassiveSkillLvLimit(), m_passiveSkillLv, m_passiveSkillExp);
}

// A card of unknown type also counts as full, because all three getters return 0 without a row.
bool CardData::isAllExpMax() const {
  return getUpgradeToMaxNeedExp() == 0 && getSSkillUpgradeToMaxNeedExp() == 0 && getPSkillUpgradeToMaxNeedExp() == 0;
}
