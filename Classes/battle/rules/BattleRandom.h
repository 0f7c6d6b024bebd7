// The battle's random generator: the minimal-standard multiplicative
// congruential generator (multiplier 16807, modulus 2^31 - 1). Its sequence is
// part of the battle rules: client, server and replays must draw the same
// numbers from the same seed, so it never changes.
#pragma once

void battle_srand(unsigned int seed);
// The next number, 0 .. 2147483645.
int battle_rand();
