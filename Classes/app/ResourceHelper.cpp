/*
 * Turns ids, classes, levels and times into display data: picture paths, localized texts and
 * numbers. Object ids are sorted by isItem() and isCard() and looked up in the matching config
 * table, while the remaining ids have fixed cases or a text key. A missing row gives a fallback
 * value, such as an empty text, instead of an error. The three level functions share walkLevels(),
 * and getSkillDesc() builds its lines from getEffectDesc(). No function here keeps state between
 * calls.
 */
#include "app/ResourceHelper.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/util/DateTime.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/RandomUtil.h"
#include "battle/rules/BattleFormula.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/EvoConfig.h"
#include "data/config/EvoDat.h"
#include "data/config/CardLevelDat.h"
#include "data/config/PlayerConfig.h"
#include "data/config/PlayerDat.h"
#include "data/config/SkillEffectConfig.h"
#include "data/config/SkillEffectDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "data/config/SkillLevelConfig.h"
#include "data/config/SkillLevelDat.h"
#include "app/util/StringUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"

// An id that is neither an item, a card nor one of the listed objects gets the coin picture; an
// item or card whose row is missing gets an empty path instead.
std::string ResourceHelper::getObjImg(int id) {
  if (isItem(id)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
    return row ? row->getPicture() : std::string();
  }
  if (isCard(id)) {
    CardInfoDat* row = GetCardInfoConfig()->getDatByID(id);
    return row ? row->getPicture() : std::string();
  }
  switch (id) {
    case kObjIdGem: return "UI/main_960/icon_gem.png";
    case kObjIdFriendship: return "UI/settle_960/icon_friendship.png";
    case kObjIdStrength: return "UI/main_960/icon_tili.png";
    case kObjIdLuck: return "UI/map_960/map_icon_luck.png";
    case kObjIdPvpCoin: return "UI/main_960/icon_pvpcoin.png";
    case kObjIdTowerCoin: return "UI/main_960/icon_towercoin.png";
    case kObjIdPiece: return "UI/fragment_960/icon_piece.png";
    case kObjIdVipExp: return "UI/main_960/icon_vipexp.png";
    default: return "UI/main_960/icon_coin.png";
  }
}

int ResourceHelper::getObjRarity(int id) {
  if (isItem(id)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
    return row ? row->getQuality() : 5;
  }
  if (isCard(id)) {
    CardInfoDat* row = GetCardInfoConfig()->getDatByID(id);
    return row ? row->getQuality() : 5;
  }
  return id == kObjIdGem ? 5 : 4;
}

std::string ResourceHelper::getCardHeadImgName(int cardType) {
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(cardType);
  return row ? row->getHeadImgName() : std::string();
}

std::string ResourceHelper::getHeadBgImg(int rarity) {
  return StringUtil::stringWithFormat("UI/friend_960/friend_touxiangdi%02d.png", rarity);
}

std::string ResourceHelper::getItemBgImg(int rarity) {
  return StringUtil::stringWithFormat("UI/item_960/prop_kindbg%02d.png", rarity);
}

// Index 0 gives 6, 1 gives 9 and 12, the last, gives 15; an index outside the table gives 0.
int ResourceHelper::getLevelNum(int index) {
  static const int kLevels[] = {6, 9, 9, 12, 12, 12, 12, 15, 15, 15, 15, 15, 15};
  if (index < 0 || index >= static_cast<int>(sizeof(kLevels) / sizeof(kLevels[0]))) return 0;
  return kLevels[index];
}

std::string ResourceHelper::getCardClassName(int cardClass) {
  static const char* const kKeys[] = {"Battle_FilterAllClass", "Cards_Class_Tank", "Cards_Class_Warrior",
                                      "Cards_Class_Archer", "Cards_Class_Magician", "Cards_Class_Priest"};
  // The bound 5 is the last index of kKeys and has to move with it. "Other" is a fixed text, not a
  // localized one.
  if (cardClass < 0 || cardClass > 5) return "Other";
  return LocalizationUtil::getInstance()->getDataByKey(kKeys[cardClass]);
}

std::string ResourceHelper::getModeName(int mode) {
  return LocalizationUtil::getInstance()->getDataByKey("SelectLevel_Mode" + std::to_string(mode));
}

