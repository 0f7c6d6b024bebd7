/*
 * Holds the battle field: the cells, the tick that runs their cards, and the geometry by which
 * skills find positions and targets. Skill ranges and affected areas are built as ordered point
 * lists, cached as shapes, and then matched against the cells' cards. The bit sets written by the
 * cells let most questions skip empty cells. Point order matters throughout: it decides near and
 * far, which cards a limit keeps, how ties fall and which card a random number picks. Cards are
 * not owned here.
 */
#include "battle/rules/BattleMap.h"

#include <algorithm>
#include <atomic>

#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleGrid.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "data/config/SkillInfoConfig.h"

namespace {

constexpr int kLastColumn = kBattlePlayColumns - 1;
constexpr int kLastLane = kBattleLaneCount - 1;

bool insidePlayArea(int x, int y) { return x >= 0 && x <= kLastColumn && y >= 0 && y <= kLastLane; }

// Past this many steps every shape already covers the whole play area, so a
// larger table value gives the same cells; bounding it keeps the arithmetic
// from overflowing and the loops short. Any negative value covers nothing.
int boundSteps(int steps) { return std::clamp(steps, -1, 16); }

// What the card filters keep of the live cards they meet.
constexpr auto kAnyCard = [](const BattleCard*) { return true; };
// Used for the HP conditions, where a card at full HP is no target at all.
constexpr auto kNotFullHp = [](const BattleCard* card) { return !card->isFullHp(); };
struct OfClass {
  int cardClass;
  bool operator()(const BattleCard* card) const { return card->getCardClass() == cardClass; }
};

// One shared static object, so functions returning a shape by reference have something lasting to
// return when there is no geometry.
const BattleMap::Shape& emptyShape() {
  static const BattleMap::Shape kEmpty;
  return kEmpty;
}

}  // namespace

// The map is made on the first call and shared by every caller afterwards.
BattleMap* GetBattleMap() {
  static BattleMap map;
  return &map;
}

BattleMap::BattleMap() {
  // The counter is atomic, so maps created on different threads still get different serials.
  static std::atomic<unsigned int> s_lastSerial{0};
  m_serial = ++s_lastSerial;
  initalize();
}

BattleMap::~BattleMap() { reset(); }

void BattleMap::initalize() {
  // The cells are made once and emptied for every later battle; a cell no
  // card entered since is empty already.
  if (static_cast<int>(m_grids.size()) == m_lastIndex + 1) {
    for (int w = 0; w < kCellWords; ++w) {
      // Each step handles the lowest set bit and then drops it: bits 10100 visit cells 2 and 4.
      // Clearing a cell also clears its bit in m_entered, which does not disturb the loop because
      // bits is a copy.
      for (uint64_t bits = m_entered.words[w]; bits != 0; bits &= bits - 1)
        m_grids[w * 64 + __builtin_ctzll(bits)]->clear();
    }
    return;
  }
  reset();
  m_grids.reserve(m_lastIndex + 1);
  for (int pos = 0; pos <= m_lastIndex; ++pos) {
    m_grids.push_back(new BattleGrid(pos));
    // The cells keep these pointers and write through them, so the sets must stay at the same
    // address as long as the cells live.
    m_grids.back()->attachOccupancy(m_occupied.words, m_campCells[kCampEnemy].words, m_campCells[kCampPlayer].words,
                                    m_entered.words);
  }
}

// Deletes the cells but not the cards in them. The bits must go too, or they would point at cells
// that no longer exist.
void BattleMap::reset() {
  for (BattleGrid* grid : m_grids) delete grid;
  m_grids.clear();
  m_occupied = CellSet();
  m_campCells[kCampEnemy] = CellSet();
  m_campCells[kCampPlayer] = CellSet();
  m_entered = CellSet();
}

// Visits cells in rising position order. Each word is copied when reached, so a cell emptied by fn
// is still visited if it shares the current word, while changes in later words are seen.
template <class Fn>
void BattleMap::forEachOccupied(Fn fn) const {
  for (int w = 0; w < kCellWords; ++w) {
    for (uint64_t bits = m_occupied.words[w]; bits != 0; bits &= bits - 1) {
      int pos = w * 64 + __builtin_ctzll(bits);
      fn(m_grids[pos]);
    }
  }
}

const BattleMap::Shape* BattleMap::GeometryCache::find(const GeometryKey& key) const {
  // Positions off the field share one extra bucket at the end, so any key can be cached without an
  // index out of range.
  size_t bucket = key.pos >= 0 && key.pos < kBattlePosCount ? static_cast<size_t>(key.pos) : kBattlePosCount;
  if (bucket >= buckets.size()) return nullptr;
  for (const Entry& entry : buckets[bucket])
    if (entry.key == key) return entry.shape.get();
  return nullptr;
}

