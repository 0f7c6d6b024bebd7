#include "battle/rules/BattleRandom.h"

namespace {

constexpr int kModulus = 2147483647;
constexpr int kMultiplier = 16807;
// Schrage's decomposition of the modulus (q = m / a, r = m % a) keeps every
// product inside 32 bits.
constexpr int kQ = 127773;
constexpr int kR = 2836;

int g_state = 1;

}  // namespace

void battle_srand(unsigned int seed) { g_state = static_cast<int>(seed % 2147483646u) + 1; }

int battle_rand() {
  int hi = g_state / kQ;
  int lo = g_state % kQ;
  int t = kMultiplier * lo - kR * hi;
  if (t < 0) t += kModulus;
  g_state = t;
  return g_state - 1;
}
