// The runnable folder holds the game's data set only: what the tests' sources build lies in
// the tests' data set alone.
#include "tests/data/DataSetReader.h"
#include "tests/support/ScratchFolder.h"
#include "tools/gen/source/DataSources.h"

#include <gtest/gtest.h>

TEST(GameFolderTest, HoldsNothingTheTestsSourcesBuild) {
    ScratchFolder scratch("gamefolder");
    GenDataSet set("built");
    BuildDataSources(set, fs::path(HG_DATA_SOURCES) / "test");
    ASSERT_TRUE(set.Finish());
    std::vector<std::string> problems;
    const std::vector<std::string> files = ListDataSetFiles("built", problems);
    ASSERT_FALSE(files.empty());
    std::string bytes;
    for (const std::string& file : files) {
        EXPECT_FALSE(ReadDataFile(kGame, file, bytes)) << file;
        EXPECT_TRUE(ReadDataFile(kTestData, file, bytes)) << file;
    }
}