// Stores the points in their given order and also as bits for quick tests. The caller must have
// tried find first, as no check for an equal key is made here.
const BattleMap::Shape& BattleMap::GeometryCache::add(const GeometryKey& key, std::vector<Point>&& points) {
  if (buckets.empty()) buckets.resize(kBattlePosCount + 1);
  size_t bucket = key.pos >= 0 && key.pos < kBattlePosCount ? static_cast<size_t>(key.pos) : kBattlePosCount;
  // The shape lives on the heap, so references already handed out stay valid when the bucket
  // grows.
  auto shape = std::make_unique<Shape>();
  // Starts above every word index, so that the first point inside the field brings it down to its
  // own word.
  shape->firstWord = kCellWords;
  for (const Point& p : points) {
    int pos = getPos(p);
    // Points off the field get no bit but stay in the point list.
    if (pos < 0 || pos >= kBattlePosCount) continue;
    shape->cells.add(pos);
    shape->firstWord = std::min(shape->firstWord, pos / 64);
    shape->lastWord = std::max(shape->lastWord, pos / 64);
  }
  shape->points = std::move(points);
  buckets[bucket].push_back(Entry{key, std::move(shape)});
  ++size;
  return *buckets[bucket].back().shape;
}

BattleGrid* BattleMap::getGrid(int pos) const { return isValidPos(pos) ? m_grids[pos] : nullptr; }

bool BattleMap::enterGrid(BattleCard* card, int pos) {
  BattleGrid* grid = getGrid(pos);
  // A false result means either a bad position or a cell that refused the card; the card is
  // unchanged in both cases.
  return grid && grid->enterGrid(card);
}

bool BattleMap::leaveGrid(BattleCard* card, int pos) {
  BattleGrid* grid = getGrid(pos);
  return grid && grid->leaveGrid(card);
}

bool BattleMap::addBattleCard(BattleCard* card) { return enterGrid(card, card->getPosId()); }

// Looks in the cell named by the card's own position. Entering a cell overwrites that position, so
// a moving card must leave its old cell before it enters the new one.
bool BattleMap::removeBattleCard(BattleCard* card) { return leaveGrid(card, card->getPosId()); }

// Starts the fight cell by cell in position order. That order decides which random number each
// enemy cell gets, so changing it would make a recorded seed play out differently.
void BattleMap::preBattle() {
  GetGameLogic()->resetRandomReadIndex();
  std::vector<BattleCard*> cellCards;
  for (BattleGrid* grid : m_grids) {
    grid->preBattleRun();
    if (grid->isEmpty()) continue;
    // A captain skill may move or remove cards (blink, death), so the cell's
    // list is copied; a card that already started (it blinked here from an
    // earlier cell) does not start twice.
    cellCards = grid->getCards();
    for (BattleCard* card : cellCards) {
      if (card->hasStartedFight()) continue;
      // The captain skill comes before the card's own start, so its effects are already in place
      // when the card starts.
      if (card->canUseCaptainSkill()) card->runCaptainSkill();
      card->preBattleRun(grid->getRandomInitMoveCD());
    }
  }
}

// Runs one tick in three passes: mark the top card of each cell, run all cards, then post-run
// them. Cards are held by plain pointer in m_tickCards, so none may be deleted before the last
// pass ends.
void BattleMap::run() {
  m_tickCards.clear();
  forEachOccupied([this](BattleGrid* grid) {
    const std::vector<BattleCard*>& cards = grid->getCards();
    if (cards.size() == 1) {
      // Most cells hold one card: it is the top unless it is dead.
      BattleCard* card = cards.front();
      m_tickCards.push_back(card);
      if (card->isDead())
        card->setNotTop(0);
      else
        card->setTop(1);
      return;
    }
    // The top is the first live card; the live count goes to every card.
    int liveCount = 0;
    // With a dead card A followed by live B and C, B becomes the top with a live count of 2, and A
    // and C are told they are not the top, also with 2.
    BattleCard* top = nullptr;
    for (BattleCard* card : cards) {
      m_tickCards.push_back(card);
      if (card->isDead()) continue;
      if (!top) top = card;
      ++liveCount;
    }
    for (BattleCard* card : cards) {
      if (card == top)
        card->setTop(liveCount);
      else
        card->setNotTop(liveCount);
    }
  });
  // The list is fixed for the tick: a card that moves runs once, from the
  // place it had when the tick began.
  for (BattleCard* card : m_tickCards) card->run();
  // A separate pass, so every card sees the field as it is after all of them have run.
  for (BattleCard* card : m_tickCards) card->postRun();
}

// A bad position gives the player's camp, the same answer as an empty cell, so this cannot tell
// whether anyone stands there.
int BattleMap::getGridCamp(int pos) const {
  BattleGrid* grid = getGrid(pos);
  return grid ? grid->getGridCamp() : kCampPlayer;
}

