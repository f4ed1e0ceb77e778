#include "engine/core/HGLiveSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// A step inserts a serial or erases it.
struct Step {
    bool insert;
    uint64_t serial;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Every serial from first to last inserted, then every other one of them erased.
std::vector<Step> FillThenThin(uint64_t first, uint64_t last) {
    std::vector<Step> steps;
    for (uint64_t serial = first; serial <= last; ++serial)
        steps.push_back({true, serial});
    for (uint64_t serial = first; serial <= last; serial += 2)
        steps.push_back({false, serial});
    return steps;
}

// Each case runs its steps on a live set and on a std::set, then asks both about every serial
// used and its neighbours.
TEST(LiveSetTest, AnswersAsASetOfTheSerialsInsertedAndNotErased) {
    const Case cases[] = {
        {"empty", {}},
        {"first serials", {{true, 0}, {true, 1}, {true, 63}, {true, 64}, {false, 1}}},
        {"inserted twice, erased once", {{true, 5}, {true, 5}, {false, 5}}},
        {"erased without being in", {{false, 7}, {true, 8}, {false, 9}, {false, 8}}},
        {"across a page edge", {{true, 4095}, {true, 4096}, {false, 4095}, {true, 4097}}},
        {"a page emptied and filled again",
         {{true, 4100}, {true, 4200}, {false, 4100}, {false, 4200}, {true, 4150}}},
        {"far serials", {{true, 1000000}, {true, 3}, {false, 1000000}, {true, 2000000}}},
        {"pages full, then thinned", FillThenThin(4000, 3 * 4096 + 10)},
    };
    for (const Case& test : cases) {
        HGLiveSet live;
        std::set<uint64_t> expected, asked;
        for (const Step& step : test.steps) {
            if (step.insert) {
                live.Insert(step.serial);
                expected.insert(step.serial);
            } else {
                live.Erase(step.serial);
                expected.erase(step.serial);
            }
            asked.insert({step.serial ? step.serial - 1 : 0, step.serial, step.serial + 1});
        }
        for (uint64_t serial : asked)
            EXPECT_EQ(live.Contains(serial), expected.count(serial) != 0)
                << test.name << ": serial " << serial;
    }
}

} // namespace
