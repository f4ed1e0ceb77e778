#include "engine/core/HGTextGrid.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// The line break at text[i] (CR LF, a lone CR or a lone LF): its length, 0 for none.
size_t LineBreak(const std::string_view text, size_t i) {
    if (text[i] == '\n')
        return 1;
    if (text[i] != '\r')
        return 0;
    return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

} // namespace

HGTextGrid::HGTextGrid(const CString& input) : m_nRows(1), m_nColumns(1), m_dwCellCount(1) {
    // A UTF-8 byte order mark an editor put before the text is no part of the first cell.
    std::string_view text(input);
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(3);

    // Counting first, so that a grid too large to build allocates nothing.
    size_t rows = 1, columns = 1, cells = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') {
            ++cells;
        } else if (const size_t length = LineBreak(text, i)) {
            columns = std::max(columns, cells);
            cells = 1;
            ++rows;
            i += length - 1;
        }
    }
    columns = std::max(columns, cells);
    if (uint64_t(rows) * columns > MAX_CELL_COUNT) {
        Free();
        return;
    }

    m_strText = text;
    m_strCells = text;
    m_nRows = static_cast<int32_t>(rows);
    m_nColumns = static_cast<int32_t>(columns);
    m_dwCellCount = static_cast<uint32_t>(rows * columns);
    // Cells a row does not reach point at its end (its line break, or the text's end), which
    // reads as empty.
    m_vecCellOffsets.assign(m_dwCellCount, 0);
    size_t row = 0, column = 0;
    const auto endRow = [&](size_t at) {
        for (size_t c = column + 1; c < columns; ++c)
            m_vecCellOffsets[row * columns + c] = static_cast<uint32_t>(at);
    };
    for (size_t i = 0; i < m_strCells.size(); ++i) {
        if (m_strCells[i] == '\t') {
            m_strCells[i] = '\0';
            m_vecCellOffsets[row * columns + ++column] = static_cast<uint32_t>(i + 1);
        } else if (const size_t length = LineBreak(m_strCells, i)) {
            endRow(i);
            m_strCells.replace(i, length, length, '\0');
            i += length - 1;
            ++row;
            column = 0;
            m_vecCellOffsets[row * columns] = static_cast<uint32_t>(i + 1);
        }
    }
    endRow(m_strCells.size());
}

HGTextGrid::~HGTextGrid() {
    Free();
}

void HGTextGrid::Free() {
    m_strText = std::string();
    m_strCells = std::string();
    m_vecCellOffsets = std::vector<uint32_t>();
}

CString HGTextGrid::GetCell(int32_t row, int32_t column) const {
    if (m_vecCellOffsets.empty() || row < 0 || column < 0)
        return CString();
    const size_t index = size_t(row % m_nRows) * m_nColumns + size_t(column % m_nColumns);
    return CString(m_strCells.c_str() + m_vecCellOffsets[index]);
}
