#include "engine/core/HGTextGrid.h"

#include <algorithm>

HGTextGrid::HGTextGrid(const CString& text)
    : m_strText(text), m_strCells(text), m_nRows(1), m_nColumns(1), m_dwCellCount(1) {
    // One walk finds every cell start and every row's end: the row ends (a line break or the
    // end of the text) are where the missing cells of a short row point.
    std::vector<uint32_t> cellStarts{0};
    std::vector<size_t> rowFirstCell{0};
    std::vector<uint32_t> rowEnds;
    const size_t length = m_strCells.size();
    for (size_t i = 0; i < length; ++i) {
        const char c = m_strCells[i];
        if (c == '\t') {
            m_strCells[i] = '\0';
            cellStarts.push_back(static_cast<uint32_t>(i + 1));
        } else if (c == '\r' || c == '\n') {
            rowEnds.push_back(static_cast<uint32_t>(i));
            m_strCells[i] = '\0';
            if (c == '\r' && i + 1 < length && m_strCells[i + 1] == '\n')
                m_strCells[++i] = '\0';
            rowFirstCell.push_back(cellStarts.size());
            cellStarts.push_back(static_cast<uint32_t>(i + 1));
        }
    }
    rowEnds.push_back(static_cast<uint32_t>(length));
    rowFirstCell.push_back(cellStarts.size());

    const size_t rows = rowEnds.size();
    size_t columns = 1;
    for (size_t r = 0; r < rows; ++r)
        columns = std::max(columns, rowFirstCell[r + 1] - rowFirstCell[r]);
    if (uint64_t(rows) * columns > MAX_CELL_COUNT) {
        Free();
        return;
    }
    m_nRows = static_cast<int32_t>(rows);
    m_nColumns = static_cast<int32_t>(columns);
    m_dwCellCount = static_cast<uint32_t>(rows * columns);
    m_vecCellOffsets.reserve(m_dwCellCount);
    for (size_t r = 0; r < rows; ++r) {
        const size_t first = rowFirstCell[r], count = rowFirstCell[r + 1] - first;
        for (size_t c = 0; c < columns; ++c)
            m_vecCellOffsets.push_back(c < count ? cellStarts[first + c] : rowEnds[r]);
    }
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
