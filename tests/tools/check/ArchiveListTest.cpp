/*
 * Scrambles a one-entry archive with a key, then checks that ListArchiveEntries names its entry,
 * accepts an empty archive, and refuses every truncated copy and a wrong key.
 */
#include "engine/core/HGFile.h"
#include "tools/check/DataSetFiles.h"

#include <gtest/gtest.h>

TEST(ArchiveListTest, ListsEntriesAndRefusesCorruptArchives) {
    // One entry "a.x" holding "xyz", scrambled with the key "k".
    const CString key = "k";
    std::string plain = std::string("\3\0\0\0", 4) + "a.x" + std::string("\3\0\0\0", 4) + "xyz";
    std::string archive(plain.size(), '\0');
    HGFile::Unscramble(key, 0, archive.data(), plain.data(), uint32_t(plain.size()));
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(ListArchiveEntries(archive, key, names, error)) << error;
    EXPECT_EQ(names, std::vector<std::string>{"a.x"});
    EXPECT_TRUE(ListArchiveEntries("", key, names, error));
    EXPECT_TRUE(names.empty());
    // The cut starts at 1 because length 0 is the empty archive, which is accepted above; every
    // shorter prefix must fail.
    for (size_t cut = 1; cut < archive.size(); ++cut)
        EXPECT_FALSE(ListArchiveEntries(archive.substr(0, cut), key, names, error)) << cut;
    EXPECT_FALSE(ListArchiveEntries(archive, "other", names, error));
}
