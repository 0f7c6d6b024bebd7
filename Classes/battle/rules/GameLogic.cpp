/*
 * Runs the battle's clock and holds its result. After initWithType, each runGameLogic call
 * advances the turn, both energies and the map, then lets checkIsEnd decide whether the battle is
 * over. touchEnd feeds the same state: it ends a normal or manual battle at once, but in a ladder
 * battle it only raises the scores that checkIsEnd compares. Super skills are kept as a flat list
 * of pairs, one list for recording and one for replay.
 */
#include "battle/rules/GameLogic.h"

#include <algorithm>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleEnvironment.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/BattleViewDelegate.h"
#include "battle/rules/GameBattleEnvironment.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/Integer.h"

int GameLogic::sLastLoseRow = 0;

namespace {

BattleViewDelegate* headlessView() {
  // One shared instance, so setView can tell by its address whether a screen is attached.
  static BattleViewDelegate view;
  return &view;
}

BattleEnvironment* gameEnvironment() {
  static GameBattleEnvironment environment;
  return &environment;
}

int clampEnergy(int energy) { return std::clamp(energy, 0, kBattleEnergyMax); }

}  // namespace

GameLogic* GetGameLogic() {
  static GameLogic logic;
  return &logic;
}

GameLogic::GameLogic() : m_view(headlessView()), m_environment(gameEnvironment()) {}

GameLogic::~GameLogic() {
  // The field may already be gone at exit; only the own state is dropped.
  m_superSkillData.clear();
  m_replayList.clear();
}

void GameLogic::initWithType(int type) {
  // Must come first: reset zeroes both energies and would wipe the ladder's starting 12000.
  reset();
  m_battleType = type;
  if (type == kBattleTypePvp) {
    m_playerEnergy = kLadderStartEnergy;
    m_enemyEnergy = kLadderStartEnergy;
  }
}

// Battle type, speed, view and environment survive a reset.
void GameLogic::reset() {
  m_playerEnergy = 0;
  m_enemyEnergy = 0;
  m_cardIdCounter = 0;
  m_showWordIdCounter = 0;
  m_ended = false;
  m_touchEnded = false;
  m_win = false;
  m_autoBattle = false;
  m_ticksAfterEnd = 0;
  m_playerScore = 0;
  m_enemyScore = 0;
  m_turn = 0;
  m_freeSuperSkillCount = 1;
  m_freeFriendSkillTurn = 0;
  m_recordFreeFriendSkillTurn = 0;
  m_isRecord = false;
  m_superSkillData.clear();
  m_replayList.clear();
  m_replayIndex = 0;
  GetBattleMap()->initalize();
}

bool GameLogic::runGameLogic(float /*dt*/, bool& justEnded) {
  if (!m_ended) {
    ++m_turn;
    m_playerEnergy = clampEnergy(m_playerEnergy + kBattleEnergyPerTick);
    m_enemyEnergy = clampEnergy(m_enemyEnergy + kBattleEnergyPerTick);
    // Turn and energy have already risen here, so the first tick runs the map as turn 1.
    GetBattleMap()->run();
    checkIsEnd();
  }
  justEnded = false;
  if (!m_ended) return false;
  // The counter is 0 on a single call, as it rises below. That call and the next ten (counter 0 to
  // 10) return false, later ones true.
  justEnded = m_ticksAfterEnd == 0;
  // The screen keeps ticking for ten more calls so that the last effects play.
  if (m_ticksAfterEnd > 10) return true;
  ++m_ticksAfterEnd;
  return false;
}

void GameLogic::checkIsEnd() {
  BattleMap* map = GetBattleMap();
  if (m_battleType == kBattleTypeNormal || m_battleType == kBattleTypeManual) {
    // Once touchEnd has ended the battle, a cleared enemy side can no longer turn it into a win.
    if (m_ended) return;
    if (map->isCardClear(kCampEnemy)) {
      m_ended = true;
      m_win = true;
    }
    // Strictly greater: with a limit of 1200, turn 1200 is still played and turn 1201 ends the
    // battle. A win set just above stays a win.
    if (m_turn > getBattleTurnLimit()) m_ended = true;
  } else if (m_battleType == kBattleTypePvp) {
    // An empty side ends the battle early only when the other side already leads; otherwise play
    // goes on until both are clear or time runs out. An equal score is not a win.
    bool ended = map->isAllClear() || (map->isCardClear(kCampEnemy) && m_playerScore > m_enemyScore) ||
                 (map->isCardClear(kCampPlayer) && m_enemyScore > m_playerScore) || m_turn > getBattleTurnLimit();
    if (ended) {
      m_ended = true;
      m_win = m_playerScore > m_enemyScore;
    }
  }
}

void GameLogic::addBattleCard(BattleCard* card) {
  if (!card) return;
  GetBattleMap()->addBattleCard(card);
  // Position 54 is column 10 and shown; 55 is column 11 and hidden.
  card->setVisable(card->getPosId() / kBattleLaneCount <= kBattleShownColumn);
}

