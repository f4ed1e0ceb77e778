// The game's one random number generator. It stands in for the C runtime's rand() and
// srand() with the same range, 0..32767, on every system, so that results scaled by
// 1/32768 stay below 1 and a seed gives the same sequence everywhere.
#pragma once

#include <functional>

constexpr int HG_RAND_MAX = 32767;

// Starts the sequence anew from `seed` (the sequence before any call is that of seed 1).
void HGSrand(unsigned int seed);
// The next number of the sequence, 0..HG_RAND_MAX.
int HGRand();

// Replaces the generator (tests use a fixed sequence or a constant); the function must
// return values in 0..HG_RAND_MAX. An empty function restores the generator.
void HGSetRandSource(std::function<int()> source);

// A random float from 0 up to, but not including, x.
float RandomFloat(float x);

// A random integer 0..n-1 skewed toward small values: r = HGRand() % n is kept with chance
// (50 - 50 r / n) / 50 in steps of 1/50, else n - r results. n below 1 gives 0.
int RandomInt(int n);