// Dead cards that have not left their cell yet still count as present.
bool BattleMap::isAllClear() const {
  for (uint64_t word : m_occupied.words)
    if (word != 0) return false;
  return true;
}

bool BattleMap::isCardClear(int camp) const {
  // The camp's own cells hold its cards: one of them mostly answers at once.
  if (camp == kCampEnemy || camp == kCampPlayer) {
    for (int w = 0; w < kCellWords; ++w) {
      for (uint64_t bits = m_campCells[camp].words[w]; bits != 0; bits &= bits - 1)
        if (!m_grids[w * 64 + __builtin_ctzll(bits)]->isCardClear(camp)) return false;
    }
  }
  // A card of the camp elsewhere (one whose camp changed in its cell) counts too.
  for (int w = 0; w < kCellWords; ++w) {
    for (uint64_t bits = m_occupied.words[w]; bits != 0; bits &= bits - 1)
      if (!m_grids[w * 64 + __builtin_ctzll(bits)]->isCardClear(camp)) return false;
  }
  return true;
}

// The result is a copy, so the caller may move or remove cards while going through it.
std::vector<BattleCard*> BattleMap::getCardListByPosId(int pos) const {
  std::vector<BattleCard*> result;
  BattleGrid* grid = getGrid(pos);
  if (!grid) return result;
  for (BattleCard* card : grid->getCards())
    if (!card->isDead()) result.push_back(card);
  return result;
}

int BattleMap::getEnemyNumInFrontOfPos(int pos, int camp) const {
  Point p = getPoint(pos);
  int count = 0;
  if (camp == kCampPlayer) {
    // In front means rising columns for the player's camp and falling columns for the enemy's.
    for (int x = p.x + 1; x <= kLastColumn; ++x) {
      BattleGrid* grid = getGrid(getPos(x, p.y));
      if (grid && grid->getGridCamp() == kCampEnemy) count += grid->getLiveCardNum();
    }
  } else {
    // A card still waiting beyond the play area starts counting at the last play column, so cards
    // outside the area are not counted.
    for (int x = std::min(p.x - 1, kLastColumn); x >= 0; --x) {
      BattleGrid* grid = getGrid(getPos(x, p.y));
      if (grid && grid->getGridCamp() == kCampPlayer) count += grid->getLiveCardNum();
    }
  }
  return count;
}

// Searches from the highest column down and includes columns beyond the play area. The result 0
// stands both for a card in column 0 and for an empty field.
int BattleMap::getFarestCardPosX() const {
  for (int x = kBattleColumnCount - 1; x >= 0; --x)
    for (int y = 0; y < kBattleLaneCount; ++y) {
      BattleGrid* grid = getGrid(getPos(x, y));
      if (grid && !grid->isEmpty()) return x;
    }
  return 0;
}

// A card needs a free cell and no enemy in the same lane at a lower column: an enemy in column 3
// blocks column 3 and all beyond it, but leaves 0 to 2 open.
bool BattleMap::canPutCardInManualBattle(int pos) const {
  if (!isValidPos(pos)) return false;
  for (BattleCard* card : m_grids[pos]->getCards())
    if (!card->isRealDead()) return false;
  Point p = getPoint(pos);
  for (int x = 0; x < p.x; ++x) {
    for (BattleCard* card : m_grids[getPos(x, p.y)]->getCards())
      if (card->getCamp() == kCampEnemy && !card->isRealDead()) return false;
  }
  return true;
}

// Positions count through the lanes of one column before the next, so one lane count further is
// the same lane, one column on. At either edge the position comes back unchanged.
int BattleMap::getFrontPosId(int pos, bool forward) {
  if (forward) return pos < kBattleVisiblePosCount - kBattleLaneCount ? pos + kBattleLaneCount : pos;
  return pos >= kBattleLaneCount ? pos - kBattleLaneCount : pos;
}

BattleMap::ScreenPoint BattleMap::getCardPosition(int pos) const {
  Point p = getPoint(pos);
  return ScreenPoint{static_cast<float>(kCellWidth * p.x + 156) + m_offset.x,
                     static_cast<float>(kCellHeight * p.y + 103) + m_offset.y};
}

BattleMap::ScreenPoint BattleMap::getCardButtonPosition(int pos) const {
  Point p = getPoint(pos);
  return ScreenPoint{static_cast<float>(kCellWidth * p.x + 116) + m_offset.x,
                     static_cast<float>(kCellHeight * p.y + 53) + m_offset.y};
}

int BattleMap::getGridPosId(const ScreenPoint& point) const {
  float px = point.x - m_offset.x - 117;
  float py = point.y - m_offset.y - 52;
  // The lower bounds are tested before the conversion because truncation would turn -0.5 into
  // column 0. The upper bounds are exclusive, so a point exactly on them gives -1.
  if (px >= 0 && px < kCellWidth * kBattleColumnCount && py >= 0 && py < kCellHeight * kBattleLaneCount)
    return getPos(static_cast<int>(px / kCellWidth), static_cast<int>(py / kCellHeight));
  return -1;
}

