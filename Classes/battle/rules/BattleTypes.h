// BattleTypes: the small integer codes shared by every battle rule (battle
// types, camps, roles, effect types, the skill rows' conditions, shapes,
// locks and target conditions, super-skill refusals, word kinds) and the
// field's and the clock's constants.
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

// TargeType and AffectTargetType: this value means the owner's opponents,
// any other the owner's own camp.
constexpr int kSkillTargetsOpponents = 0;

// SkillCondition of a skill row, with ConditionPm as its parameter.
enum SkillConditionKind {
  kSkillConditionAlways = 0,
  kSkillConditionAttackRage = 1,
  kSkillConditionHitRage = 2,
  kSkillConditionHpRate = 3,  // HP / HP limit in rate units at most the parameter
  kSkillConditionDeadTicks = 4,
  kSkillConditionBothRages = 5,
};

// RangeType: the shape of the cells a skill may lock on.
enum SkillRangeType {
  kSkillRangeOwnCell = 0,
  kSkillRangeLine = 1,
  kSkillRangeRect = 2,
};

// TargeLock: which cell of the range a skill locks on.
enum SkillLockType {
  kLockNear = 0,
  kLockFar = 1,
  kLockRandom = 2,  // draws one number from the battle stream
};

// AffectRangeType: the shape of the cells an effect covers around the locked cell.
enum AffectRangeType {
  kAffectLockedCell = 0,
  kAffectLane = 1,
  kAffectColumn = 2,
  kAffectCross = 3,
  kAffectDiamond = 4,
  kAffectSquare = 5,
  kAffectColumnsAhead = 6,
  kAffectConeAhead = 7,
  kAffectCellsAhead = 8,
  kAffectThreeLanes = 9,
  kAffectCardsBehind = 10,  // the locked cell, then the cards behind it
};

// AffectTargetCondition: which cards of the covered cells an effect hits,
// with AffectTargetConditionPm as the count (or the class) n.
enum AffectTargetCondition {
  kTargetFirstPerCell = 0,  // up to n live cards of each cell
  kTargetAllLive = 1,
  kTargetOwner = 2,
  kTargetMostHpLost = 3,
  kTargetOfClass = 4,
  kTargetLowestHp = 5,
  kTargetLowestHpRate = 6,
  kTargetRandom = 7,
  kTargetHighestHp = 8,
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

// The direction of a blink (the effect's first parameter).
enum BlinkDirection {
  kBlinkForward = 1,
  kBlinkBackward = 2,
  kBlinkLaneUp = 3,
  kBlinkLaneDown = 4,
};

// A card's special-skill preparation.
enum SkillPrepareState {
  kSkillPrepareIdle = 0,
  kSkillPreparing = 1,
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
// Energy each side gains per tick, and each side's energy when a ladder battle starts.
constexpr int kBattleEnergyPerTick = 100;
constexpr int kLadderStartEnergy = 12000;
// A tap on a card more than this short of its super skill's cost opens the card's detail.
constexpr int kShowDetailEnergyShortfall = 6000;
// The length of one tick at battle speed 1.
constexpr float kBattleTickSeconds = 0.1f;
// Position id = column * lanes + lane. Positions 0..49 (columns 0..9) are
// the play area; the rest is staging.
constexpr int kBattleLaneCount = 5;
constexpr int kBattleColumnCount = 80;
constexpr int kBattlePlayColumns = 10;
constexpr int kBattlePosCount = kBattleColumnCount * kBattleLaneCount;
constexpr int kBattleVisiblePosCount = kBattlePlayColumns * kBattleLaneCount;
// A card that walks or wanders up to this column is shown; one that blinks or
// is placed, up to the column before it.
constexpr int kBattleWalkShownColumn = 11;
constexpr int kBattleShownColumn = 10;

// A mask bit for an effect type; types outside 0..31 have none (a shift by
// 32 or more, or by a negative count, is undefined).
inline int battleTypeBit(int type) { return (type >= 0 && type < 32) ? static_cast<int>(1u << type) : 0; }
