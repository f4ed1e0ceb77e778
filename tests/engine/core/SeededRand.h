// Puts a generator of its own, started from a seed, in place of the random generator while the
// object lives: the numbers run on from one use to the next, whoever seeds the game's own.
#pragma once

#include "engine/core/HGRandom.h"

#include <memory>
#include <random>

class SeededRand {
public:
    explicit SeededRand(unsigned seed) {
        auto generator = std::make_shared<std::minstd_rand>(seed);
        HGSetRandSource([generator] { return int((*generator)() % (HG_RAND_MAX + 1u)); });
    }
    SeededRand(const SeededRand&) = delete;
    SeededRand& operator=(const SeededRand&) = delete;
    ~SeededRand() { HGSetRandSource({}); }
};
