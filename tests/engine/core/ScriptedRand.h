// Puts a fixed sequence of numbers (repeated when it runs out) in place of the random
// generator while the object lives.
#pragma once

#include "engine/core/HGRandom.h"

#include <memory>
#include <vector>

class ScriptedRand {
public:
    explicit ScriptedRand(std::vector<int> values) {
        auto shared = std::make_shared<std::vector<int>>(std::move(values));
        auto next = std::make_shared<size_t>(0);
        HGSetRandSource([shared, next] { return (*shared)[(*next)++ % shared->size()]; });
    }
    ScriptedRand(const ScriptedRand&) = delete;
    ScriptedRand& operator=(const ScriptedRand&) = delete;
    ~ScriptedRand() { HGSetRandSource({}); }
};
