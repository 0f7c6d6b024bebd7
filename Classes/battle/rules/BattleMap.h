// BattleMap: the battle field of 80 columns by 5 lanes (400 cells, position
// id = column * 5 + lane). It owns the cells, answers every geometric question
// of the rules (where a skill may lock on, which cells an effect covers, which
// cards it hits and in which order), runs one logic tick over all cards, and
// converts between cells and the battle layer's coordinates.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/BattleTypes.h"

class BattleCard;
class BattleCardSkill;
class BattleGrid;
class SkillInfoDat;

class BattleMap {
 public:
  struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  };
  // A position on the battle layer (screen points).
  struct ScreenPoint {
    float x = 0;
    float y = 0;
  };

  static constexpr int kCellWords = (kBattlePosCount + 63) / 64;
  // A set of field positions, one bit each.
  struct CellSet {
    uint64_t words[kCellWords] = {};
    void add(int pos) {
      if (pos >= 0 && pos < kBattlePosCount) words[pos / 64] |= uint64_t{1} << (pos % 64);
    }
    bool contains(int pos) const {
      return pos >= 0 && pos < kBattlePosCount && ((words[pos / 64] >> (pos % 64)) & 1) != 0;
    }
  };
  // A shape of the caches: its points in order, and its field cells as a
  // set whose words from firstWord to lastWord hold every bit.
  struct Shape {
    std::vector<Point> points;
    CellSet cells;
    int firstWord = 0;
    int lastWord = -1;
  };

  static constexpr int kCellWidth = 82;
  static constexpr int kCellHeight = 102;

  BattleMap();
  ~BattleMap();
  BattleMap(const BattleMap&) = delete;
  BattleMap& operator=(const BattleMap&) = delete;

  static int getPos(const Point& p) { return p.x * kBattleLaneCount + p.y; }
  static int getPos(int x, int y) { return x * kBattleLaneCount + y; }
  static Point getPoint(int pos) { return Point{pos / kBattleLaneCount, pos % kBattleLaneCount}; }

  // Fresh, empty cells 0..399 (the spelling is the rules' own).
  void initalize();
  void reset();
  const std::vector<BattleGrid*>& getGrids() const { return m_grids; }
  BattleGrid* getGrid(int pos) const;

  bool enterGrid(BattleCard* card, int pos);
  bool leaveGrid(BattleCard* card, int pos);
  bool addBattleCard(BattleCard* card);
  bool removeBattleCard(BattleCard* card);

  void preBattle();
  void run();

  bool isValidPos(int pos) const { return pos >= 0 && pos < static_cast<int>(m_grids.size()); }
  static bool isVisiblePos(int pos) { return pos >= 0 && pos < kBattleVisiblePosCount; }
  int getGridCamp(int pos) const;
  bool isAllClear() const;
  bool isCardClear(int camp) const;
  std::vector<BattleCard*> getCardListByPosId(int pos) const;
  int getEnemyNumInFrontOfPos(int pos, int camp) const;
  int getFarestCardPosX() const;
  bool canPutCardInManualBattle(int pos) const;
  static int getFrontPosId(int pos, bool forward);

  // Screen geometry; the battle screen sets the scene offset.
  void setSceneOffset(float x, float y) { m_offset = ScreenPoint{x, y}; }
  ScreenPoint getCardPosition(int pos) const;
  ScreenPoint getCardButtonPosition(int pos) const;
  int getGridPosId(const ScreenPoint& point) const;
  static int getZOrder(int pos, int gridCount) { return 80000 - 200 * pos - gridCount; }

  // Skill geometry. The returned vectors live in the caches for the life of
  // the field, so callers may keep the reference while the battle runs.
  const std::vector<Point>& getPointsInSkillRange(int pos, bool forward, const SkillInfoDat* info) {
    return getSkillRangeShape(pos, forward, info).points;
  }
  const Shape& getSkillRangeShape(int pos, bool forward, const SkillInfoDat* info);
  // The same by the row's range type and parameter.
  const Shape& getSkillRangeShape(int pos, bool forward, int rangeType, int rangePm);
  static std::vector<Point> getPointsInSkillRangeLine(int pos, bool forward, int n);
  static std::vector<Point> getPointsInSkillRangeRect(int pos, bool forward, int depth);
  int getPosOfSkillLock(const std::vector<Point>& points, int lockType, int camp) const;
  int getLockNearPosId(const std::vector<Point>& points, int camp) const;
  int getLockFarPosId(const std::vector<Point>& points, int camp) const;
  int getLockRandomPosId(const std::vector<Point>& points, int camp) const;
  const std::vector<Point>& getAffectPoints(int pos, int affectRangeType, int pm, int camp) {
    return getAffectShape(pos, affectRangeType, pm, camp).points;
  }
  const Shape& getAffectShape(int pos, int affectRangeType, int pm, int camp);
  // False when the shape covers no non-empty cell of the camp: then nothing
  // in it can be locked on or hit.
  bool mayHoldCamp(const Shape& shape, int camp) const {
    if (camp != kCampEnemy && camp != kCampPlayer) return true;
    for (int w = shape.firstWord; w <= shape.lastWord; ++w)
      if ((shape.cells.words[w] & m_campCells[camp].words[w]) != 0) return true;
    return false;
  }
  static std::vector<Point> buildAffectPoints(int pos, int affectRangeType, int pm, int camp);
  std::vector<BattleCard*> getSkillAffectTarget(int lockedPos, BattleCardSkill* skill);
  // The same into a list the caller keeps (cleared first).
  void collectSkillAffectTarget(int lockedPos, BattleCardSkill* skill, std::vector<BattleCard*>& out);
  // Whether getSkillAffectTarget would find anyone, without building the
  // list where the answer needs none (and with the same random draws where
  // the choice draws them).
  bool hasSkillAffectTarget(int lockedPos, BattleCardSkill* skill);
  // Whether any live card (any not at full HP) stands in the camp's cells
  // among the points.
  bool hasLiveCardByPoints(const std::vector<Point>& points, int camp) const;
  bool hasNotFullHpLiveCardByPoints(const std::vector<Point>& points, int camp) const;
  // The same over a shape of the caches: its cells of the camp are visited
  // through the bit sets, in no particular order.
  bool hasLiveCardIn(const Shape& shape, int camp) const;
  bool hasNotFullHpLiveCardIn(const Shape& shape, int camp) const;

  // Card filters over a list of points (cells of camp `camp` only).
  std::vector<BattleCard*> getAllLiveCardsByPoints(const std::vector<Point>& points, int camp) const;
  std::vector<BattleCard*> getNotFullHpLiveCardsByPoints(const std::vector<Point>& points, int camp) const;
  std::vector<BattleCard*> getLiveCardsByPointsWithClass(const std::vector<Point>& points, int camp, int n) const;
  std::vector<BattleCard*> getLiveCardsByPointsWithMax(const std::vector<Point>& points, int camp, int n) const;
  std::vector<BattleCard*> getLiveCardsByPointsWithRandMax(const std::vector<Point>& points, int camp, int n) const;
  std::vector<BattleCard*> getLiveCardsByPointsWithHighHp(const std::vector<Point>& points, int camp, int n) const;
  std::vector<BattleCard*> getCardsWithHpCondition(const std::vector<Point>& points, int camp, int condition,
                                                   int n) const;
  std::vector<BattleCard*> getTargetBehindCardsByPoints(const std::vector<Point>& points, int camp, int n) const;

  size_t rangeCacheSize() const { return m_rangeCache.size; }
  // Tells this field from every other made in the process (never 0), so a
  // shape remembered from one is never taken for another's.
  unsigned int getSerial() const { return m_serial; }
  size_t affectCacheSize() const { return m_affectCache.size; }

 private:
  // Every parameter is a key part of its own, so no two shapes share an entry
  // whatever values the tables hold.
  struct GeometryKey {
    int pos;
    int side;
    int type;
    int pm;
    bool operator==(const GeometryKey& o) const {
      return pos == o.pos && side == o.side && type == o.type && pm == o.pm;
    }
  };
  // Shapes bucketed by cell (one extra bucket for positions off the field);
  // a cell holds only the few shapes of the skills that stood there, so a
  // short scan finds them. The point lists stay where they are for the life
  // of the field.
  struct GeometryCache {
    struct Entry {
      GeometryKey key;
      std::unique_ptr<const Shape> shape;
    };
    std::vector<std::vector<Entry>> buckets;
    size_t size = 0;
    const Shape* find(const GeometryKey& key) const;
    const Shape& add(const GeometryKey& key, std::vector<Point>&& points);
  };

  // The cell at a point when it is non-empty and of the camp, else null.
  const BattleGrid* qualifyingGrid(const Point& p, int camp) const;
  bool canLockGrid(const Point& p, int camp) const;
  template <class Keep>
  bool anyLiveCardInCells(const std::vector<Point>& points, int camp, Keep keep) const;
  template <class Keep>
  bool anyLiveCardInShape(const Shape& shape, int camp, Keep keep) const;
  // Appends the live cards that `keep` accepts in the camp's cells among the
  // points, cell by cell in point order, in entry order within a cell: at
  // most perCellMax from one cell, and no further cell once `enough` are in
  // the list.
  template <class Points, class Keep>
  void appendLiveCards(const Points& points, int camp, Keep keep, std::vector<BattleCard*>& out,
                       int perCellMax = INT_MAX, int enough = INT_MAX) const;
  void appendTargetBehindCards(const std::vector<Point>& points, int camp, int n, std::vector<BattleCard*>& out) const;
  // The choices of the filters, made in place on the cards found: n drawn
  // at random, the n of most HP, the n first by an HP condition.
  static void keepRandom(std::vector<BattleCard*>& cards, int n);
  static void keepHighHp(std::vector<BattleCard*>& cards, int n);
  static void keepByHpCondition(std::vector<BattleCard*>& cards, int condition, int n);

  unsigned int m_serial;
  int m_lastIndex = kBattlePosCount - 1;
  std::vector<BattleGrid*> m_grids;
  GeometryCache m_rangeCache;
  GeometryCache m_affectCache;
  // One bit per non-empty cell, and per non-empty cell of each camp (by
  // camp number), kept by the cells themselves.
  CellSet m_occupied;
  CellSet m_campCells[2];
  CellSet m_entered;
  // Calls fn(grid) for every non-empty cell in position order.
  template <class Fn>
  void forEachOccupied(Fn fn) const;
  std::vector<BattleCard*> m_tickCards;
  std::vector<BattleCard*> m_scratchTargets;
  ScreenPoint m_offset;
};

BattleMap* GetBattleMap();

bool highHpSorter(const BattleCard* a, const BattleCard* b);
bool lowHpSorter(const BattleCard* a, const BattleCard* b);
bool lowHpPercentSorter(const BattleCard* a, const BattleCard* b);
bool loseHpSorter(const BattleCard* a, const BattleCard* b);
