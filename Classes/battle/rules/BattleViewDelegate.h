// BattleViewDelegate: the one way the battle rules tell the screen what
// happened: figures moved or shown, skills and records to present, buffs
// and stealth, preparation, death and revival, super skills to queue, toasts
// and the battle's notifications. Every operation does nothing here, so a
// battle without a screen is simulated exactly; the battle view overrides
// what it shows. Nothing here may change a rule value.
#pragma once

namespace engine {
class String;
}
namespace zr::animation {
class ZRAnimation;
class ZRCharaInst;
}

class BattleCard;
class BattleCardBuff;
class BattleCardSkill;
struct SkillShowInfo;

class BattleViewDelegate {
 public:
  virtual ~BattleViewDelegate() = default;

  // The card's cell or grid count changed: its drawing order is re-sorted.
  virtual void onCardOrderChanged(BattleCard* card) {}
  // A card starts hidden; only changes are told (the first when it is
  // placed within the drawn columns).
  virtual void onCardVisibleChanged(BattleCard* card, bool visible) {}
  // Once per tick for every card of a cell: the acting card and the cell's live count.
  virtual void onCardTopChanged(BattleCard* card, bool top, int liveCount) {}
  virtual void onCardWalked(BattleCard* card, int fromPos, int toPos) {}
  // The card stepped off the field at the far edge and walks out of sight.
  virtual void onCardSteppedOff(BattleCard* card) {}
  // A blink is drawn with its skill's records; this only says where it went.
  virtual void onCardBlinked(BattleCard* card, int fromPos, int toPos) {}

  // A fired skill's records are ready to present (outside super-skill mode).
  virtual void onSkillEffectsPlayed(BattleCardSkill* skill) {}
  // A super skill fired inside the tick; the battle screen queues its presentation.
  virtual void onSuperSkillFired(BattleCardSkill* skill) {}
  // A record to show on its target now (periodic buffs, reflect, HP cost).
  virtual void onRecordShown(const SkillShowInfo& record, float delay) {}
  virtual void onSkillPrepareStarted(BattleCard* card) {}
  virtual void onSkillPrepareReset(BattleCard* card) {}

  // A buff is deleted (its picture goes); stealth changes the figure's opacity.
  virtual void onBuffRemoved(BattleCard* card, const BattleCardBuff* buff) {}
  virtual void onStealthChanged(BattleCard* card, int effectId, bool added) {}

  virtual void onCardRevived(BattleCard* card) {}
  // After every postRun: the super-skill glow follows the status.
  virtual void onSuperSkillStatusRefreshed(BattleCard* card) {}
  // Ladder: nothing of the other side is left ahead in the card's lane.
  virtual void onLadderPathClear(BattleCard* card) {}

  // A toast with the text of a localisation key.
  virtual void onToast(const char* key) {}
  // "notify_ladder_reach_end" with {"camp", "row"}.
  virtual void onLadderReachEnd(int camp, int row) {}
  // "notify_dropcard": a monster dead for good leaves a drop of that object
  // id; told once, when the rules let it go (the view times its picture).
  virtual void onDropCard(BattleCard* card, int objId, float delay) {}

  // The card's figure finished a cycle of an animation, or reached a keyframe event.
  virtual void onCardAnimationEnded(BattleCard* card, zr::animation::ZRAnimation* animation,
                                    zr::animation::ZRCharaInst* instance) {}
  virtual void onCardAnimationEvent(BattleCard* card, engine::String* event, zr::animation::ZRCharaInst* instance) {}
};
