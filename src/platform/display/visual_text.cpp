/*
 * Builds and undoes the painted form of visual-order text and maps positions between its stored
 * and painted forms. VisualTextMap walks the stored text once, writing the painted text and
 * filling two position tables in step. As a result, every stored cursor position has a painted one
 * and every painted position has a stored one, and the range methods build on these lookups.
 * withoutVisualPrefixes strips the LRM+LRO pairs again, and turnHebrewFields reverses Hebrew
 * fields for the clipboard.
 */
#include "platform/display/visual_text.h"

#include <algorithm>

namespace tavlino::platform {

QString visualPrefix()
{
    const QChar marks[] = {LeftToRightMark, LeftToRightOverride};
    return QString(marks, VisualPrefixLength);
}

QString toPaintedText(const QString& stored)
{
    return VisualTextMap(stored).painted();
}

// Only a mark directly followed by an override is dropped. A lone mark or a lone override stays in
// the text.
QString withoutVisualPrefixes(const QString& painted)
{
    QString plain;
    plain.reserve(painted.size());
    for (qsizetype i = 0; i < painted.size(); ++i) {
        if (painted.at(i) == LeftToRightMark && i + 1 < painted.size()
            && painted.at(i + 1) == LeftToRightOverride) {
            ++i;
            continue;
        }
        plain.append(painted.at(i));
    }
    return plain;
}

QString turnHebrewFields(const QString& text)
{
    const auto isSeparator = [](QChar c) {
        return c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
    };
    const auto isHebrewLetter = [](QChar c) {
        // Only the letters alef to tav decide. A field with Hebrew points or punctuation but no
        // letter is left as it is.
        return c >= QChar(0x05D0) && c <= QChar(0x05EA);
    };
    QString turned = text;
    qsizetype start = 0;
    // The "<=" makes the field after the last separator, even an empty one, get its turn. start
    // then moves past each separator, and separators themselves are never changed. For example, in
    // "ab\tשל" the field "ab" stays and "של" is reversed.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isSeparator(text.at(end)))
            ++end;
        const auto field = QStringView(text).mid(start, end - start);
        if (std::any_of(field.begin(), field.end(), isHebrewLetter)) {
            for (qsizetype i = 0; i < field.size(); ++i)
                turned[start + i] = field.at(field.size() - 1 - i).mirroredChar();
        }
        start = end + 1;
    }
    return turned;
}

VisualTextMap::VisualTextMap(const QString& stored)
    : storedText(stored)
{
    const qsizetype n = stored.size();
    paintedText.clear();
    paintedText.reserve(n + VisualPrefixLength * 2);
    // There are n + 1 entries, one for each cursor position from 0 to n.
    storedToPainted.assign(n + 1, 0);
    paintedToStored.clear();
    paintedToStored.reserve(n + VisualPrefixLength * 2 + 1);

    // Each prefix character maps to the stored start of its paragraph, so a painted cursor inside
    // a prefix lands at the paragraph's start.
    auto startParagraph = [&](qsizetype storedPosition) {
        for (qsizetype k = 0; k < VisualPrefixLength; ++k)
            paintedToStored.push_back(storedPosition);
        paintedText += visualPrefix();
    };

    startParagraph(0);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = stored.at(i);
        // The position is recorded before the character is appended, so it is the index the
        // character takes in the painted text.
        storedToPainted[i] = paintedText.size();
        paintedToStored.push_back(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            paintedText += QLatin1Char('\n');
            if (c == QLatin1Char('\r') && i + 1 < n && stored.at(i + 1) == QLatin1Char('\n')) {
                // Between CR and LF is still before the break.
                ++i;
                // Worked example: for "a\r\nb" the painted text is LRM LRO a \n LRM LRO b.
                // storedToPainted is [2,3,3,6,7], and paintedToStored is [0,0,0,1,3,3,3,4].
                storedToPainted[i] = storedToPainted[i - 1];
            }
            startParagraph(i + 1);
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            paintedText += c;
            startParagraph(i + 1);
        } else {
            paintedText += c;
        }
    }
    // The stored end maps to the painted end, and paintedToStored gets its own end entry, which
    // keeps it one longer than the painted text.
    storedToPainted[n] = paintedText.size();
    paintedToStored.push_back(n);
}

qsizetype VisualTextMap::toPainted(qsizetype storedPosition) const
{
    const qsizetype last = qsizetype(storedToPainted.size()) - 1;
    // Positions outside 0 to length are clamped to the nearest end rather than read out of range.
    return storedToPainted[std::clamp<qsizetype>(storedPosition, 0, last)];
}

qsizetype VisualTextMap::toStored(qsizetype paintedPosition) const
{
    const qsizetype last = qsizetype(paintedToStored.size()) - 1;
    return paintedToStored[std::clamp<qsizetype>(paintedPosition, 0, last)];
}

VisualTextMap::Range VisualTextMap::toPaintedRange(qsizetype storedStart,
                                                   qsizetype storedLength) const
{
    const qsizetype start = toPainted(storedStart);
    qsizetype end = toPainted(storedStart + std::max<qsizetype>(storedLength, 0));
    // An end that falls just after a paragraph's prefix is pulled back before it. With "a\r\nb",
    // the stored range (0,3) maps to start 2 and end 6; because painted[4..5] is LRM LRO, the end
    // becomes 4, giving (2,2), which is "a\n".
    if (end - VisualPrefixLength >= start && end >= VisualPrefixLength
        && paintedText.at(end - 1) == LeftToRightOverride
        && paintedText.at(end - 2) == LeftToRightMark)
        end -= VisualPrefixLength;
    // A length that would be negative is clamped to zero.
    return {start, std::max<qsizetype>(end - start, 0)};
}

VisualTextMap::Range VisualTextMap::toStoredRange(qsizetype paintedStart,
                                                  qsizetype paintedLength) const
{
    const qsizetype start = toStored(paintedStart);
    // A negative length counts as zero. Marks inside the range all map to the same stored
    // position, so they add nothing to the stored length.
    const qsizetype end = toStored(paintedStart + std::max<qsizetype>(paintedLength, 0));
    return {start, std::max<qsizetype>(end - start, 0)};
}

} // namespace tavlino::platform
