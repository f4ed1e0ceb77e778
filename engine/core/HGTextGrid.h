// A text as a table of cells: lines are rows (a line ends at CR LF, a lone CR or a lone LF)
// and tabs separate the cells of a row. The table is rectangular: rows with fewer cells than
// the widest row read as empty cells beyond their end. A UTF-8 byte order mark before the text
// is no part of it.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>
#include <string>
#include <vector>

class HGTextGrid {
public:
    // Grids above this many cells (rows x columns) are not built and read as empty.
    static constexpr uint64_t MAX_CELL_COUNT = uint64_t(1) << 24;

    explicit HGTextGrid(const CString& text);
    HGTextGrid(const HGTextGrid&) = delete;
    HGTextGrid& operator=(const HGTextGrid&) = delete;
    ~HGTextGrid();

    // Releases the text and the table; every cell reads "" afterwards.
    void Free();
    // The cell's text. Indices at or past the count wrap round (index modulo the count);
    // negative indices and a grid without text read "".
    CString GetCell(int32_t row, int32_t column) const;
    int32_t GetRowCount() const { return m_nRows; }
    int32_t GetColumnCount() const { return m_nColumns; }

private:
    std::string m_strText;
    // The text with every tab, CR and LF turned into a zero: each cell a C string inside it.
    std::string m_strCells;
    // Where each cell starts in m_strCells, row by row.
    std::vector<uint32_t> m_vecCellOffsets;
    int32_t m_nRows;
    int32_t m_nColumns;
    uint32_t m_dwCellCount;
};