// ---- skill geometry ----

const BattleMap::Shape& BattleMap::getSkillRangeShape(int pos, bool forward, const SkillInfoDat* info) {
  if (!info) return emptyShape();
  return getSkillRangeShape(pos, forward, info->getRangeType(), info->getRangePm());
}

const BattleMap::Shape& BattleMap::getSkillRangeShape(int pos, bool forward, int type, int pm) {
  if (type != kSkillRangeLine && type != kSkillRangeRect) return emptyShape();
  // The second field is the direction here but the camp in getAffectShape, so the two kinds of key
  // need separate caches.
  GeometryKey key{pos, forward ? 1 : 0, type, pm};
  if (const Shape* found = m_rangeCache.find(key)) return *found;
  std::vector<Point> points =
      type == kSkillRangeLine ? getPointsInSkillRangeLine(pos, forward, pm) : getPointsInSkillRangeRect(pos, forward, pm);
  return m_rangeCache.add(key, std::move(points));
}

// Lists the cells of the lane from near to far, without the starting cell. The lock search depends
// on this order.
std::vector<BattleMap::Point> BattleMap::getPointsInSkillRangeLine(int pos, bool forward, int n) {
  std::vector<Point> points;
  n = boundSteps(n);
  Point p = getPoint(pos);
  if (forward) {
    // Two columns before the last, n of 5 becomes 2. From beyond the play area n turns negative
    // and no point is added.
    if (p.x + n >= kBattlePlayColumns) n = kLastColumn - p.x;
    for (int i = 1; i <= n; ++i) points.push_back(Point{p.x + i, p.y});
  } else {
    // From column 2, n of 4 becomes 2 and gives columns 1 and 0.
    if (n > p.x) n = p.x;
    for (int i = 1; i <= n; ++i) points.push_back(Point{p.x - i, p.y});
  }
  return points;
}

// Lists the own lane first, near to far, then the lanes one above, one below, two above and so on.
// A near lock therefore prefers a cell three columns ahead in the own lane to an adjacent column
// in the next lane.
std::vector<BattleMap::Point> BattleMap::getPointsInSkillRangeRect(int pos, bool forward, int depth) {
  std::vector<Point> points;
  depth = boundSteps(depth);
  Point p = getPoint(pos);
  // Half the depth, rounded down, is added on both sides: depth 3 covers three lanes, depth 4
  // covers five, fewer at the field's edge.
  int h = depth / 2;
  int yMin = std::max(p.y - h, 0);
  int yMax = std::min(p.y + h, kLastLane);
  int xl = forward ? std::min(p.x + depth, kLastColumn) : std::max(p.x - depth, 0);
  int span = forward ? xl - p.x : p.x - xl;
  // There is nothing to list when the depth is zero or negative, or the card stands at the edge it
  // faces.
  if ((yMax - yMin + 1) * span <= 0) return points;
  auto addLane = [&](int y) {
    if (forward)
      for (int x = p.x + 1; x <= xl; ++x) points.push_back(Point{x, y});
    else
      for (int x = p.x - 1; x >= xl; --x) points.push_back(Point{x, y});
  };
  addLane(p.y);
  for (int i = 1; i <= h; ++i) {
    if (p.y + i <= yMax) addLane(p.y + i);
    if (p.y - i >= yMin) addLane(p.y - i);
  }
  return points;
}

// The common gate of the point-based filters. The cell returned may hold nothing but dead cards,
// so callers still test each card.
const BattleGrid* BattleMap::qualifyingGrid(const Point& p, int camp) const {
  int pos = getPos(p);
  // Most cells a shape covers are empty: the bit answers without the cell.
  if (!m_occupied.contains(pos)) return nullptr;
  const BattleGrid* grid = getGrid(pos);
  if (!grid || grid->isEmpty() || grid->getGridCamp() != camp) return nullptr;
  return grid;
}

// One card that can be locked is enough; the others in the cell do not matter.
bool BattleMap::canLockGrid(const Point& p, int camp) const {
  const BattleGrid* grid = qualifyingGrid(p, camp);
  if (!grid) return false;
  for (BattleCard* card : grid->getCards())
    if (card->canLock()) return true;
  return false;
}

// Returns the position of a cell, not a card. An unknown lock type gives -1, just like finding no
// target.
int BattleMap::getPosOfSkillLock(const std::vector<Point>& points, int lockType, int camp) const {
  switch (lockType) {
    case kLockNear: return getLockNearPosId(points, camp);
    case kLockFar: return getLockFarPosId(points, camp);
    case kLockRandom: return getLockRandomPosId(points, camp);
    default: return -1;
  }
}

int BattleMap::getLockNearPosId(const std::vector<Point>& points, int camp) const {
  for (const Point& p : points)
    if (canLockGrid(p, camp)) return getPos(p);
  return -1;
}

