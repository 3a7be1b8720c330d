/*
 * Checks the text helpers that turn stored text into the form painted in visual order and back.
 * turnHebrewFields is run in both directions on each case, so it must undo itself. toPaintedText
 * and withoutVisualPrefixes must undo each other up to line breaks. VisualTextMap must carry caret
 * positions and selections between the two forms. Painted text differs from stored text in two
 * ways the tests rely on: every paragraph gains the two-character prefix P, and each CR LF or lone
 * CR becomes one LF.
 */
#include "platform/display/visual_text.h"

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

// Taken from the library, so the expected strings below use the same prefix the code paints.
const QString P = visualPrefix();

// Gives stored text the break form that painted text has once its prefixes are removed. CR LF must
// be replaced before a lone CR, or "a\r\nb" would become "a\n\nb" instead of "a\nb".
QString normalizedBreaks(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

TEST(VisualText, ClipboardTurnsEachHebrewFieldAndLeavesTheRest)
{
    const struct
    {
        const char16_t* visual;
        const char16_t* logical;
    } cases[] = {
        {u"\u05D9\u05D5\u05DC\u05D4 \u05E7\u05DE\u05E2",
         u"\u05E2\u05DE\u05E7 \u05D4\u05DC\u05D5\u05D9"},
        {u"Latin (only) 12", u"Latin (only) 12"},
        {u"(21 \u05D1\u05D0)", u"(\u05D0\u05D1 12)"},
        {u"12\t\u05D0\u05D1\t", u"12\t\u05D1\u05D0\t"},
        {u"\u05D0\u05D1\r\n\r\n\u05D2\u05D3\r", u"\u05D1\u05D0\r\n\r\n\u05D3\u05D2\r"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        const QString visual = QString::fromUtf16(c.visual);
        const QString logical = QString::fromUtf16(c.logical);
        // Each case is checked both ways, so turning a field twice gives back what it started
        // with; Latin and empty text pass through unchanged.
        EXPECT_EQ(turnHebrewFields(visual), logical) << visual.toStdString();
        EXPECT_EQ(turnHebrewFields(logical), visual) << logical.toStdString();
    }
}

TEST(VisualText, EveryParagraphIsPrefixedAndBreaksBecomeOne)
{
    // A left-to-right mark followed by a left-to-right override.
    EXPECT_EQ(P, QString::fromUtf16(u"\u200E\u202D"));
    // Empty text still paints one prefix, and a trailing break opens an empty last paragraph, so
    // "a\r\n\r\n" paints three prefixes; a paragraph separator starts a new paragraph but stays in
    // the text.
    const struct
    {
        QString stored;
        QString painted;
    } cases[] = {
        {QString(), P},
        {QStringLiteral("abc"), P + QStringLiteral("abc")},
        {QStringLiteral("ab\r\ncd"), P + QStringLiteral("ab\n") + P + QStringLiteral("cd")},
        {QStringLiteral("a\rb\nc"),
         P + QStringLiteral("a\n") + P + QStringLiteral("b\n") + P + QStringLiteral("c")},
        {QStringLiteral("a\r\n\r\n"), P + QStringLiteral("a\n") + P + QStringLiteral("\n") + P},
        {QString::fromUtf16(u"\u05DD\u05D5\u05DC\u2029x"),
         P + QString::fromUtf16(u"\u05DD\u05D5\u05DC\u2029") + P + QStringLiteral("x")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(toPaintedText(c.stored), c.painted);
        EXPECT_EQ(withoutVisualPrefixes(c.painted), normalizedBreaks(c.stored));
    }
}

TEST(VisualText, PositionsMapBothWaysWithCrLfAsOneBreak)
{
    const QString stored = QString::fromUtf16(u"\u05DD\u05D5\u05DC\u05E9 ab\r\n\r\nxy\nz");
    const VisualTextMap map(stored);
    ASSERT_EQ(map.painted(), toPaintedText(stored));

    for (qsizetype a = 0; a <= stored.size(); ++a) {
        // Every CR in this string is followed by LF, so a position just after a CR lies inside a
        // pair that the painted text holds as one LF.
        const bool betweenCrAndLf = a > 0 && stored.at(a - 1) == QLatin1Char('\r');
        // Every position comes back, except the one inside a CR LF, which is the break's.
        EXPECT_EQ(map.toStored(map.toPainted(a)), betweenCrAndLf ? a - 1 : a) << a;
        // A stored selection, shown in the painted text, holds the same characters and no mark
        // is ever selected at its edges.
        for (qsizetype b = a; b <= stored.size(); ++b) {
            const auto range = map.toPaintedRange(a, b - a);
            const QString shown = map.painted().mid(range.start, range.length);
            // A painted range cannot hold half a break, so characters are compared only when
            // neither end splits a CR LF.
            if (!betweenCrAndLf && !(b > 0 && stored.at(b - 1) == QLatin1Char('\r'))) {
                EXPECT_EQ(withoutVisualPrefixes(shown), normalizedBreaks(stored.mid(a, b - a)))
                    << a << "," << b;
            }
            EXPECT_FALSE(shown.startsWith(LeftToRightMark) || shown.endsWith(LeftToRightOverride))
                << a << "," << b;
            const auto back = map.toStoredRange(range.start, range.length);
            if (!betweenCrAndLf) {
                EXPECT_EQ(back.start, a);
            }
        }
    }
    // Painted positions inside a prefix belong to the paragraph's start.
    EXPECT_EQ(map.toStored(0), 0);
    EXPECT_EQ(map.toStored(1), 0);
    const qsizetype secondBreak = map.painted().indexOf(QLatin1Char('\n'));
    // One past the first painted LF is the first mark of the next prefix; the stored CR LF sits at
    // 7 and 8, so that position maps to 9.
    EXPECT_EQ(map.toStored(secondBreak + 1), stored.indexOf(QLatin1Char('\n')) + 1);
    // Out of range positions are held to the ends.
    EXPECT_EQ(map.toPainted(-3), 2);
    EXPECT_EQ(map.toStored(10'000), stored.size());
}

TEST(VisualText, EmptyMapIsAPrefixOnly)
{
    const VisualTextMap map;
    EXPECT_EQ(map.painted(), P);
    EXPECT_EQ(map.toPainted(0), 2);
    EXPECT_EQ(map.toStored(2), 0);
}

} // namespace
} // namespace tavlino::platform
