/*
 * Reads a Teshuva's long text fields in pieces, pages the reversed visual text backwards from the
 * field's end, and provides the match search used on a MatchBox. LongTextField wraps either a
 * table cursor or an in-memory text behind size and chunk callbacks. TeshuvaText::load picks
 * either the whole logical text or the first visual page, and showNextPage steps back through
 * later pages. NextMatch turns pages through its callback, stopping where Paged or AtLastPage say
 * no page follows.
 */
#include "results/teshuva_text.h"

#include "core/utilities.h"
#include "platform/db/recordset.h"

#include <memory>

namespace tavlino {

namespace {

// The 1-based position of the first blank or carriage return of a page's chunk, from its first
// character to its next-to-last, where the page is cut. A chunk without one is not cut at all
// (0): cutting at its end would leave an empty page that never moves on.
int firstBreak(const QString& chunk)
{
    for (qsizetype i = 0; i + 1 < chunk.size(); ++i) {
        if (chunk[i] == u' ' || chunk[i] == u'\r')
            return int(i + 1);
    }
    return 0;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Line ends, blanks, digits, punctuation and the at sign say nothing about the language.
bool isNeutral(QChar c)
{
    return c == u'\r' || c == u'\n' || (c.unicode() >= 32 && c.unicode() <= 64);
}

} // namespace

QString LongTextField::whole() const
{
    // A missing size callback reads as an empty field. For length 70000 the pieces start at 0,
    // 32767 and 65534, the last one 4466 long.
    const qint64 length = size ? size() : 0;
    QString text;
    text.reserve(length);
    for (qint64 offset = 0; offset < length; offset += PieceLength)
        text += chunk(offset, MinOf<qint64>(PieceLength, length - offset));
    return text;
}

LongTextField LongTextField::of(const db::Recordset& table, const QString& field)
{
    // The cursor is held by pointer: the table must outlive the field, and each call reads
    // whichever record the cursor stands on at that moment.
    const db::Recordset* cursor = &table;
    return {[cursor, field] { return cursor->fieldSize(field); },
            [cursor, field](qint64 offset, qint64 count) {
                return NullToEmpty(cursor->getChunk(field, offset, count));
            }};
}

LongTextField LongTextField::of(const QString& text)
{
    // Both callbacks share the text, so the field keeps it alive on its own.
    auto held = std::make_shared<const QString>(text);
    return {[held] { return qint64(held->size()); },
            [held](qint64 offset, qint64 count) {
                return held->mid(offset, count);
            }};
}

bool IsMostlyLatin(const QString& text)
{
    const qsizetype n = text.size();
    // For example, 250 characters give step 2 and 125 samples, of which more than 62 must be
    // Latin; an empty text is never Latin.
    const qsizetype step = MaxOf<qsizetype>(1, n / 100);
    int samples = 0;
    int latin = 0;
    for (qsizetype s = 0; s < n; s += step) {
        qsizetype k = s;
        while (k + 1 < n && isNeutral(text[k]))
            ++k;
        ++samples;
        if (isAsciiLetter(text[k]))
            ++latin;
    }
    return samples > 0 && latin * 2 > samples;
}

TeshuvaText::TeshuvaText(LongTextField visual, LongTextField logical, bool noText)
    : visual_(std::move(visual))
    , logical_(std::move(logical))
    , noText_(noText)
{ }

void TeshuvaText::load(bool hebrewDisplay)
{
    if (hebrewDisplay || LatinText) {
        // Qt's text box takes a text of any length, so the logical text is never paged.
        logicalShown_ = true;
        Paged = false;
        logicalText_ = noText_ ? QString() : logical_.whole();
        return;
    }
    logicalShown_ = false;
    logicalText_.clear();
    const qint64 length = noText_ ? 0 : visual_.size();
    // For length 40000, PageOffset starts at 7233; if the chunk's first blank is its fifth
    // character, PageOffset becomes 7238 and PageLength 32762.
    if (length > PieceLength) {
        PageOffset = int32_t(length - PieceLength);
        const QString chunk = visual_.chunk(PageOffset, PieceLength);
        const int p = firstBreak(chunk);
        PageOffset += p;
        PageLength = PieceLength - p;
        VisualPageText = withoutLeadingBlanks(chunk.mid(p));
        Paged = true;
        AtFirstPage = true;
        AtLastPage = false;
    } else {
        PageOffset = int32_t(length - PieceLength);
        Paged = false;
        VisualPageText = noText_ ? QString() : visual_.whole();
    }
    // A Latin page reloads through the first branch, which ends the recursion because LatinText is
    // now set.
    LatinText = IsMostlyLatin(VisualPageText);
    if (LatinText)
        load(hebrewDisplay);
}

void TeshuvaText::showNextPage()
{
    if (logicalShown_ || !Paged)
        return;
    AtFirstPage = false;
    const int32_t a = PageOffset;
    // a is where the current page starts; when the stored text before it fits in one piece, that
    // rest is the last page, e.g. a = 7238 gives the range 0 to 7238.
    AtLastPage = a <= PieceLength;
    QString chunk;
    int i = 0;
    if (a > PieceLength) {
        PageOffset = a - PieceLength;
        chunk = visual_.chunk(PageOffset, PieceLength);
        i = firstBreak(chunk);
        PageOffset += i;
        PageLength = PieceLength - i;
    } else {
        PageOffset = 0;
        PageLength = a;
        chunk = visual_.chunk(0, a);
    }
    VisualPageText = withoutTrailingBlanks(chunk.mid(i));
}

QString SelectedVisualLines(const QString& selection)
{
    QString result;
    QString line;
    for (const QChar c : selection) {
        if (c == QLatin1Char('\r')) {
            result.prepend(line + QStringLiteral("\r\n"));
            line.clear();
        } else if (c != QLatin1Char('\n')) {
            line += c;
        }
    }
    // Lines come out in reverse order, and a blank trailing line is dropped: ab CR LF cd CR
    // becomes cd CR LF ab CR LF.
    if (!line.trimmed().isEmpty())
        result.prepend(line + QStringLiteral("\r\n"));
    return result;
}

int InStrText(int start, const QString& text, const QString& find)
{
    if (start < 1 || find.isEmpty())
        return 0;
    // indexOf is 0-based, so start is lowered by one and the found index raised by one; text
    // abcabc, find BC, start 1 gives 2.
    const qsizetype found = text.indexOf(find, start - 1, Qt::CaseInsensitive);
    return found < 0 ? 0 : int(found + 1);
}

QList<int> MatchStarts(const QString& text, const QString& find)
{
    QList<int> starts;
    for (int position = InStrText(1, text, find); position > 0;
         position = InStrText(position + 1, text, find))
        starts << position - 1;
    return starts;
}

int NextMatchStart(int selectionStart, int selectionLength)
{
    // Selection (4, 3) gives 6, the 1-based position of character 5; with nothing selected, the
    // caret's own position is searched too.
    return selectionStart + 1 + (selectionLength > 0 ? 1 : 0);
}

int NextMatch(MatchBox& box, const TeshuvaText& text, const QString& matchText, int matchLength,
              const std::function<void()>& turnPage)
{
    int start = NextMatchStart(box.selectionStart(), box.selectionLength());
    for (;;) {
        const int position = InStrText(start, box.text(), matchText);
        if (position > 0) {
            box.select(position - 1, matchLength);
            return position;
        }
        // An unpaged text or its last page ends the search with 0; otherwise the next page is
        // searched from its first character.
        if (!text.Paged || text.AtLastPage)
            return 0;
        turnPage();
        start = 1;
    }
}

} // namespace tavlino
