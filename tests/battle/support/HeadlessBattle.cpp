/*
 * Runs a whole battle without a screen and reports what happened. run() clears the previous
 * battle, chooses an environment, places the cards of the setup and then steps a simulated
 * millisecond clock that calls the turn logic whenever a tick is due. Before a tick it passes on
 * the super-skill orders of the coming turn; after it, a trace and invariant checks can be taken.
 * The placed cards stay in g_cards after the run, so lastCards() can be read until the next run or
 * releaseAll().
 */
#include "battle/support/HeadlessBattle.h"

#include <algorithm>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleEnvironment.h"
#include "battle/rules/BattleGrid.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/GameLogic.h"
#include "data/config/EnemyInfoConfig.h"
#include "data/config/MapEmbattleInfoConfig.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "engine/Dictionary.h"
#include "engine/Integer.h"

namespace zr::test {

namespace {

// Holds one reference to each placed card, in placement order. Cards that die stay in the list, so
// a card keeps its index through the whole trace.
std::vector<BattleCard*> g_cards;
// Lives outside run() because the logic keeps the pointer after run() returns, until another
// environment is set.
HeadlessBattleEnvironment g_environment;

// Call it after GameLogic::clear(), so that the field has let go of the cards before their
// references are dropped.
void releaseCards() {
  for (BattleCard* card : g_cards) card->release();
  g_cards.clear();
}

// Takes over the caller's reference: the card ends up in g_cards, or is released and null comes
// back. A refused card has already used up an id, so ids can have gaps.
BattleCard* addCard(BattleCard* card, int camp, int role, int monsterId = 0) {
  GameLogic* logic = GetGameLogic();
  card->setOnlyId(logic->getOnlyId());
  card->setRole(role);
  card->setMonsterId(monsterId);
  card->setCamp(camp);
  logic->addBattleCard(card);
  // A cell that refuses the card (a setup that places two cards on one cell)
  // leaves it out of the battle, as a screen would never place it.
  BattleGrid* grid = GetBattleMap()->getGrid(card->getPosId());
  // A position without a grid counts as refused as well.
  bool placed = grid && std::find(grid->getCards().begin(), grid->getCards().end(), card) != grid->getCards().end();
  if (!placed) {
    card->release();
    return nullptr;
  }
  g_cards.push_back(card);
  return card;
}

void addSetupCard(const SetupCard& c, int camp) {
  addCard(new BattleCard(c.uid, 0, camp, c.type, c.level, c.specialSkillLv, c.passiveSkillLv, c.pos, 100000), camp,
          c.role);
}

// A monster id without a row is skipped silently. Monsters belong to camp 0 and have uid 0.
void addMonster(int monsterId, int column, int lane) {
  const EnemyInfoDat* row = GetEnemyInfoConfig()->getDatByID(monsterId);
  if (!row) return;
  auto* card = new BattleCard(0, 0, 0, row->getCardId(), row->getCardLv(), row->getSpecialSkillLv(),
                              row->getPassiveSkillLv(), BattleMap::getPos(column, lane), row->getTimes());
  addCard(card, 0, 0, monsterId);
}

TickTrace snapshot() {
  GameLogic* logic = GetGameLogic();
  TickTrace tick;
  tick.turn = logic->getTurn();
  tick.playerEnergy = logic->getBattleEnergy(1);
  tick.enemyEnergy = logic->getBattleEnergy(0);
  tick.randomReads = logic->getRandomReadIndex();
  tick.cards.reserve(g_cards.size());
  for (BattleCard* card : g_cards)
    tick.cards.push_back(CardTrace{card->getOnlyId(), card->getPosId(), card->getHP(), card->getBuffMask()});
  return tick;
}

// Adds a line for each broken rule and does not stop, so one turn can report several. Energy must
// lie in 0 to 30000 and HP between 0 and the card's limit. A card on the field stands in exactly
// one cell, the one its position names; a card that has left stands in none.
void checkInvariants(std::vector<std::string>& violations) {
  GameLogic* logic = GetGameLogic();
  std::string turn = "turn " + std::to_string(logic->getTurn()) + ": ";
  for (int camp = 0; camp <= 1; ++camp) {
    int energy = logic->getBattleEnergy(camp);
    if (energy < 0 || energy > 30000) violations.push_back(turn + "energy " + std::to_string(energy));
  }
  const std::vector<BattleGrid*>& grids = GetBattleMap()->getGrids();
  for (BattleCard* card : g_cards) {
    if (card->getHP() < 0 || card->getHP() > card->getHPLimit())
      violations.push_back(turn + "card " + std::to_string(card->getOnlyId()) + " HP " +
                           std::to_string(card->getHP()) + " of " + std::to_string(card->getHPLimit()));
    int cells = 0;
    bool inOwnCell = false;
    for (BattleGrid* grid : grids) {
      // Counts within the cell too, so a card listed twice in one cell is noticed.
      int n = static_cast<int>(std::count(grid->getCards().begin(), grid->getCards().end(), card));
      cells += n;
      if (n > 0 && grid->getPosId() == card->getPosId()) inOwnCell = true;
    }
    bool onField = !card->isRealDead() && !card->hasSteppedOff();
    if (onField && (cells != 1 || !inOwnCell))
      violations.push_back(turn + "card " + std::to_string(card->getOnlyId()) + " in " + std::to_string(cells) +
                           " cells");
    if (!onField && cells != 0)
      violations.push_back(turn + "card " + std::to_string(card->getOnlyId()) + " left the field but is in a cell");
  }
}

// The orders of a list by turn (stable: equal turns keep the list's order),
// read by a cursor as the turns go by.
class OrderQueue {
 public:
  // Takes pairs of turn and uid. The orders (5, 1), (3, 2), (5, 3) become (3, 2), (5, 1), (5, 3),
  // so turn 5 still calls 1 before 3.
  explicit OrderQueue(const std::vector<std::pair<int, int>>& orders) : m_orders(orders) {
    std::stable_sort(m_orders.begin(), m_orders.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
  }
  // Calls fn(uid) for every order of that turn; earlier turns are passed.
  template <class Fn>
  void forTurn(int turn, Fn fn) {
    while (m_next < m_orders.size() && m_orders[m_next].first < turn) ++m_next;
    // Leaves m_next in place: the orders of this turn are only passed when a later turn is asked
    // for, so a second call with the same turn would repeat them.
    for (size_t i = m_next; i < m_orders.size() && m_orders[i].first == turn; ++i) fn(m_orders[i].second);
  }

 private:
  std::vector<std::pair<int, int>> m_orders;
  // Only moves forward, so turns have to be asked for in rising order.
  size_t m_next = 0;
};

// Looks at the player's camp only, since an opponent may carry the same uid.
BattleCard* cardOfUid(int uid) {
  for (BattleCard* card : g_cards)
    if (card->getCamp() == 1 && card->getUid() == uid) return card;
  return nullptr;
}

}  // namespace

// Turns a saved formation into setup cards. A uid without a card or a position is left out. Role 1
// marks the captain, 2 the friend's card and 0 the rest. The friend's card is not an entry of the
// group, so it is added last, at the group's friend position. Without a group the result is empty,
// even if a friend is given.
std::vector<SetupCard> HeadlessBattle::cardsFromGroup(const CardGroupData* group,
                                                      const std::function<CardData*(int uid)>& lookup,
                                                      const CardData* friendCard) {
  std::vector<SetupCard> cards;
  if (!group) return cards;
  for (const engine::DictElement& element : group->getCards()->elements()) {
    int uid = static_cast<int>(element.intKey);
    auto* pos = dynamic_cast<engine::Integer*>(element.object);
    const CardData* card = lookup ? lookup(uid) : nullptr;
    if (!card || !pos) continue;
    int role = uid == group->getCaptainId() ? 1 : 0;
    cards.push_back(SetupCard{uid, card->getType(), card->getLevel(), card->getSpecialSkillLv(),
                              card->getPassiveSkillLv(), static_cast<int>(pos->getValue()), role});
  }
  if (friendCard)
    cards.push_back(SetupCard{friendCard->getUid(), friendCard->getType(), friendCard->getLevel(),
                              friendCard->getSpecialSkillLv(), friendCard->getPassiveSkillLv(),
                              group->getFriendPosId(), 2});
  return cards;
}

// The references stay with this file, so a caller that needs a card beyond the next run() or
// releaseAll() has to retain it.
const std::vector<BattleCard*>& HeadlessBattle::lastCards() { return g_cards; }

void HeadlessBattle::releaseAll() {
  GameLogic* logic = GetGameLogic();
  logic->clear();
  releaseCards();
  logic->setEnvironment(nullptr);
}

BattleOutcome HeadlessBattle::run(const BattleSetup& setup, bool keepTrace, bool invariants) {
  GameLogic* logic = GetGameLogic();
  // The field goes first and the cards second, as in releaseAll().
  logic->clear();
  releaseCards();
  logic->setView(setup.view);
  if (setup.gameEnvironment) {
    // Null makes the logic fall back to the game's own environment. The tutorial step, assistant
    // and seed of the setup are not used then.
    logic->setEnvironment(nullptr);
  } else {
    logic->setEnvironment(&g_environment);
    g_environment.setTutorialStep(setup.tutorialStep);
    g_environment.setAssistant(setup.hasAssistant, false, setup.assistantFreeSuper);
    BattleData* data = g_environment.getBattleData();
    // The environment is shared between runs, so the previous battle's data has to go before new
    // random numbers are filled in.
    data->reset();
    if (setup.seeded) data->fillRandomNumbers(setup.seed);
  }

  logic->initWithType(setup.battleType);
  logic->setBattleSpeed(setup.speed);
  if (setup.embattleId != 0) {
    for (const MapEmbattleInfoDat* row : GetMapEmbattleInfoConfig()->getFormation(setup.embattleId))
      addMonster(row->getMonsterId(), row->getColumn(), row->getRow());
  }
  // The placement order matters: ids are handed out in it, and when two cards want the same cell
  // the earlier one keeps it.
  for (const SetupMonster& m : setup.monsters) addMonster(m.monsterId, m.column, m.lane);
  for (const SetupCard& c : setup.opponents) addSetupCard(c, 0);
  for (const SetupCard& c : setup.cards) addSetupCard(c, 1);
  if (setup.replay) {
    logic->setIsRecord(true);
    logic->parseRecordSuperSkillData(setup.record);
    logic->setRecordFreeFriendSkillTurn(setup.recordFreeFriendTurn);
  }

  // Comes after the last card is placed, so that it sees the complete field.
  GetBattleMap()->preBattle();
  logic->setAutoBattle(setup.autoBattle);

  BattleOutcome outcome;
  if (keepTrace) outcome.trace.reserve(1300);
  bool finished = false;
  // Whole milliseconds, so that no rounding of the clock moves a tick.
  const int intervalMs = static_cast<int>(logic->getTickInterval() * 1000.0f + 0.5f);
  // At least 1, because the clock divides by it and would otherwise stand still.
  const int frameMs = std::max(setup.frameMilliseconds, 1);
  int nowMs = 0;
  // The first tick is due one full interval after the start.
  int dueMs = intervalMs;
  OrderQueue superOrders(setup.superOrders);
  OrderQueue freeSuperOrders(setup.freeSuperOrders);
  outcome.callTimesMs.reserve(1300);
  // finished turns true some calls after the battle ends, so calls can exceed the number of turns;
  // maxTicks stops a battle that never gets there.
  while (!finished && outcome.calls < setup.maxTicks) {
    // Ticks happen on frame boundaries. With a 50 ms interval and 16 ms frames the first jump is
    // (50 + 15) / 16 * 16 = 64, the first frame at or after the due time. With onFrame set, the
    // same moment is reached one frame at a time.
    if (nowMs < dueMs) {
      if (!setup.onFrame) {
        // No one to see the frames: the clock goes to the first frame due.
        nowMs += (dueMs - nowMs + frameMs - 1) / frameMs * frameMs;
        continue;
      }
      nowMs += frameMs;
      setup.onFrame(frameMs / 1000.0f);
      continue;
    }
    // Counts from the due time and not from now, so late frames add no drift. A 120 ms frame with
    // a 50 ms interval runs two ticks at 120, for 50 and 100.
    dueMs += intervalMs;
    outcome.callTimesMs.push_back(nowMs);
    // An order for turn 5 is given while the counter shows 4, just before the tick that makes it
    // turn 5.
    int next = logic->getTurn() + 1;
    if (!logic->isEnd()) {
      superOrders.forTurn(next, [](int uid) {
        BattleCard* card = cardOfUid(uid);
        // An order whose card is missing or already has a super skill under way is dropped; it is
        // not tried again on a later turn.
        if (card && card->getUseSuperSkillStatus() == 0) card->useSuperSkillNextRound();
      });
      freeSuperOrders.forTurn(next, [](int uid) {
        BattleCard* card = cardOfUid(uid);
        if (card && card->canUseFreeSuperSkill() && !card->isDead()) card->useFreeSkillNextRound();
      });
    }
    bool justEnded = false;
    // Read before the tick, so the tick that ends the battle is still traced and checked, while
    // the idle calls after it are not.
    bool wasEnded = logic->isEnd();
    finished = logic->runGameLogic(logic->getTickInterval(), justEnded);
    ++outcome.calls;
    if (!wasEnded) {
      if (keepTrace) outcome.trace.push_back(snapshot());
      if (invariants) checkInvariants(outcome.violations);
    }
  }
  outcome.ended = logic->isEnd();
  outcome.win = logic->isWin();
  outcome.touchEnded = logic->isTouchEnd();
  outcome.turns = logic->getTurn();
  outcome.playerScore = logic->getPlayerScore();
  outcome.enemyScore = logic->getEnemyScore();
  outcome.superSkillData = logic->getSuperSkillData();
  outcome.freeFriendSkillTurn = logic->getFreeFriendSkillTurn();
  // The view belongs to the caller and may be gone after this call. The cards and the environment
  // stay in place for lastCards().
  logic->setView(nullptr);
  return outcome;
}

}  // namespace zr::test