std::string ResourceHelper::getBigMapName(int bigMapId) {
  return LocalizationUtil::getInstance()->getDataByKey("SelectMap_MapName_" + std::to_string(bigMapId));
}

std::string ResourceHelper::getTimeString(int seconds) {
  // Below a day the text is a clock, 3725 giving 01:02:05; from 86400 on only days and hours are
  // passed, so 93784 gives 1 and 2.
  const int days = seconds / 86400;
  const int hours = seconds % 86400 / 3600;
  if (days == 0) {
    return StringUtil::stringWithFormat("%02d:%02d:%02d", hours, seconds % 3600 / 60, seconds % 60);
  }
  // The checked formatter: a table text whose conversions do not match two
  // integers gives an empty text, never a printf of the unknown.
  return LocalizationUtil::getInstance()->getFormattedDataByKey("TimeStr", days, hours);
}

std::string ResourceHelper::getInviteCode(long long number) {
  // A negative number keeps only its low 32 bits, so -1 becomes 4294967295 and the digits below
  // stay within A to Z.
  unsigned long long n = number < 0 ? static_cast<unsigned long long>(static_cast<unsigned int>(number))
                                    : static_cast<unsigned long long>(number);
  // Base 26 with A as zero, built from the last letter: 27 gives B, then B, and the padding makes
  // AAABB. The loop runs once even for 0, which ends as AAAAA. Padding only adds leading zeros;
  // from 26^5 = 11881376 on the code is longer than five letters.
  std::string code;
  do {
    code.insert(code.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  } while (n > 0);
  if (code.size() < 5) code.insert(0, 5 - code.size(), 'A');
  return code;
}

namespace {

std::string loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Class pictures: hero classes by number, monster classes by number - 10,
// class 0 (all) by a fixed picture.
std::string classImg(int cardClass, const char* hero, const char* monster, const char* none) {
  // hero and monster are printf patterns with one %d each, while none is returned as it stands.
  // Monster class 12 fills in 2.
  if (cardClass == 0) return none;
  if (ResourceHelper::isHeroClass(cardClass)) return StringUtil::stringWithFormat(hero, cardClass);
  return StringUtil::stringWithFormat(monster, cardClass - 10);
}

// Spends gained against the need of each level in turn; needs are per level, not running totals.
// From level 5 with 30 exp and a gain of 100, needs of 50 and 200 take 20 to reach level 6 and
// leave 80 exp there. A gain that just meets the need moves up with 0 exp, and a gain of zero or
// less changes nothing.
void walkLevels(const std::function<int(int)>& needAt, int level, int exp, int gained, int& outLevel, int& outExp) {
  while (gained > 0) {
    const int need = needAt(level);
    // The callers' lambdas return -1 for a level without a row, so the walk ends at the first
    // level the table lacks.
    if (need < 0) break;  // the highest level: the rest is dropped
    const int left = need - exp;
    if (gained < left) {
      exp += gained;
      break;
    }
    gained -= left > 0 ? left : 0;
    ++level;
    exp = 0;
  }
  outLevel = level;
  outExp = exp;
}

// The table text through the checked formatter; unformatted when it refuses.
template <class A>
std::string formatOr(const std::string& text, const A& arg) {
  std::string out;
  return StringUtil::formatChecked(out, text, {StringUtil::Arg(arg)}) ? out : text;
}

}  // namespace

std::string ResourceHelper::getCardClassBigImgName(int c) {
  return classImg(c, "UI/carddetail_960/detail_job_%d.png", "UI/carddetail_960/detail_mjob_%d.png",
                  "UI/carddetail_960/detail_mjob_1.png");
}
std::string ResourceHelper::getCardClassImgName(int c) {
  return classImg(c, "UI/battle_960/fight_job_%d.png", "UI/battle_960/fight_job_b%d.png",
                  "UI/battle_960/fight_job_0.png");
}
std::string ResourceHelper::getCardClassMainImgName(int c) {
  return classImg(c, "UI/main_960/job_%d.png", "UI/main_960/mjob_%d.png", "UI/main_960/mjob_1.png");
}
std::string ResourceHelper::getCardClassBubbleImgName(int c) {
  return classImg(c, "UI/battle_960/fight_job_c%d.png", "UI/battle_960/fight_job_d%d.png",
                  "UI/battle_960/fight_job_c0.png");
}
std::string ResourceHelper::getBookClassImg(int c) {
  return classImg(c, "UI/book_960/tujian_job_%d.png", "UI/book_960/tujian_mjob_%d.png",
                  "UI/book_960/tujian_mjob_1.png");
}

std::string ResourceHelper::getCardStarName(int stars) {
  return loc(stars == 0 ? "Battle_FilterAllStar" : "Cards_Rarity_" + std::to_string(stars));
}
std::string ResourceHelper::getCardQualityName(int quality) {
  return loc(quality == 0 ? "Battle_FilterAllStar" : "Cards_Quality_" + std::to_string(quality));
}
std::string ResourceHelper::getCardBigTypeName(int bigType) { return loc("Cards_Type_" + std::to_string(bigType)); }
std::string ResourceHelper::getItemTypeString(int subType) { return loc("Item_SubType" + std::to_string(subType)); }

std::string ResourceHelper::getObjName(int id) {
  if (isCard(id)) {
    CardInfoDat* row = GetCardInfoConfig()->getDatByID(id);
    return row ? row->getCardName() : std::string();
  }
  if (isItem(id)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
    return row ? row->getItemName() : std::string();
  }
  return loc("ItemName_" + std::to_string(id));
}

int ResourceHelper::getObjAniRarity(int id) {
  if (isItem(id)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(id);
    // A fragment counts as 3 whatever its quality; an item with no row falls through to
    // getObjRarity(), which gives 5.
    if (row && row->isFrag()) return 3;
  }
  return getObjRarity(id);
}

bool ResourceHelper::needShowGainGoodCardPopUp(int id) {
  if (!isCard(id)) return false;
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(id);
  return row && row->needShowInPopUpWhenGain();
}

std::string ResourceHelper::getEvoConditionStatusString(int status) {
  static const char* const kKeys[] = {nullptr, "Evo_CannotEvo_Item", "Evo_CannotEvo_InGroup", "Evo_CannotEvo_Lock",
                                      "Evo_CannotEvo_Resource", "Evo_CannotEvo_Level"};
  // The range test guards the lookup: kKeys[0] is null and only lines statuses 1 to 5 up with
  // their index. Status 0 and unknown ones read as Evo_CanEvo.
  return loc(status >= 1 && status <= 5 ? kKeys[status] : "Evo_CanEvo");
}

std::string ResourceHelper::getCardEvoConditionDesc(int cardType) {
  CardInfoDat* card = GetCardInfoConfig()->getDatByID(cardType);
  if (!card) return "";
  EvoDat* evo = GetEvoConfig()->getDatById(card->getNextItemId());
  if (!evo) return "";
  const std::string q = getCardQualityName(card->getQuality());
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  switch (evo->getEvoType()) {
    case 1:
      // Phase 0 still passes an empty second argument, so the number of arguments stays the same
      // for the text's conversions.
      return texts->getFormattedDataByKey("Evo_Condition1", q, card->getPhase() == 0 ? "" : card->getPhaseString());
    case 2:
      return texts->getFormattedDataByKey("Evo_Condition2", q, card->getCardName());
    case 3:
      return texts->getFormattedDataByKey("Evo_Condition3", q, getCardClassName(card->getCardClass()));
    case 4:
      return texts->getFormattedDataByKey("Evo_Condition4", q, card->getCardName());
    default:
      return "";
  }
}

// level and exp come in by value, so a caller may pass the same variables as outLevel and outExp.
// The card and skill versions differ only in the table they ask.
void ResourceHelper::getPlayerNextLevel(int level, int exp, int gained, int& outLevel, int& outExp) {
  walkLevels([](int l) { PlayerDat* r = GetPlayerConfig()->getDatByLevel(l); return r ? r->getNeedExp() : -1; },
             level, exp, gained, outLevel, outExp);
}
void ResourceHelper::getCardNextLevel(int level, int exp, int gained, int& outLevel, int& outExp) {
  walkLevels([](int l) { CardLevelDat* r = GetCardLevelConfig()->getDatByLevel(l); return r ? r->getNeedExp() : -1; },
             level, exp, gained, outLevel, outExp);
}
void ResourceHelper::getSkillNextLevel(int level, int exp, int gained, int& outLevel, int& outExp) {
  walkLevels([](int l) { SkillLevelDat* r = GetSkillLevelConfig()->getDatByLevel(l); return r ? r->getNeedExp() : -1; },
             level, exp, gained, outLevel, outExp);
}

std::string ResourceHelper::getRecordTimeStr(const std::string& isoTime) {
  static const char* const kJustNow = "刚刚挑战";
  const int64_t now = DateTime::getNow().getSecondsSince1970();
  const int64_t then = DateTime(isoTime).getSecondsSince1970();
  if (then >= now) return kJustNow;
  const int64_t diff = now - then;
  LocalizationUtil* texts = LocalizationUtil::getInstance();
  // Whole units are shown: 59 seconds would give 0 minutes and is raised to 1, 3600 gives 1 hour,
  // 86399 gives 23 hours and 86400 gives 1 day.
  if (diff <= 3599) return texts->getFormattedDataByKey("TIME_AGO_MINUTE", std::max<int64_t>(1, diff / 60));
  if (diff <= 86399) return texts->getFormattedDataByKey("TIME_AGO_HOUR", diff / 3600);
  if (diff > 8639999) return kJustNow;
  return texts->getFormattedDataByKey("TIME_AGO_DAY", diff / 86400);
}

std::string ResourceHelper::getEffectDesc(int effectId, int skillLevel, int attack) {
  SkillEffectDat* effect = GetSkillEffectConfig()->getDatByID(effectId);
  if (!effect) return "";
  const long long v = std::llabs(static_cast<long long>(BattleFormula::effectResult(effect, skillLevel, attack, 1, 1, 1)));
  const std::string text = effect->getEffectDescribe();
  switch (effect->getEffectType()) {
    case 4: case 5: case 13: case 15: case 16: case 17: {
      // The scaling turns 12500 into 12.5, dividing in double to keep the fraction. Type 4 with
      // addition 7 uses v unscaled.
      const double x = effect->getEffectType() == 4 && effect->getEffectAddition() == 7 ? static_cast<double>(v)
                                                                                         : v * 100 / 100000.0;
      // The argument has to match the text's conversion, so a %d text gets a whole number, 12.5
      // becoming 12, and the others get the double.
      if (text.find("%d") != std::string::npos) return formatOr(text, static_cast<long long>(x));
      return formatOr(text, x);
    }
    case 0: case 1: case 14:
      return formatOr(text, v);
    case 2: case 3: {
      // The total over the effect's life; an effect without an interval
      // acts once.
      const int interval = effect->getInterval();
      // Multiplying first loses less to rounding: v 50, duration 10 and interval 3 give 500 / 3 =
      // 166, where 50 * (10 / 3) would give 150. The test on interval also prevents a division by
      // zero.
      const long long total = interval > 0 ? v * effect->getDuration() / interval : v;
      return formatOr(text, total);
    }
    default:
      return text;
  }
}

std::string ResourceHelper::getSkillDesc(int skillId, int skillLevel, int attack) {
  SkillInfoDat* skill = GetSkillInfoConfig()->getDatByID(skillId);
  if (!skill) return "";
  std::string text = skill->getSkillDetail();
  // The skill's own text comes first, then the effect list, then the random effect list, each in
  // its stored order.
  for (const std::vector<int>& list : {skill->getEffectList(), skill->getRandomEffectList()}) {
    for (int id : list) {
      if (id <= 0) continue;
      const std::string d = getEffectDesc(id, skillLevel, attack);
      // Skipped before the line break is added, so an effect without a row leaves no blank line.
      if (d.empty()) continue;
      if (!text.empty()) text += "\n";
      text += d;
    }
  }
  return text;
}

float ResourceHelper::randomDura(float max) {
  // The remainder runs from -99999 to 99999 and its sign is dropped only afterwards, which avoids
  // negating the smallest int. A remainder of -25000 with a max of 2 gives 0.5; the factor ends at
  // 0.99999, just short of max.
  const int r = RandomUtil::nextInt() % 100000;
  return max * static_cast<float>((r < 0 ? -r : r) / 100000.0);
}
