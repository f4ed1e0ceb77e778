/*
 * HGRand steps one shared generator state that HGSrand resets, unless HGSetRandSource has
 * installed a function, which then supplies every number instead; RandomFloat and RandomInt are
 * built on HGRand.
 */
#include "engine/core/HGRandom.h"

#include <cstdint>

namespace {

// A linear congruential generator; the 15 bits above the lowest 16 are the result.
uint32_t g_state = 1;

std::function<int()>& Source() {
    static std::function<int()> source;
    return source;
}

} // namespace

void HGSrand(unsigned int seed) {
    g_state = seed;
}

int HGRand() {
    if (Source())
        return Source()();
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & HG_RAND_MAX);
}

void HGSetRandSource(std::function<int()> source) {
    Source() = std::move(source);
}

float RandomFloat(float x) {
    return static_cast<float>(HGRand() * 3.0517578125e-05 * x);
}

int RandomInt(int n) {
    if (n < 1)
        return 0;
    const int r = HGRand() % n;
    const int s = HGRand() % 50;
    // Example with n = 4 and r = 3: the bound is 50 - 12.5 * 3 = 12.5, so r stays when s is 0..12
    // (13 of 50 values), and otherwise 4 - 3 = 1 results.
    if (50.0 - (50.0 / n) * r >= s)
        return r;
    return n - r;
}
