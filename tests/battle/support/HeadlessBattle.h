// HeadlessBattle: runs a whole battle without a screen, as the battle screen
// would drive it (cards placed, fight started, one tick per call until the
// rules say the battle is over), and records a per-tick trace. A tool for the
// tests and the benchmark, not a game feature.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

class BattleCard;
class BattleViewDelegate;
class CardData;
class CardGroupData;

namespace zr::test {

struct SetupCard {
  int uid = 0;
  int type = 0;
  int level = 1;
  int specialSkillLv = 1;
  int passiveSkillLv = 1;
  int pos = 0;
  int role = 0;
};

// A monster of the monster table placed at (column, lane).
struct SetupMonster {
  int monsterId = 0;
  int column = 0;
  int lane = 0;
};

struct BattleSetup {
  int battleType = 1;
  // The rules' own environment (the game data) instead of the headless one:
  // its battle data is used as the start reply left it, and its tutorial
  // step and assistant are the game's; `seeded`, `seed`, `tutorialStep` and
  // the assistant fields below are then not used.
  bool gameEnvironment = false;
  bool seeded = true;
  unsigned int seed = 0;
  // The battle speed handed to the rules; the runner's clock ticks the rules
  // at the interval they ask for.
  int speed = 1;
  // The runner's frame: its clock advances by this much per frame and runs
  // every tick that has come due, as the screen's scheduler would.
  int frameMilliseconds = 10;
  bool autoBattle = false;
  int tutorialStep = 9;
  bool hasAssistant = false;
  bool assistantFreeSuper = false;
  // Player cards (camp 1); in a ladder battle `opponents` are camp 0 cards.
  std::vector<SetupCard> cards;
  std::vector<SetupCard> opponents;
  // Monsters: a formation of the formation table, and/or explicit ones.
  int embattleId = 0;
  std::vector<SetupMonster> monsters;
  // The player's taps: (turn, uid): before that turn's tick the card is
  // ordered to fire when its super skill is usable.
  std::vector<std::pair<int, int>> superOrders;
  // (turn, uid): the friend's free super skill ordered before that turn.
  std::vector<std::pair<int, int>> freeSuperOrders;
  // Replay of a recorded battle.
  bool replay = false;
  std::vector<int> record;
  int recordFreeFriendTurn = 0;
  // Safety stop for the runner itself (the rules end every battle type used).
  int maxTicks = 5000;
  // A view told everything, as the battle screen's would be (not owned).
  BattleViewDelegate* view = nullptr;
  // Called once per frame of the runner's clock (seconds of the frame), as
  // the screen's frames run between the ticks: a view's actions step here.
  std::function<void(float dt)> onFrame;
};

struct CardTrace {
  int onlyId = 0;
  int pos = 0;
  int hp = 0;
  int buffMask = 0;
  bool operator==(const CardTrace& o) const {
    return onlyId == o.onlyId && pos == o.pos && hp == o.hp && buffMask == o.buffMask;
  }
};

struct TickTrace {
  int turn = 0;
  int playerEnergy = 0;
  int enemyEnergy = 0;
  int randomReads = 0;
  std::vector<CardTrace> cards;
  bool operator==(const TickTrace& o) const {
    return turn == o.turn && playerEnergy == o.playerEnergy && enemyEnergy == o.enemyEnergy &&
           randomReads == o.randomReads && cards == o.cards;
  }
};

struct BattleOutcome {
  bool ended = false;
  bool win = false;
  bool touchEnded = false;
  int turns = 0;
  int calls = 0;
  // The clock time of every tick call, in milliseconds of battle time.
  std::vector<int> callTimesMs;
  int playerScore = 0;
  int enemyScore = 0;
  std::vector<int> superSkillData;
  int freeFriendSkillTurn = 0;
  std::vector<TickTrace> trace;
  // Broken invariants, one line each (empty when the battle kept them all).
  std::vector<std::string> violations;
};

class HeadlessBattle {
 public:
  // The player's side of a card group, as the battle screen builds it: every
  // (uid, position) of the group with the owned card's values, the captain
  // as role 1, and the friend's card (when given) at the friend position as
  // role 2. Cards the lookup does not know are left out.
  static std::vector<SetupCard> cardsFromGroup(const CardGroupData* group,
                                               const std::function<CardData*(int uid)>& lookup,
                                               const CardData* friendCard = nullptr);
  // Runs the setup to the end. With checkInvariants every tick is checked.
  static BattleOutcome run(const BattleSetup& setup, bool keepTrace = true, bool checkInvariants = true);
  // The cards of the last run, in creation order (valid until the next run).
  static const std::vector<BattleCard*>& lastCards();
  // Releases the cards of the last run and clears the rules.
  static void releaseAll();
};

}  // namespace zr::test