// Far means last in the list. For a rectangle that is the far end of the outermost lane listed
// last, not necessarily the greatest column distance in the own lane.
int BattleMap::getLockFarPosId(const std::vector<Point>& points, int camp) const {
  for (auto it = points.rbegin(); it != points.rend(); ++it)
    if (canLockGrid(*it, camp)) return getPos(*it);
  return -1;
}

// Each cell is a candidate once, so a stack of monsters is as likely as a single one. Number 7
// with three candidates picks index 1.
int BattleMap::getLockRandomPosId(const std::vector<Point>& points, int camp) const {
  std::vector<int> candidates;
  candidates.reserve(points.size());
  for (const Point& p : points)
    if (canLockGrid(p, camp)) candidates.push_back(getPos(p));
  // Returning before the draw leaves the stream untouched; with one candidate a number is still
  // used up.
  if (candidates.empty()) return -1;
  unsigned int r = static_cast<unsigned int>(GetGameLogic()->getRandomNum());
  return candidates[r % candidates.size()];
}

const BattleMap::Shape& BattleMap::getAffectShape(int pos, int affectRangeType, int pm, int camp) {
  // The camp belongs in the key because shapes ahead extend in opposite directions for the two
  // camps.
  GeometryKey key{pos, camp, affectRangeType, pm};
  if (const Shape* found = m_affectCache.find(key)) return *found;
  return m_affectCache.add(key, buildAffectPoints(pos, affectRangeType, pm, camp));
}

// Builds the affected cells around the locked position. Each cell must appear once, since the card
// filters would take its cards again for a repeated point.
std::vector<BattleMap::Point> BattleMap::buildAffectPoints(int pos, int type, int pm, int camp) {
  std::vector<Point> points;
  pm = boundSteps(pm);
  Point c = getPoint(pos);
  const int x = c.x;
  const int y = c.y;
  const int ahead = camp == kCampPlayer ? 1 : -1;
  auto addIfInside = [&](int px, int py) {
    if (insidePlayArea(px, py)) points.push_back(Point{px, py});
  };
  switch (type) {
    case kAffectLockedCell:
    case kAffectCardsBehind:
      // For the cards behind, this is the starting cell alone; appendTargetBehindCards looks for
      // the second cell at the time of use, as it depends on who stands where.
      points.push_back(c);
      break;
    case kAffectLane:
      for (int i = 0; i <= kLastColumn; ++i) points.push_back(Point{i, y});
      break;
    case kAffectColumn:
      for (int j = 0; j <= kLastLane; ++j) points.push_back(Point{x, j});
      break;
    case kAffectCross:
      for (int i = std::max(x - pm, 0); i <= std::min(x + pm, kLastColumn); ++i) points.push_back(Point{i, y});
      // The lane above already holds the centre, so both arms of the column start one cell away
      // from it.
      for (int j = y + 1; j <= std::min(y + pm, kLastLane); ++j) points.push_back(Point{x, j});
      for (int j = y - 1; j >= std::max(y - pm, 0); --j) points.push_back(Point{x, j});
      break;
    case kAffectDiamond:
      points.push_back(c);
      // Step i adds the four cells on the axes and then fills the lanes i above and below up to pm
      // - i columns aside. With pm 2, away from the edges, this gives 13 cells in all.
      for (int i = 1; i <= pm; ++i) {
        addIfInside(x + i, y);
        addIfInside(x - i, y);
        addIfInside(x, y + i);
        addIfInside(x, y - i);
        if (y + i <= kLastLane)
          for (int j = 1; j <= pm - i; ++j) {
            addIfInside(x + j, y + i);
            addIfInside(x - j, y + i);
          }
        if (y - i >= 0)
          for (int j = 1; j <= pm - i; ++j) {
            addIfInside(x + j, y - i);
            addIfInside(x - j, y - i);
          }
      }
      break;
    case kAffectSquare:
      // Goes column by column; pm 1 gives nine cells away from the edges.
      for (int i = std::max(x - pm, 0); i <= std::min(x + pm, kLastColumn); ++i)
        for (int j = std::max(y - pm, 0); j <= std::min(y + pm, kLastLane); ++j) points.push_back(Point{i, j});
      break;
    case kAffectColumnsAhead:
      for (int i = 1; i <= pm; ++i) {
        int col = x + ahead * i;
        // Columns move steadily away, so once one is outside, all further ones are too.
        if (col < 0 || col > kLastColumn) break;
        for (int j = 0; j <= kLastLane; ++j) points.push_back(Point{col, j});
      }
      break;
    case kAffectConeAhead:
      for (int i = 1; i <= pm; ++i) {
        int col = x + ahead * i;
        if (col < 0 || col > kLastColumn) break;
        points.push_back(Point{col, y});
        // The cone widens by one lane on each side per column: 1, 3 and 5 cells for pm 3, less
        // what falls outside the lanes.
        for (int j = 1; j <= i - 1; ++j) {
          if (y + j <= kLastLane) points.push_back(Point{col, y + j});
          if (y - j >= 0) points.push_back(Point{col, y - j});
        }
      }
      break;
    case kAffectCellsAhead:
      for (int i = 1; i <= pm; ++i) {
        int col = x + ahead * i;
        if (col < 0 || col > kLastColumn) break;
        points.push_back(Point{col, y});
      }
      break;
    case kAffectThreeLanes:
      for (int j = std::max(y - 1, 0); j <= std::min(y + 1, kLastLane); ++j)
        for (int i = 0; i <= kLastColumn; ++i) points.push_back(Point{i, j});
      break;
    default:
      break;
  }
  return points;
}

