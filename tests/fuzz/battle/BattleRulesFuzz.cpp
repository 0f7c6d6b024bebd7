// Builds two card types, four skills and four effects from the input, places
// a few cards and runs the battle with the invariant checks on. Table values
// are the game's own data, but corrupt or hostile rows must still give a
// battle that ends, never a crash or a broken field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "battle/support/BattleTables.h"
#include "battle/support/HeadlessBattle.h"
#include "engine/Log.h"

namespace {

using namespace zr::test;

// Reads the fuzz bytes through one forward cursor and turns them into the effect, skill and card
// rows, then into the setup of one headless battle. A recorded violation aborts the process, which
// makes the fuzzer keep the input. All fields draw from the same cursor, so adding, removing or
// moving a read changes what saved inputs build from there on.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  // A small value most of the time, now and then any int.
  int next() {
    // Tags 0 to 199 take one more byte, for -128 to 127; 200 to 249 take two, for the 16-bit
    // range; 250 to 255 take four, for the full int range.
    int tag = byte();
    if (tag < 200) return static_cast<int8_t>(byte());
    if (tag < 250) return static_cast<int16_t>(byte() | (byte() << 8));
    uint32_t v = byte() | (byte() << 8) | (byte() << 16) | (static_cast<uint32_t>(byte()) << 24);
    return static_cast<int>(v);
  }
  // Gives 0 to n - 1 from a single byte; n must be positive.
  int pick(int n) { return static_cast<int>(byte()) % n; }
  // next() times a factor, saturated to the int range.
  int scaled(int factor) {
    // Multiplied in 64 bits so the product can't overflow before the clamp: 3,000,000 times 1000
    // ends as 2147483647.
    long long v = static_cast<long long>(next()) * factor;
    return static_cast<int>(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v);
  }

 private:
  // Past the end every read gives 0, so even empty input builds a whole battle.
  int byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  std::vector<EffectRow> effects;
  for (int id = 1; id <= 4; ++id) {
    EffectRow e;
    e.id = id;
    e.rate = in.scaled(1000);
    e.duration = in.pick(12) - 1;
    e.interval = in.next();
    e.type = in.pick(21) - 1;
    e.addition = in.pick(13);
    e.formula = in.pick(8);
    e.pm = {in.scaled(100), in.next()};
    e.pm2 = in.scaled(100);
    e.pm3 = in.next();
    effects.push_back(e);
  }
  std::vector<SkillRow> skills;
  for (int id = 1; id <= 4; ++id) {
    SkillRow s;
    s.id = id;
    s.type = in.pick(6);
    s.gcd = in.next();
    s.cd = in.next();
    s.condition = in.pick(7);
    s.conditionPm = in.next();
    s.rangeType = in.pick(4);
    s.rangePm = in.next();
    s.targetType = in.pick(2);
    s.lock = in.pick(4);
    s.affectRangeType = in.pick(12);
    s.affectRangePm = in.next();
    s.affectTargetType = in.pick(2);
    s.affectCondition = in.pick(10);
    s.affectConditionPm = in.next();
    // Effect rows have ids 1 to 4, so the second entry can be 5 and the random one 0, ids without
    // a row.
    s.effects = {1 + in.pick(4), 1 + in.pick(5)};
    s.randomEffects = {in.pick(5)};
    s.costHp = in.scaled(100);
    s.costEnergy = in.scaled(100);
    s.repeat = in.pick(4);
    s.prepareRounds = in.next();
    skills.push_back(s);
  }
  std::vector<CardRow> cards;
  for (int type = 701; type <= 702; ++type) {
    CardRow c;
    c.type = type;
    c.cardClass = in.pick(6);
    c.attack = in.scaled(10);
    c.hp = in.scaled(50);
    c.moveGcd = in.next();
    c.moveSpeed = in.next();
    c.common = in.pick(5);
    c.special = in.pick(5);
    c.passive = in.pick(5);
    c.captain = in.pick(5);
    c.super = in.pick(5);
    cards.push_back(c);
  }
  loadBattleTables(cards, skills, effects);

  BattleSetup setup;
  const int types[] = {1, 2, 100};
  setup.battleType = types[in.pick(3)];
  setup.seeded = in.pick(2) == 0;
  setup.seed = static_cast<unsigned int>(in.next());
  setup.autoBattle = in.pick(2) == 0;
  setup.tutorialStep = in.pick(10);
  setup.hasAssistant = true;
  setup.assistantFreeSuper = true;
  setup.maxTicks = 300;
  int count = 1 + in.pick(5);
  for (int i = 0; i < count; ++i) {
    int lane = in.pick(5);
    // The pair shares a lane: with lane 3, a pick of 2 gives 2 * 5 + 3 = 13 here, and a pick of 0
    // gives 6 * 5 + 3 = 33 for the opponent. The two ranges, 0 to 19 and 30 to 69, never meet, but
    // cards of one side can land on the same number.
    setup.cards.push_back(SetupCard{i + 1, 701 + in.pick(2), 1 + in.pick(30), 1, 1, in.pick(4) * 5 + lane, in.pick(3)});
    setup.opponents.push_back(
        SetupCard{i + 11, 701 + in.pick(2), 1 + in.pick(30), 1, 1, (6 + in.pick(8)) * 5 + lane, in.pick(2)});
    setup.superOrders.push_back({1 + in.pick(60), i + 1});
  }
  setup.freeSuperOrders.push_back({1 + in.pick(60), 1});
  BattleOutcome outcome = HeadlessBattle::run(setup, false, true);
  HeadlessBattle::releaseAll();
  if (!outcome.violations.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n", outcome.violations.front().c_str());
    std::abort();
  }
  return 0;
}
