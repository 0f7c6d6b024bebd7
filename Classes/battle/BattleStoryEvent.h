// BattleStoryEvent: one scripted moment of a story battle: a story card
// entering the field (type 0) or a card's super skill being unlocked
// (type 1) at a turn of the rules, with the story row it comes from (none
// for the friend's super skill in the tutorial).
#pragma once

class StoryDat;

struct BattleStoryEvent {
  enum Type { kCardEnters = 0, kSuperSkillUnlocked = 1 };
  int type = kCardEnters;
  int turn = 0;
  const StoryDat* row = nullptr;
};

// Ascending turn.
inline bool sorter_story_events(const BattleStoryEvent& a, const BattleStoryEvent& b) { return a.turn < b.turn; }