std::vector<BattleCard*> BattleMap::getSkillAffectTarget(int lockedPos, BattleCardSkill* skill) {
  std::vector<BattleCard*> targets;
  collectSkillAffectTarget(lockedPos, skill, targets);
  return targets;
}

// Fills out with the targets of a skill, replacing what it held. The area gives the candidates in
// point order, then the condition filters or cuts them by n.
void BattleMap::collectSkillAffectTarget(int lockedPos, BattleCardSkill* skill, std::vector<BattleCard*>& out) {
  out.clear();
  if (!skill || !skill->getSkillInfo()) return;
  const BattleCardSkill::Row& row = skill->row();
  BattleCard* owner = skill->getSkillOwner();
  int condition = row.affectCondition;
  int n = row.affectConditionPm;
  // The owner is the target wherever the skill is locked, so this is settled before any shape or
  // camp is looked at.
  if (condition == kTargetOwner) {
    out.push_back(owner);
    return;
  }
  int camp = skill->getAffectTargetCamp();
  const Shape& shape = skill->affectShape(*this, lockedPos);
  // No cell of the camp: every list below is empty, and none draws a number.
  if (!mayHoldCamp(shape, camp)) return;
  const std::vector<Point>& points = shape.points;
  // This range type takes precedence: the condition is ignored and n limits the cards per cell.
  if (row.affectRangeType == kAffectCardsBehind) {
    appendTargetBehindCards(points, camp, n, out);
    return;
  }
  switch (condition) {
    // Here n limits the cards taken from each cell, not the total.
    case kTargetFirstPerCell: appendLiveCards(points, camp, kAnyCard, out, n); break;
    case kTargetAllLive: appendLiveCards(points, camp, kAnyCard, out); break;
    case kTargetMostHpLost:
    case kTargetLowestHp:
    case kTargetLowestHpRate:
      // Mostly everyone is at full HP: the unordered look settles that.
      if (!anyLiveCardInShape(shape, camp, kNotFullHp)) break;
      appendLiveCards(points, camp, kNotFullHp, out);
      keepByHpCondition(out, condition, n);
      break;
    // With n of 3, cards of class 3 are sought until three are found. The count is checked after a
    // whole cell, so a stacked cell can bring the total above three.
    case kTargetOfClass: appendLiveCards(points, camp, OfClass{n}, out, INT_MAX, n); break;
    case kTargetRandom:
      appendLiveCards(points, camp, kAnyCard, out);
      keepRandom(out, n);
      break;
    case kTargetHighestHp:
      appendLiveCards(points, camp, kAnyCard, out);
      keepHighHp(out, n);
      break;
    default: break;
  }
}

// Tells whether collectSkillAffectTarget would find anyone, and must be kept in step with it. For
// the random condition it can use up random numbers just as a real choice does, so adding or
// dropping a call shifts all later draws.
bool BattleMap::hasSkillAffectTarget(int lockedPos, BattleCardSkill* skill) {
  if (!skill || !skill->getSkillInfo()) return false;
  const BattleCardSkill::Row& row = skill->row();
  int condition = row.affectCondition;
  int n = row.affectConditionPm;
  if (condition == kTargetOwner) return true;
  int camp = skill->getAffectTargetCamp();
  const Shape& shape = skill->affectShape(*this, lockedPos);
  if (!mayHoldCamp(shape, camp)) return false;
  // The lists below keep at most n cards (or one per cell), so they are
  // empty exactly when n is below 1 or no card qualifies.
  if (row.affectRangeType == kAffectCardsBehind) return n >= 1 && hasLiveCardIn(shape, camp);
  switch (condition) {
    case kTargetFirstPerCell:
    case kTargetHighestHp: return n >= 1 && hasLiveCardIn(shape, camp);
    case kTargetAllLive: return hasLiveCardIn(shape, camp);
    case kTargetMostHpLost:
    case kTargetLowestHp:
    case kTargetLowestHpRate: return n >= 1 && hasNotFullHpLiveCardIn(shape, camp);
    case kTargetOfClass:
    case kTargetRandom:
      // The class scan stops early by n; the choice draws its numbers.
      collectSkillAffectTarget(lockedPos, skill, m_scratchTargets);
      return !m_scratchTargets.empty();
    default: return false;
  }
}

