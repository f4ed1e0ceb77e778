/*
 * Tests HGTextGrid, which splits text into rows at line breaks and into cells at tabs, pads every
 * row to the widest one and answers GetCell by position. Cells reads the whole grid back through
 * its counts, so each case compares one table.
 */
#include "engine/core/HGTextGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::vector<CString>> Cells(const HGTextGrid& grid) {
    // Every row gets GetColumnCount cells, so the expected tables show shorter rows padded with
    // empty cells.
    std::vector<std::vector<CString>> rows(size_t(grid.GetRowCount()));
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            rows[size_t(r)].push_back(grid.GetCell(r, c));
    return rows;
}

} // namespace

TEST(TextGridTest, LinesAreRowsAndTabsSeparateCells) {
    struct Case {
        std::string text;
        std::vector<std::vector<CString>> cells;
    };
    // "\r\n" is one break but "\n\r" is two. A lone "\r" or "\n" is a break, a trailing break adds
    // an empty row, and bytes above 0x7F pass into cells unchanged.
    const Case cases[] = {
        {"a\tb\r\nc", {{"a", "b"}, {"c", ""}}},
        {"x\n", {{"x"}, {""}}},
        {"", {{""}}},
        {"a\r\nb", {{"a"}, {"b"}}},
        {"a\n\rb", {{"a"}, {""}, {"b"}}},
        {"a\rb", {{"a"}, {"b"}}},
        {"a\t\tb", {{"a", "", "b"}}},
        {"\t", {{"", ""}}},
        {"a\r\n\r\n", {{"a"}, {""}, {""}}},
        {"short\nlong\trow\there\r\nmid\tx\r",
         {{"short", "", ""}, {"long", "row", "here"}, {"mid", "x", ""}, {"", "", ""}}},
        {"\x83\x5c\t\x8a\xbf", {{"\x83\x5c", "\x8a\xbf"}}},
        {"\xEF\xBB\xBF"
         "a\tb\nc",
         {{"a", "b"}, {"c", ""}}},              // the byte order mark goes
        {"a\xEF\xBB\xBF", {{"a\xEF\xBB\xBF"}}}, // only before the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const HGTextGrid grid{CString(c.text)};
        EXPECT_EQ(Cells(grid), c.cells);
    }
}

TEST(TextGridTest, IndicesWrapRoundAndNegativeOnesReadEmpty) {
    const HGTextGrid grid(CString("a\tb\tc\nd\te\tf"));
    struct Case {
        int row, column;
        const char* cell;
    };
    // The grid is 2 rows by 3 columns, and indices wrap by those counts. So (3, 5) is row 1,
    // column 2. 2147483647 gives row 1 and column 1, since 2147483647 = 3 * 715827882 + 1. Any
    // negative index reads empty.
    const Case cases[] = {
        {2, 0, "a"},
        {0, 4, "b"},
        {3, 5, "f"},
        {2147483647, 2147483647, "e"},
        {-1, 0, ""},
        {0, -1, ""},
        {-2147483647 - 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(grid.GetCell(c.row, c.column), c.cell);
    }
}

TEST(TextGridTest, FreedAndOversizedGridsReadEmpty) {
    HGTextGrid grid(CString("a\tb"));
    // After Free, every cell reads empty.
    grid.Free();
    EXPECT_EQ(grid.GetCell(0, 0), "");
    EXPECT_EQ(grid.GetCell(0, 1), "");

    // 5000 rows and one row of 5000 cells would make a table of 25 million cells.
    const std::string text = std::string(5000, '\n') + std::string(4999, '\t');
    const HGTextGrid huge{CString(text)};
    EXPECT_EQ(huge.GetCell(0, 0), "");
    EXPECT_EQ(huge.GetCell(5000, 4999), "");
}
