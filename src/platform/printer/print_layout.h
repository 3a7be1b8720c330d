#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavlino::platform {

class Grid;
class PrinterService;

// Margins of the printed reports, in twips. They live as long as the program runs and carry
// over from one print job to the next: a text sets the left and right margins, a grid the right
// one, nothing else writes them.
struct PrintMarginsState
{
    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;

    bool operator==(const PrintMarginsState&) const = default;
};
PrintMarginsState& PrintMargins();

// The space kept free at the end of every printed grid cell.
inline constexpr double CellGap = 50;

// The grid alignment codes the printed columns know: the start alignment is right when Hebrew
// is shown right to left, left otherwise; the end alignment is the other one.
inline constexpr int PrintAlignLeft = 1;
inline constexpr int PrintAlignCentre = 4;
inline constexpr int PrintAlignRight = 7;

// What PrintGrid reads of a grid. Row 0 is the heading row.
class PrintGridSource
{
public:
    virtual ~PrintGridSource() = default;
    // The heading row included.
    virtual int rows() = 0;
    virtual int cols() = 0;
    virtual int row() = 0;
    virtual void setCurrentCell(int row, int col) = 0;
    virtual QString text(int row, int col) = 0;
    virtual int alignment(int col) = 0;
    // The grid's own width of the column, in twips.
    virtual double colWidth(int col) = 0;
};

// A result window's grid, as PrintGrid reads it.
class GridPrintSource : public PrintGridSource
{
public:
    explicit GridPrintSource(Grid& grid)
        : grid_(grid)
    { }
    int rows() override;
    int cols() override;
    int row() override;
    void setCurrentCell(int row, int col) override;
    QString text(int row, int col) override;
    int alignment(int col) override;
    double colWidth(int col) override;

private:
    Grid& grid_;
};

struct PrintFonts
{
    // The text of reports, grids and their captions.
    QFont body;
    // The program's title line.
    QFont title;
};

// The print routines: a report is a title line, a caption line and a content (a grid, a text or
// a picture), laid out in twips on a printer. Any failure of the printer is an exception that
// reaches the print command; the routines handle none.
//
// hebrewDisplay: Hebrew is shown right to left (logical-order texts), so grids and captions are
// printed right to left. Without it, Hebrew texts are in visual order and are printed in their
// stored order, as the windows show them.
class Print
{
public:
    Print(PrinterService& printer, PrintFonts fonts, bool hebrewDisplay, QString programTitle);

    PrinterService& printer() { return printer_; }

    void StartPrintPage();
    void NewPrintPage();
    void SetBodyFont();
    void PrintTitle();
    void PrintCentered(const QString& text);
    void PrintBlankLines(int n);
    void SkipLines(int n);
    bool PageFull(int n) const;
    // widths: one relative width per grid column (0 leaves the column out); empty: the grid's
    // own column widths. A list shorter than the grid's columns is a printer error.
    void PrintGrid(PrintGridSource& grid, const QList<int>& widths = {});
    // leftToRight: text written left to right (English); false for Hebrew.
    void PrintText(const QString& text, bool leftToRight);

    // The layout of the last grid printed.
    struct GridLayout
    {
        int LastColumn = -1;
        std::vector<int> ColumnAlign;
        std::vector<double> ColumnWidth;
        std::vector<double> ColumnStart;
        // One list of heading lines per column, all LastHeadingLine + 1 long.
        std::vector<QStringList> HeadingLines;
        int LastHeadingLine = 0;
    };
    const GridLayout& gridLayout() const { return layout_; }

private:
    void BuildColumnHeadings(PrintGridSource& grid);
    void PrintColumnHeadings();
    void PrintGridRow(PrintGridSource& grid, int row);
    void printCell(int col, QString text);
    void printTextForwards(const QString& text);
    void printTextBackwards(const QString& text);
    // Prints a line of a text, then starts a new page when the page is full.
    void printTextLine(const QString& line, double x);
    int startAlignment() const;

    PrinterService& printer_;
    PrintFonts fonts_;
    bool hebrewDisplay_;
    QString programTitle_;
    GridLayout layout_;
};

} // namespace tavlino::platform