// ---- card filters ----

template <class Keep>
bool BattleMap::anyLiveCardInCells(const std::vector<Point>& points, int camp, Keep keep) const {
  // The answer does not depend on the order of the points, so the first match ends the search.
  for (const Point& p : points) {
    const BattleGrid* grid = qualifyingGrid(p, camp);
    if (!grid) continue;
    for (BattleCard* card : grid->getCards())
      if (!card->isDead() && keep(card)) return true;
  }
  return false;
}

template <class Keep>
bool BattleMap::anyLiveCardInShape(const Shape& shape, int camp, Keep keep) const {
  // Bit sets exist for the two camps alone; any other value is checked cell by cell.
  if (camp != kCampEnemy && camp != kCampPlayer) return anyLiveCardInCells(shape.points, camp, keep);
  for (int w = shape.firstWord; w <= shape.lastWord; ++w) {
    // The intersection leaves the cells that are both in the shape and held by the camp, so no
    // empty cell is opened.
    for (uint64_t bits = shape.cells.words[w] & m_campCells[camp].words[w]; bits != 0; bits &= bits - 1) {
      for (BattleCard* card : m_grids[w * 64 + __builtin_ctzll(bits)]->getCards())
        if (!card->isDead() && keep(card)) return true;
    }
  }
  return false;
}

bool BattleMap::hasLiveCardIn(const Shape& shape, int camp) const { return anyLiveCardInShape(shape, camp, kAnyCard); }

bool BattleMap::hasNotFullHpLiveCardIn(const Shape& shape, int camp) const {
  return anyLiveCardInShape(shape, camp, kNotFullHp);
}

bool BattleMap::hasLiveCardByPoints(const std::vector<Point>& points, int camp) const {
  return anyLiveCardInCells(points, camp, kAnyCard);
}

bool BattleMap::hasNotFullHpLiveCardByPoints(const std::vector<Point>& points, int camp) const {
  return anyLiveCardInCells(points, camp, kNotFullHp);
}

// Collects live cards that keep accepts, in point order and in order of entry within a cell. A
// perCellMax of 0 or less takes none.
template <class Points, class Keep>
void BattleMap::appendLiveCards(const Points& points, int camp, Keep keep, std::vector<BattleCard*>& out,
                                int perCellMax, int enough) const {
  for (const Point& p : points) {
    const BattleGrid* grid = qualifyingGrid(p, camp);
    if (!grid) continue;
    int taken = 0;
    for (BattleCard* card : grid->getCards()) {
      if (taken >= perCellMax) break;
      if (card->isDead() || !keep(card)) continue;
      out.push_back(card);
      ++taken;
    }
    // Tested between cells, so a cell is never cut short by it. Cards already in out before the
    // call count as well.
    if (static_cast<int>(out.size()) >= enough) break;
  }
}

void BattleMap::keepRandom(std::vector<BattleCard*>& cards, int n) {
  int c = static_cast<int>(cards.size());
  // When nobody has to be left out, no number is drawn and the order stays as it was.
  if (c <= n) return;
  // The first n places take the drawn cards in draw order.
  for (int i = 0; i < n; ++i) {
    // Each draw picks among the places not yet settled. For cards A B C D, n of 2 and numbers 5
    // and 4: 5 % 4 swaps in B, then 1 + 4 % 3 = 2 swaps in C, leaving B and C.
    int j = i + GetGameLogic()->getRandomNum() % (c - i);
    std::swap(cards[i], cards[j]);
  }
  // A negative n skips the loop and must keep nothing, so it is raised to 0.
  cards.resize(std::max(n, 0));
}

void BattleMap::keepHighHp(std::vector<BattleCard*>& cards, int n) {
  if (static_cast<int>(cards.size()) > n) {
    // The stable sort keeps cards of equal HP in point order, which makes the choice repeatable.
    // When nothing has to be cut the list is not sorted at all.
    std::stable_sort(cards.begin(), cards.end(), highHpSorter);
    cards.resize(std::max(n, 0));
  }
}

// Callers pass cards that are not at full HP. Any condition other than the two lowest-HP ones
// sorts by HP lost.
void BattleMap::keepByHpCondition(std::vector<BattleCard*>& cards, int condition, int n) {
  if (static_cast<int>(cards.size()) > n) {
    if (condition == kTargetLowestHp)
      std::stable_sort(cards.begin(), cards.end(), lowHpSorter);
    else if (condition == kTargetLowestHpRate)
      std::stable_sort(cards.begin(), cards.end(), lowHpPercentSorter);
    else
      std::stable_sort(cards.begin(), cards.end(), loseHpSorter);
    cards.resize(std::max(n, 0));
  }
}