void GameLogic::removeBattleCard(BattleCard* card) {
  if (card) GetBattleMap()->removeBattleCard(card);
}

int GameLogic::getBattleTurnLimit() const {
  switch (m_battleType) {
    case kBattleTypeNormal: return 1200;
    case kBattleTypeManual: return 1800;
    case kBattleTypePvp: return 600;
    // checkIsEnd tests only the three types above, so this 0 ends no battle.
    default: return 0;
  }
}

// Speed 2 gives 0.05 seconds; the max also prevents a division by zero.
float GameLogic::getTickInterval() const { return kBattleTickSeconds / static_cast<float>(std::max(m_battleSpeed, 1)); }

int GameLogic::getBattleEnergy(int camp) const { return camp == kCampPlayer ? m_playerEnergy : m_enemyEnergy; }

void GameLogic::reduceBattleEnergy(int amount, int camp) {
  int& energy = camp == kCampPlayer ? m_playerEnergy : m_enemyEnergy;
  // In 64 bits: a cost is table data and may be anything.
  long long left = static_cast<long long>(energy) - amount;
  energy = static_cast<int>(std::clamp<long long>(left, 0, kBattleEnergyMax));
}

void GameLogic::setBattleEnergy(int camp, int energy) {
  (camp == kCampPlayer ? m_playerEnergy : m_enemyEnergy) = clampEnergy(energy);
}

double GameLogic::getDamageFactor() const { return m_battleType == kBattleTypePvp ? 0.25 : 1.0; }

double GameLogic::getHealFactor() const { return m_battleType == kBattleTypePvp ? 0.5 : 1.0; }

bool GameLogic::needSendNormalBattleEnd() const { return m_battleType == kBattleTypeNormal; }

void GameLogic::touchEnd(int camp, int row) {
  if (m_battleType == kBattleTypeNormal || m_battleType == kBattleTypeManual) {
    // m_win is left alone, so a battle ended here is not won.
    sLastLoseRow = row;
    m_ended = true;
    m_touchEnded = true;
  } else if (m_battleType == kBattleTypePvp) {
    if (camp == kCampPlayer)
      ++m_playerScore;
    else
      ++m_enemyScore;
    m_view->onLadderReachEnd(camp, row);
  }
}

void GameLogic::useFreeSuperSkillCount(int turn) {
  m_freeSuperSkillCount = std::max(m_freeSuperSkillCount - 1, 0);
  m_freeFriendSkillTurn = turn;
}

void GameLogic::addSuperSkillData(int uid, int turn) {
  // The turn goes in before the uid, unlike the parameters, because checkRunSuperSkill reads the
  // pairs in that order.
  m_superSkillData.push_back(turn);
  m_superSkillData.push_back(uid);
}

engine::Array* GameLogic::getSuperSkillDataArray() const {
  engine::Array* array = engine::Array::createWithCapacity(m_superSkillData.size());
  for (int value : m_superSkillData) array->addObject(engine::Integer::create(value));
  return array;
}

void GameLogic::parseRecordSuperSkillData(const engine::Array* data) {
  if (!data) return;
  // Appends, so a second load without a reset queues behind the first.
  for (engine::Ref* item : *data) m_replayList.push_back(WireValue::toInt(item));
}

void GameLogic::parseRecordSuperSkillData(const std::vector<int>& data) {
  m_replayList.insert(m_replayList.end(), data.begin(), data.end());
}

bool GameLogic::checkRunSuperSkill(int uid) {
  // A trailing odd value is not a pair and is never consumed.
  if (m_replayIndex + 1 >= static_cast<int>(m_replayList.size())) return false;
  // Only the pair at the read index is compared, so pairs are consumed strictly in list order.
  // With 12, 7, 30, 9, uid 7 succeeds on turn 12, and only then can uid 9 succeed on turn 30.
  if (m_replayList[m_replayIndex + 1] != uid) return false;
  if (m_replayList[m_replayIndex] != m_turn) return false;
  m_replayIndex += 2;
  return true;
}

int GameLogic::getReplayPairsLeft() const {
  int left = static_cast<int>(m_replayList.size()) - m_replayIndex;
  // Five values left make 2 pairs.
  return left > 0 ? left / 2 : 0;
}

int GameLogic::getRandomNum() { return battleData()->getRandomNum(); }

void GameLogic::resetRandomReadIndex() { battleData()->setReadIndex(0); }

int GameLogic::getRandomReadIndex() const { return battleData()->getReadIndex(); }

void GameLogic::setRandomReadIndex(int index) { battleData()->setReadIndex(index); }

void GameLogic::setView(BattleViewDelegate* view) {
  m_view = view ? view : headlessView();
  m_hasScreenView = m_view != headlessView();
}

void GameLogic::setEnvironment(BattleEnvironment* environment) {
  m_environment = environment ? environment : gameEnvironment();
}

// Asked anew each time, so a newly installed environment takes effect at once. The random-number
// methods use the result unchecked and need it to be non-null.
BattleData* GameLogic::battleData() const { return m_environment->getBattleData(); }
