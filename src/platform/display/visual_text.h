#pragma once

#include <QString>

#include <vector>

namespace tavlino::platform {

// Visual-order Hebrew is stored already reversed, ready to be drawn left to right. Qt runs the
// Unicode bidi algorithm over every string it draws, which would reverse it once more, and no
// flag turns that off. So each paragraph that is painted starts with LEFT-TO-RIGHT MARK (the
// paragraph's direction) and LEFT-TO-RIGHT OVERRIDE (every character drawn in stored order).
// The marks live only in what is painted: a control's text, selections, match positions and
// stored or compared values never carry them.
inline constexpr QChar LeftToRightMark = QChar(0x200E);
inline constexpr QChar LeftToRightOverride = QChar(0x202D);

// LRM + LRO.
QString visualPrefix();
inline constexpr qsizetype VisualPrefixLength = 2;

// stored as it is to be painted: every paragraph prefixed. A paragraph break (CR LF, a lone CR
// or LF) becomes one "\n"; line and paragraph separators (U+2028, U+2029) stay and are followed
// by the prefix as well.
QString toPaintedText(const QString& stored);

// The text without the prefixes toPaintedText put in; for what a painted control hands back.
// Line breaks stay as the control has them.
QString withoutVisualPrefixes(const QString& painted);

// Text crossing the clipboard. Every other program reads and writes Hebrew in logical order, so
// visual-order text leaves in logical order and comes back in visual order. Each field (the text
// between tabs and line breaks) that holds a Hebrew letter has its characters reversed and its
// brackets turned the other way, as the visual-order data store them; other fields and the
// separators stay. The same turn serves both ways.
QString turnHebrewFields(const QString& text);

// Positions of a stored text and of its painted form, both ways. Positions are 0-based cursor
// positions (0 to length). A stored CR LF is one break in the painted text: the position between
// CR and LF maps to the break. A painted position within a prefix maps to the paragraph's start.
class VisualTextMap
{
public:
    VisualTextMap() = default;
    explicit VisualTextMap(const QString& stored);

    const QString& stored() const { return storedText; }
    const QString& painted() const { return paintedText; }

    qsizetype toPainted(qsizetype storedPosition) const;
    qsizetype toStored(qsizetype paintedPosition) const;

    // A stored selection (start, length) as a painted one. Its start lies after a paragraph's
    // prefix, its end before the next one's, so that a selection never holds a mark at its edges.
    struct Range
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    Range toPaintedRange(qsizetype storedStart, qsizetype storedLength) const;
    // A painted selection as a stored one; marks inside it count for nothing.
    Range toStoredRange(qsizetype paintedStart, qsizetype paintedLength) const;

private:
    QString storedText;
    QString paintedText = visualPrefix();
    std::vector<qsizetype> storedToPainted {VisualPrefixLength};
    std::vector<qsizetype> paintedToStored {0, 0, 0};
};

} // namespace tavlino::platform