// Takes up to n cards from the given points and up to n more from the next cell of the camp behind
// the first card found.
void BattleMap::appendTargetBehindCards(const std::vector<Point>& points, int camp, int n,
                                        std::vector<BattleCard*>& out) const {
  const size_t first = out.size();
  appendLiveCards(points, camp, kAnyCard, out, n);
  // Without a card in front there is no position to look behind.
  if (out.size() == first) return;
  // Behind is away from the opposing side: toward column 0 for the player's camp.
  int step = camp != kCampEnemy ? -kBattleLaneCount : kBattleLaneCount;
  int limit = kBattleVisiblePosCount - 1;
  for (int pos = out[first]->getPosId() + step; pos >= 0 && pos <= limit; pos += step) {
    const BattleGrid* grid = m_grids[pos];
    // Gaps and cells of the other camp are passed over. The first cell of the camp ends the search
    // even if all its cards are dead and it adds nobody.
    if (grid->isEmpty() || grid->getGridCamp() != camp) continue;
    const Point behind[] = {getPoint(pos)};
    appendLiveCards(behind, camp, kAnyCard, out, n);
    break;
  }
}

std::vector<BattleCard*> BattleMap::getAllLiveCardsByPoints(const std::vector<Point>& points, int camp) const {
  std::vector<BattleCard*> result;
  appendLiveCards(points, camp, kAnyCard, result);
  return result;
}

std::vector<BattleCard*> BattleMap::getNotFullHpLiveCardsByPoints(const std::vector<Point>& points,
                                                                  int camp) const {
  std::vector<BattleCard*> result;
  appendLiveCards(points, camp, kNotFullHp, result);
  return result;
}

std::vector<BattleCard*> BattleMap::getLiveCardsByPointsWithClass(const std::vector<Point>& points, int camp,
                                                                  int n) const {
  // The one value n is both the class sought and the count that stops the scan.
  std::vector<BattleCard*> result;
  appendLiveCards(points, camp, OfClass{n}, result, INT_MAX, n);
  return result;
}

std::vector<BattleCard*> BattleMap::getLiveCardsByPointsWithMax(const std::vector<Point>& points, int camp,
                                                                int n) const {
  std::vector<BattleCard*> result;
  appendLiveCards(points, camp, kAnyCard, result, n);
  return result;
}

std::vector<BattleCard*> BattleMap::getLiveCardsByPointsWithRandMax(const std::vector<Point>& points, int camp,
                                                                    int n) const {
  std::vector<BattleCard*> result = getAllLiveCardsByPoints(points, camp);
  // Draws numbers when there are more than n candidates, so calling this merely to look would
  // change the battle's later draws.
  keepRandom(result, n);
  return result;
}

std::vector<BattleCard*> BattleMap::getLiveCardsByPointsWithHighHp(const std::vector<Point>& points, int camp,
                                                                   int n) const {
  std::vector<BattleCard*> result = getAllLiveCardsByPoints(points, camp);
  keepHighHp(result, n);
  return result;
}

// The remaining cards may be in point order rather than sorted, as sorting happens only when there
// are more than n.
std::vector<BattleCard*> BattleMap::getCardsWithHpCondition(const std::vector<Point>& points, int camp,
                                                            int condition, int n) const {
  std::vector<BattleCard*> result = getNotFullHpLiveCardsByPoints(points, camp);
  keepByHpCondition(result, condition, n);
  return result;
}

std::vector<BattleCard*> BattleMap::getTargetBehindCardsByPoints(const std::vector<Point>& points, int camp,
                                                                 int n) const {
  std::vector<BattleCard*> result;
  appendTargetBehindCards(points, camp, n, result);
  return result;
}

// This and the sorters below compare strictly: the sort requires that a card never comes before
// its equal.
bool highHpSorter(const BattleCard* a, const BattleCard* b) { return a->getHP() > b->getHP(); }

bool lowHpSorter(const BattleCard* a, const BattleCard* b) { return a->getHP() < b->getHP(); }

// Compares shares, not amounts: 50 of 400 HP (0.125) comes before 30 of 100 (0.3), although
// lowHpSorter would order them the other way.
bool lowHpPercentSorter(const BattleCard* a, const BattleCard* b) {
  // A zero HP limit would divide by zero; such a card counts as empty.
  double ra = a->getHPLimit() > 0 ? static_cast<double>(a->getHP()) / a->getHPLimit() : 0.0;
  double rb = b->getHPLimit() > 0 ? static_cast<double>(b->getHP()) / b->getHPLimit() : 0.0;
  return ra < rb;
}

// Puts the greatest loss first: 50 of 400 HP has lost 350 and comes before 30 of 100, which has
// lost 70.
bool loseHpSorter(const BattleCard* a, const BattleCard* b) {
  return (a->getHPLimit() - a->getHP()) > (b->getHPLimit() - b->getHP());
}
