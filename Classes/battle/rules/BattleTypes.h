// BattleTypes: the small integer codes shared by every battle rule (battle
// types, camps, roles, effect types, super-skill refusals, word kinds).
#pragma once

enum BattleType {
  kBattleTypeNormal = 1,
  kBattleTypeManual = 2,
  kBattleTypePvp = 100,
};

enum BattleCamp {
  kCampEnemy = 0,
  kCampPlayer = 1,
};

enum CardRole {
  kCardRoleNormal = 0,
  kCardRoleCaptain = 1,
  kCardRoleFriend = 2,
};

// The effect type of an effect row; also the bit number in the buff and
// immunity masks.
enum SkillEffectType {
  kEffectDamage = 0,
  kEffectHeal = 1,
  kEffectPeriodicDamage = 2,
  kEffectPeriodicHeal = 3,
  kEffectAttribute = 4,
  kEffectAttribute2 = 5,
  kEffectStun = 6,
  kEffectRoot = 7,
  kEffectSilence = 8,
  kEffectImmunity = 9,
  kEffectStealth = 10,
  kEffectBlink = 11,
  kEffectNone = 12,
  kEffectReviveHeal = 13,
  kEffectDrain = 14,
  kEffectDamageByHpLimit = 15,
  kEffectHealByHpLimit = 16,
  kEffectReflect = 17,
  kEffectChaos = 18,
};

enum SkillTypeKind {
  kSkillTypeCommon = 1,
  kSkillTypeSpecial = 2,
  kSkillTypeSuper = 5,
};

enum SuperSkillStatus {
  kSuperSkillUsable = 0,
  kSuperSkillForceDisabled = 1,
  kSuperSkillEnemyCard = 2,
  kSuperSkillNone = 3,
  kSuperSkillOffField = 4,
  kSuperSkillUnavailable = 5,
  kSuperSkillEnergyShort = 6,
  kSuperSkillStunnedOrSilenced = 7,
  kSuperSkillConfigMissing = 8,
  kSuperSkillNoTarget = 9,
};

enum ShowWordKind {
  kShowWordNone = 0,
  kShowWordImmune = 1,
  kShowWordInterrupted = 2,
  kShowWordPurified = 3,
};

// The current skill a card presents.
enum CurrentSkillKind {
  kCurrentSkillCommon = 0,
  kCurrentSkillSpecial = 1,
  kCurrentSkillSuper = 2,
};

// Rates, chances and factors are integers in units of 1/100000.
constexpr int kBattleRateUnit = 100000;
// Battle random numbers lie in 0 .. kBattleRandomRange - 1.
constexpr int kBattleRandomRange = 100000;
constexpr int kBattleEnergyMax = 30000;
// Positions 0..49 (columns 0..9) are the play area; the rest is staging.
constexpr int kBattleVisiblePosCount = 50;
constexpr int kBattleLaneCount = 5;
constexpr int kBattleColumnCount = 80;
constexpr int kBattlePlayColumns = 10;

// A mask bit for an effect type; types outside 0..31 have none (a shift by
// 32 or more, or by a negative count, is undefined).
inline int battleTypeBit(int type) { return (type >= 0 && type < 32) ? static_cast<int>(1u << type) : 0; }
