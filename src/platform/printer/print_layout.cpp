/*
 * Lays out reports in twips on a PrinterService: title and caption lines, grids and free text.
 * PrintGrid scales the columns to the page width, BuildColumnHeadings wraps each heading to its
 * column, and headings and rows are then printed cell by cell, with a new page whenever the next
 * line would cross the bottom margin. PrintText wraps text at spaces, forwards for logical-order
 * text and from the end backwards for visual-order Hebrew. Margins are one process-wide object
 * that PrintGrid and PrintText overwrite and that later jobs inherit.
 */
#include "platform/printer/print_layout.h"

#include "platform/grid/grid.h"
#include "platform/printer/printer_service.h"

#include <algorithm>
#include <utility>

namespace tavlino::platform {

namespace {

// Empty counts as blank; tabs and any character other than a space count as text.
bool isBlank(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString withoutLeadingSpaces(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// Text positions below are 1-based, as the layout rules count them.
QChar at(const QString& s, int i)
{
    // Callers keep i within 1..size.
    return s[i - 1];
}

QString part(const QString& s, int from, int to)
{
    // 1-based and inclusive: part("abcd", 2, 3) is "bc", and to < from gives an empty string, as
    // in part("abc", 2, 1).
    return to < from ? QString() : s.mid(from - 1, to - from + 1);
}

} // namespace

PrintMarginsState& PrintMargins()
{
    // A function-local static, created on first use and shared by every Print object.
    static PrintMarginsState margins;
    return margins;
}

int GridPrintSource::rows()
{
    return grid_.rows();
}

int GridPrintSource::cols()
{
    return grid_.cols();
}

int GridPrintSource::row()
{
    return grid_.row();
}

void GridPrintSource::setCurrentCell(int row, int col)
{
    grid_.setCurrentCell(row, col);
}

QString GridPrintSource::text(int row, int col)
{
    return grid_.textMatrix(row, col);
}

int GridPrintSource::alignment(int col)
{
    return grid_.colAlignment(col);
}

double GridPrintSource::colWidth(int col)
{
    return grid_.colWidth(col);
}

Print::Print(PrinterService& printer, PrintFonts fonts, bool hebrewDisplay, QString programTitle)
    : printer_(printer)
    , fonts_(std::move(fonts))
    , hebrewDisplay_(hebrewDisplay)
    , programTitle_(std::move(programTitle))
{
    printer_.setVisualOrder(!hebrewDisplay_);
}

void Print::StartPrintPage()
{
    // Only CurrentY is set here; CurrentX keeps the 0 that NewPage or a line end left.
    printer_.CurrentY = PrintMargins().Top;
    SetBodyFont();
}

void Print::NewPrintPage()
{
    printer_.NewPage();
    StartPrintPage();
}

void Print::SetBodyFont()
{
    printer_.setFont(fonts_.body);
}

void Print::PrintTitle()
{
    printer_.setFont(fonts_.title);
    PrintCentered(programTitle_);
    SetBodyFont();
    PrintBlankLines(2);
}

void Print::PrintCentered(const QString& text)
{
    const PrintMarginsState& m = PrintMargins();
    printer_.setVisualOrder(!hebrewDisplay_);
    // Centred between the margins: ScaleWidth 11000, margins 600 and 600 and a text 2000 wide give
    // x = (11000 − 1200 − 2000) × 0.5 + 600 = 4500.
    printer_.CurrentX
        = (printer_.ScaleWidth() - m.Left - m.Right - printer_.TextWidth(text)) * 0.5 + m.Left;
    // Right to left is only turned on here, never off, so it stays on for whatever is printed
    // next.
    if (hebrewDisplay_)
        printer_.setRightToLeft(true);
    printer_.printLine(text);
}

void Print::PrintBlankLines(int n)
{
    for (int i = 0; i < n; ++i)
        printer_.lineEnd();
}

void Print::SkipLines(int n)
{
    PrintBlankLines(n);
    printer_.CurrentX = PrintMargins().Left;
}

bool Print::PageFull(int n) const
{
    // With ScaleHeight 15000, Bottom 0, CurrentY 14800 and a 240-twip line, 14800 + 240 = 15040
    // exceeds 15000, so one more line means a full page.
    return printer_.ScaleHeight() - PrintMargins().Bottom
        < printer_.CurrentY + n * printer_.TextHeight(QStringLiteral("0"));
}

int Print::startAlignment() const
{
    return hebrewDisplay_ ? PrintAlignRight : PrintAlignLeft;
}

void Print::PrintGrid(PrintGridSource& grid, const QList<int>& widths)
{
    const int rows = grid.rows();
    if (rows <= 0)
        return;
    PrintMarginsState& m = PrintMargins();
    // Written before the scale is computed, and kept for later jobs.
    m.Right = 600;
    const int rememberedRow = grid.row();

    layout_ = GridLayout();
    layout_.LastColumn = grid.cols() - 1;
    const int columns = layout_.LastColumn + 1;
    if (!widths.isEmpty() && widths.size() < columns)
        throw PrinterError("the grid has more columns than print widths");
    std::vector<double> relative(columns);
    double total = 0;
    for (int c = 0; c < columns; ++c) {
        // A width of 0 gives the column no room, so its cells are cut to nothing.
        relative[c] = widths.isEmpty() ? grid.colWidth(c) : widths[c];
        total += relative[c];
        layout_.ColumnAlign.push_back(grid.alignment(c));
    }
    printer_.setVisualOrder(!hebrewDisplay_);
    // The smaller of the scale that fits all columns between the margins and a cap from the digit
    // width: ScaleWidth 11000, margins 1200 and total 4000 give 2.45; a digit 100 twips wide caps
    // it at 1.2, so a column of relative width 1000 prints 1200 twips wide.
    const double scale = std::min((printer_.ScaleWidth() - (m.Left + m.Right)) / total,
                                  printer_.TextWidth(QStringLiteral("0")) * 0.012);
    // ColumnStart gets columns + 1 entries: column c spans ColumnStart[c] to ColumnStart[c + 1].
    layout_.ColumnStart.push_back(m.Left);
    for (int c = 0; c < columns; ++c) {
        layout_.ColumnWidth.push_back(relative[c] * scale);
        layout_.ColumnStart.push_back(layout_.ColumnStart[c] + layout_.ColumnWidth[c]);
    }

    BuildColumnHeadings(grid);
    if (hebrewDisplay_)
        printer_.setRightToLeft(true);
    PrintColumnHeadings();
    // Row 0 holds the headings, so data rows start at 1, each followed by a page check.
    for (int r = 1; r < rows; ++r) {
        PrintGridRow(grid, r);
        if (PageFull(1))
            NewPrintPage();
    }
    // The grid's current row goes back to what it was; the current column becomes the last column.
    grid.setCurrentCell(rememberedRow, layout_.LastColumn);
}

void Print::BuildColumnHeadings(PrintGridSource& grid)
{
    const int columns = layout_.LastColumn + 1;
    layout_.HeadingLines.assign(columns, QStringList());
    layout_.LastHeadingLine = 0;
    // A heading line fits when its width plus CellGap is within the column.
    const auto fits = [this](const QString& text, int c) {
        return printer_.TextWidth(text) + CellGap <= layout_.ColumnWidth[c];
    };
    // The column's list is padded with empty lines up to line k, and LastHeadingLine tracks the
    // deepest line of any column.
    const auto setLine = [this](int c, int k, const QString& text) {
        QStringList& lines = layout_.HeadingLines[c];
        while (lines.size() <= k)
            lines << QString();
        lines[k] = text;
        layout_.LastHeadingLine = std::max(layout_.LastHeadingLine, k);
    };

    for (int c = 0; c < columns; ++c) {
        QString s = grid.text(0, c);
        if (fits(s, c)) {
            setLine(c, 0, s);
            continue;
        }
        // k is the heading line being filled, p the 1-based position the space search starts from,
        // and q the last space whose prefix fit (0 when none did).
        int k = 0;
        int p = 1;
        int q = 0;
        while (!isBlank(s)) {
            // indexOf is 0-based from p − 1; adding 1 makes it 1-based and turns "not found" (−1)
            // into 0.
            const int space = int(s.indexOf(QLatin1Char(' '), p - 1)) + 1;
            if (space == 0) {
                if (q == 0) {
                    setLine(c, k, s);
                } else {
                    // The rest after the last space goes on a line of its own, fitting or not.
                    setLine(c, k, part(s, 1, q - 1));
                    setLine(c, k + 1, s.mid(q));
                }
                break;
            }
            // For "Total net sum", where "Total" fits and "Total net" does not, the first space
            // (6) fits, so q = 6; at space 10 the line breaks at 6, giving "Total" and then "net
            // sum" on the next line.
            if (fits(part(s, 1, space - 1), c)) {
                q = space;
                p = space + 1;
                continue;
            }
            // When no earlier space fitted, the break is at this space, and the word before it
            // goes on the line even though it is too wide.
            const int at = q > 0 ? q : space;
            setLine(c, k, part(s, 1, at - 1));
            // at is the 1-based position of the space, so mid(at) starts just after it.
            s = withoutLeadingSpaces(s.mid(at));
            if (!isBlank(s)) {
                ++k;
                p = 1;
                q = 0;
            }
        }
    }

    const int last = layout_.LastHeadingLine;
    // Every column is padded to the same number of lines so PrintColumnHeadings can index each
    // line of each column.
    for (QStringList& lines : layout_.HeadingLines) {
        while (lines.size() <= last)
            lines << QString();
    }
    if (last == 0)
        return;
    // Headings stand on the bottom line, next to the underlined one-line headings.
    for (QStringList& lines : layout_.HeadingLines) {
        // A column with no heading at all stays blank.
        if (std::all_of(lines.begin(), lines.end(), isBlank))
            continue;
        // Lines move down one at a time until the last line has text; the column is not all blank,
        // so this ends.
        while (isBlank(lines[last])) {
            for (int l = last; l > 0; --l)
                lines[l] = lines[l - 1];
            lines[0].clear();
        }
    }
}

void Print::PrintColumnHeadings()
{
    for (int l = 0; l <= layout_.LastHeadingLine; ++l) {
        // Only the bottom heading line is underlined.
        printer_.setFontUnderline(l == layout_.LastHeadingLine);
        for (int c = 0; c <= layout_.LastColumn; ++c)
            printCell(c, layout_.HeadingLines[c][l]);
        printer_.lineEnd();
    }
    printer_.setFontUnderline(false);
}

void Print::PrintGridRow(PrintGridSource& grid, int row)
{
    for (int c = 0; c <= layout_.LastColumn; ++c) {
        const QString text = grid.text(row, c);
        // A cell whose text starts with a newline prints nothing.
        if (!text.startsWith(QLatin1Char('\n')))
            printCell(c, text);
    }
    printer_.lineEnd();
}

void Print::printCell(int col, QString text)
{
    const double width = layout_.ColumnWidth[col];
    // Characters come off the end one at a time until the text fits with its gap; an empty or
    // blank text stops the loop at once.
    while (printer_.TextWidth(text) + CellGap > width && !isBlank(text))
        text.chop(1);
    const double textWidth = printer_.TextWidth(text);
    const int align = layout_.ColumnAlign[col];
    const int endAlignment = hebrewDisplay_ ? PrintAlignLeft : PrintAlignRight;
    double offset = 0;
    // Offsets count from the column's start: width 1200, text 500 and a gap of 50 give 650 for the
    // end alignment and 300 for centre; the start alignment and any other code give 0.
    if (align == endAlignment)
        offset = width - textWidth - CellGap;
    else if (align == PrintAlignCentre)
        offset = (width - textWidth) * 0.5 - CellGap;
    printer_.CurrentX = layout_.ColumnStart[col] + offset;
    printer_.printPart(text);
}

void Print::PrintText(const QString& text, bool leftToRight)
{
    PrintMarginsState& m = PrintMargins();
    m.Left = 600;
    m.Right = 600;
    // Logical-order text, or English on either display, goes forwards; only Hebrew without the
    // Hebrew display is visual order and goes backwards.
    if (hebrewDisplay_ || leftToRight) {
        if (hebrewDisplay_)
            printer_.setRightToLeft(!leftToRight);
        // Only Hebrew stored in visual order is printed in stored order; a Latin text comes from
        // the logical field and is drawn as any text is.
        printer_.setVisualOrder(false);
        printTextForwards(text);
    } else {
        printer_.setVisualOrder(true);
        printTextBackwards(text);
    }
}

void Print::printTextLine(const QString& line, double x)
{
    printer_.CurrentX = x;
    printer_.printLine(line);
    if (PageFull(1))
        NewPrintPage();
}

void Print::printTextForwards(const QString& text)
{
    // The line width leaves out 1200 twips, the two 600-twip margins set above.
    const double lineWidth = printer_.ScaleWidth() - 1200;
    const double left = PrintMargins().Left;
    const int n = int(text.size());
    int lineStart = 1;
    // lastWordEnd is the last non-space before the latest space on this line, the end of its last
    // whole word; 0 when no space has been seen.
    int lastWordEnd = 0;
    int lastNonSpace = 0;
    int i = 1;
    while (true) {
        if (i > n) {
            printTextLine(part(text, lineStart, n), left);
            return;
        }
        const QChar c = at(text, i);
        if (isBreak(c)) {
            printTextLine(part(text, lineStart, i - 1), left);
            // A CR LF pair is one break; a lone CR or LF is also one.
            if (c == QLatin1Char('\r') && i < n && at(text, i + 1) == QLatin1Char('\n'))
                ++i;
            lineStart = ++i;
            lastWordEnd = lastNonSpace = 0;
            continue;
        }
        if (c == QLatin1Char(' '))
            lastWordEnd = lastNonSpace;
        else
            lastNonSpace = i;
        // The line so far is measured again after each new character.
        if (printer_.TextWidth(part(text, lineStart, i)) <= lineWidth) {
            ++i;
            continue;
        }
        // A word longer than the line is cut where it overflows; a line keeps its first character.
        const int end = std::max(lineStart, lastWordEnd > 0 ? lastWordEnd : i - 1);
        printTextLine(part(text, lineStart, end), left);
        i = end + 1;
        while (i <= n && at(text, i) == QLatin1Char(' '))
            ++i;
        lineStart = i;
        lastWordEnd = lastNonSpace = 0;
    }
}

void Print::printTextBackwards(const QString& text)
{
    // Visual-order Hebrew holds its reading-order beginning at its end: the lines are laid out
    // from the last stored character back to the first, each aligned to the right margin.
    const double lineWidth = printer_.ScaleWidth() - 1200;
    const auto rightAligned = [this](const QString& line) {
        // The line's right end sits at the right margin: ScaleWidth 11000, width 3000 and margin
        // 600 give x = 7400.
        return printer_.ScaleWidth() - printer_.TextWidth(line) - PrintMargins().Right;
    };
    int lineEnd = int(text.size());
    int i = lineEnd;
    int lastWordStart = 0;
    int lastNonSpace = 0;
    while (true) {
        if (i < 1) {
            const QString line = part(text, 1, lineEnd);
            printTextLine(line, rightAligned(line));
            return;
        }
        const QChar c = at(text, i);
        if (isBreak(c)) {
            const QString line = part(text, i + 1, lineEnd);
            printTextLine(line, rightAligned(line));
            // A CR LF is one break, and so is the LF CR it becomes when a text with CR LF
            // line ends is stored reversed, as the windows show it.
            if (i > 1 && isBreak(at(text, i - 1)) && at(text, i - 1) != c)
                --i;
            lineEnd = --i;
            lastWordStart = lastNonSpace = 0;
            continue;
        }
        if (c == QLatin1Char(' '))
            lastWordStart = lastNonSpace;
        else
            lastNonSpace = i;
        if (printer_.TextWidth(part(text, i, lineEnd)) <= lineWidth) {
            --i;
            continue;
        }
        // lastWordStart is the first non-space after the latest space met going backwards; with
        // none, the line starts just after the overflowing character, and min keeps at least one
        // character.
        const int start = std::min(lineEnd, lastWordStart > 0 ? lastWordStart : i + 1);
        const QString line = part(text, start, lineEnd);
        printTextLine(line, rightAligned(line));
        i = start - 1;
        while (i >= 1 && at(text, i) == QLatin1Char(' '))
            --i;
        lineEnd = i;
        lastWordStart = lastNonSpace = 0;
    }
}

} // namespace tavlino::platform
