#pragma once

#include "platform/printer/print_layout.h"

#include <QStringList>

#include <vector>

namespace tavlino::test {

// A grid held in memory for the print routines: row 0 holds the headings; column c is
// 1000 × (c + 1) twips wide on its own.
class PrintTableGrid : public platform::PrintGridSource
{
public:
    PrintTableGrid(std::vector<QStringList> cells, std::vector<int> alignments)
        : cells_(std::move(cells))
        , alignments_(std::move(alignments))
    { }
    int rows() override { return int(cells_.size()); }
    int cols() override { return int(alignments_.size()); }
    int row() override { return row_; }
    void setCurrentCell(int row, int col) override
    {
        row_ = row;
        col_ = col;
    }
    QString text(int row, int col) override { return cells_[row][col]; }
    int alignment(int col) override { return alignments_[col]; }
    double colWidth(int col) override { return 1000.0 * (col + 1); }

    int row_ = 1;
    int col_ = 0;

private:
    std::vector<QStringList> cells_;
    std::vector<int> alignments_;
};

} // namespace tavlino::test
