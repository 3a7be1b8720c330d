#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace tavlino {

namespace db {
class Recordset;
}

// One long text field of the current record, read as the engine reads long fields: its stored
// length, and pieces of it from an offset counted from 0.
struct LongTextField
{
    std::function<qint64()> size;
    std::function<QString(qint64 offset, qint64 count)> chunk;

    // The whole text, read in pieces of at most PieceLength characters.
    QString whole() const;

    // field of the record the table cursor stands on.
    static LongTextField of(const db::Recordset& table, const QString& field);
    // A text held in memory, for texts that do not come from a table.
    static LongTextField of(const QString& text);
};

// The most characters the old text box took, and the length of every visual page.
inline constexpr int PieceLength = 32767;

// Whether a text consists mostly of Latin letters: of sample characters spread evenly over the
// text (skipping line ends, blanks, digits and punctuation), more than half are A-Z or a-z. A
// text of fewer than 100 characters is sampled at every character.
bool IsMostlyLatin(const QString& text);

// The Teshuva text as the window shows it. The visual form (Tz_Tamzit) holds the whole text
// reversed, so its reading-order beginning lies at the end of the field: it is shown in pages of
// at most 32767 stored characters from the end of the field back towards its start, each cut at
// a blank or a line end. The logical form (Tz0Tamzit) is shown whole; a mostly Latin text is
// shown from it in either display mode.
class TeshuvaText
{
public:
    // noText: the record's visual text is Null (or there is no record).
    TeshuvaText(LongTextField visual, LongTextField logical, bool noText);

    // Reads the first page (LoadTeshuvaText); also what Rewind does.
    void load(bool hebrewDisplay);
    // Moves to the page that follows in reading order (the stored text before the current page).
    void showNextPage();

    bool logicalShown() const { return logicalShown_; }
    // The logical text, whole, when logicalShown().
    const QString& logicalText() const { return logicalText_; }

    bool LatinText = false;
    bool Paged = false;
    bool AtFirstPage = false;
    bool AtLastPage = false;
    int32_t PageOffset = 0;
    int32_t PageLength = 0;
    // The stored (visual-order) characters of the current page.
    QString VisualPageText;

private:
    LongTextField visual_;
    LongTextField logical_;
    bool noText_ = false;
    bool logicalShown_ = false;
    QString logicalText_;
};

// A selection of the visual-order text box made ready for printing: the box shows the text in
// lines wrapped right to left, each ended by a carriage return, and the print routine lays
// visual-order text out from its end. So the selected lines are put in reverse order, each
// ended by CR LF (line feeds dropped), a last line that is not blank included.
QString SelectedVisualLines(const QString& selection);

// 1-based position of find in text from the 1-based position start on, letter case ignored;
// 0 when it is not there (InStr with a text comparison).
int InStrText(int start, const QString& text, const QString& find);

// The 0-based starts of every occurrence of find in text, overlapping ones included, with the
// comparison Next Match makes: the places Next Match stops at, all marked at once.
QList<int> MatchStarts(const QString& text, const QString& find);

// Where Next Match starts looking in a box whose selection is (start, length), 0-based: one past
// the selection's start, and one more when something is selected, so that overlapping matches
// are found.
int NextMatchStart(int selectionStart, int selectionLength);

// The text box as Next Match sees it: its text and selection without any display marks.
class MatchBox
{
public:
    virtual ~MatchBox() = default;
    virtual QString text() const = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionLength() const = 0;
    virtual void select(int start, int length) = 0;
};

// Next Match: selects the next occurrence of matchText (length matchLength) after the box's
// selection and returns its 1-based position. Where the page holds no further one and a later
// page follows, turnPage shows that page (the box then holds it) and the search goes on from its
// start, so the first match of the new page is the one selected. 0 when the text has no further
// match: the window then goes on to the next reference.
int NextMatch(MatchBox& box, const TeshuvaText& text, const QString& matchText, int matchLength,
              const std::function<void()>& turnPage);

} // namespace tavlino
