// The registry's list of records as records are made, leave and come back.
#include "fighter/CHitRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Each case makes eight records (0 to 7) and then runs its steps: a record destroyed, taken out
// or entered again; the registry then lists exactly the expected records, in making order.
enum class Act { Destroy, TakeOut, Enter };

// One action of a case: which of the eight records, by its index in the case's array, is
// destroyed, taken out or entered again.
struct Step {
    Act act;
    size_t record;
};

// `listed` holds indices into the eight records in the order the registry must give them back; no
// index in it is ever of a destroyed record, so `expected` holds no null pointers.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<size_t> listed;
};

TEST(HitRecordRegistryTest, ListsTheRecordsInMakingOrder) {
    const Case cases[] = {
        {"all made", {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"first, middle and last gone",
         {{Act::Destroy, 0}, {Act::TakeOut, 4}, {Act::Destroy, 7}},
         {1, 2, 3, 5, 6}},
        {"taken out and entered again",
         {{Act::TakeOut, 2}, {Act::TakeOut, 6}, {Act::Enter, 2}},
         {0, 1, 2, 3, 4, 5, 7}},
        {"entered twice", {{Act::Enter, 3}, {Act::Enter, 3}}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"most gone, then one back",
         {{Act::TakeOut, 0},
          {Act::Destroy, 1},
          {Act::TakeOut, 2},
          {Act::Destroy, 3},
          {Act::TakeOut, 4},
          {Act::Destroy, 5},
          {Act::Enter, 2},
          {Act::Enter, 0}},
         {0, 2, 6, 7}},
        {"taken out, then destroyed",
         {{Act::TakeOut, 5}, {Act::Destroy, 5}},
         {0, 1, 2, 3, 4, 6, 7}},
    };
    // The records are destroyed when `records` goes out of scope at the end of each case, and each
    // case expects exactly its listed records, so destroying a record must take it out of the
    // registry.
    for (const Case& test : cases) {
        std::vector<std::unique_ptr<CHitRecord>> records;
        for (int made = 0; made < 8; ++made)
            records.push_back(std::make_unique<CHitRecord>());
        for (const Step& step : test.steps) {
            // The raw pointer is read before a Destroy step resets the owner. In "taken out, then
            // destroyed" it is destroyed after being taken out, which must leave the list intact.
            // In "entered twice" Insert on a record already listed must not list it twice.
            CHitRecord* record = records[step.record].get();
            if (step.act == Act::Destroy)
                records[step.record].reset();
            else if (step.act == Act::TakeOut)
                UnregisterHitRecord(record);
            else
                HitRecordRegistry::Insert(record);
        }
        std::vector<const CHitRecord*> expected;
        for (size_t index : test.listed)
            expected.push_back(records[index].get());
        std::vector<const CHitRecord*> listed;
        // Starting at 0, EXPECT_LT requires every order to be above zero and strictly rising. A
        // record entered again keeps its making order, so in "most gone, then one back" records 0
        // and 2 come back ahead of 6 and 7.
        uint64_t previous = 0;
        for (const auto& [order, record] : HitRecordRegistry::GetRecords()) {
            EXPECT_EQ(order, record->GetOrder()) << test.name;
            EXPECT_LT(previous, order) << test.name;
            previous = order;
            listed.push_back(record);
        }
        EXPECT_EQ(listed, expected) << test.name;
        // Contains must agree with the listing for every living record. Destroyed records are
        // skipped, since their entries in `records` are null.
        for (size_t index = 0; index < records.size(); ++index) {
            if (!records[index])
                continue;
            const bool in =
                std::find(test.listed.begin(), test.listed.end(), index) != test.listed.end();
            EXPECT_EQ(HitRecordRegistry::Contains(records[index].get()), in)
                << test.name << ": record " << index;
        }
    }
}

} // namespace
