#pragma once
// What an input screen's pop-up plot or table shows, without widgets: the command fills the ScratchGrid
// and hands one of these to the screen host, which shows the pop-up window modally.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "model/grid_table.hpp"

namespace corvane {

// A line chart of the ScratchGrid (x/y column pairs, row 0 the series labels): SetupLineGraph's axis mode
// (0 linear, -2 logarithmic) and titles; the main title is ANALYSISTITLE.
struct LinePlot {
    std::int16_t axisMode = 0;
    QString xTitle;
    QString yTitle;
    QString subTitle;
};

// The ScratchGrid in the pop-up table window: the window caption, its help context, and per grid column
// its caption and whether it is shown.
struct ScratchTableView {
    QString caption;
    int helpContext = 0;
    QStringList columnCaptions;
    std::vector<bool> columnVisible;
};

// The row of a command's button table whose `button` member is `button`, or nothing.
template <typename Row, std::size_t N>
const Row* findButton(const std::array<Row, N>& rows, int button)
{
    const auto found = std::find_if(rows.begin(), rows.end(), [button](const Row& r) { return r.button == button; });
    return found == rows.end() ? nullptr : &*found;
}

// Empties the ScratchGrid and dimensions it to rows 0..upperRow and columns 0..upperColumn, so that no
// label or point of an earlier pop-up survives into the next one.
inline GridTable& resetScratchGrid(GridTables& grids, int upperRow, int upperColumn)
{
    GridTable& scratch = grids[GridId::ScratchGrid];
    scratch.redim(-1, -1);
    scratch.redim(upperRow, upperColumn);
    return scratch;
}

}  // namespace corvane
