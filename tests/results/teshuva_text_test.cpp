#include "core/hebrew_text.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/teshuva_text.h"
#include "support/sample_disk.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// A logical-order Hebrew text of exactly length characters: words of varying length, a line end
// now and then, as the Teshuva texts are written.
QString hebrewText(int length)
{
    static const QStringList words {QStringLiteral("שאלה"),  QStringLiteral("בדין"),
                                    QStringLiteral("המקום"), QStringLiteral("ותשובה"),
                                    QStringLiteral("סי'"),   QStringLiteral("שו\"ע")};
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += words[i % words.size()];
        text += (i % 37 == 36) ? QStringLiteral(".\r\n") : QStringLiteral(" ");
    }
    return text.left(length);
}

TeshuvaText visualOnly(const QString& logical)
{
    return TeshuvaText(LongTextField::of(ReverseText(logical)), LongTextField::of(logical), false);
}

struct PagingCase
{
    const char* name;
    int length;
    int pages;
};

class VisualPaging : public ::testing::TestWithParam<PagingCase>
{ };

// Every page holds at most 32767 stored characters, the pages follow each other through the
// stored text from its end to its start without a gap or an overlap, each is cut at a blank or
// line end, and the one that reaches the start of the field is the last.
TEST_P(VisualPaging, PagesWalkTheStoredTextFromItsEndToItsStart)
{
    const QString logical = hebrewText(GetParam().length);
    const QString stored = ReverseText(logical);
    TeshuvaText text = visualOnly(logical);
    text.load(false);
    ASSERT_FALSE(text.logicalShown());
    EXPECT_FALSE(text.LatinText);

    if (GetParam().pages == 1) {
        EXPECT_FALSE(text.Paged);
        EXPECT_EQ(text.VisualPageText, stored);
        return;
    }
    ASSERT_TRUE(text.Paged);
    EXPECT_TRUE(text.AtFirstPage);
    int pages = 1;
    int32_t end = int32_t(stored.size());
    for (;;) {
        SCOPED_TRACE(pages);
        EXPECT_LE(text.PageLength, PieceLength);
        EXPECT_EQ(text.PageOffset + text.PageLength, end);
        const QString page = stored.mid(text.PageOffset, text.PageLength);
        // The first page drops the blanks that open it, a later one those that close it.
        EXPECT_EQ(text.VisualPageText,
                  pages == 1 ? page.mid(page.indexOf(QRegularExpression(QStringLiteral("[^ ]"))))
                             : page.left(
                                 page.lastIndexOf(QRegularExpression(QStringLiteral("[^ ]"))) + 1));
        if (text.PageOffset > 0) {
            EXPECT_TRUE(stored[text.PageOffset - 1] == u' ' || stored[text.PageOffset - 1] == u'\r')
                << "cut inside a word";
        }
        end = text.PageOffset;
        if (text.AtLastPage)
            break;
        ASSERT_LT(pages, 10);
        text.showNextPage();
        EXPECT_FALSE(text.AtFirstPage);
        ++pages;
    }
    EXPECT_EQ(end, 0);
    EXPECT_EQ(pages, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Lengths, VisualPaging,
                         ::testing::Values(PagingCase {"Short", 500, 1},
                                           PagingCase {"ExactlyOnePiece", 32767, 1},
                                           PagingCase {"OneOver", 32768, 2},
                                           PagingCase {"Forty", 40000, 2},
                                           PagingCase {"OverSixtyFourK", 70000, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VisualPaging, FortyThousandShowsTheLastPieceCutAfterItsFirstBlankThenWhatPrecedesIt)
{
    const QString logical = hebrewText(40000);
    const QString stored = ReverseText(logical);
    TeshuvaText text = visualOnly(logical);
    text.load(false);

    const QString lastPiece = stored.right(PieceLength);
    const qsizetype blank = lastPiece.indexOf(u' ');
    EXPECT_EQ(text.VisualPageText, lastPiece.mid(blank + 1));
    // In reading order the page begins where the text begins.
    EXPECT_TRUE(logical.startsWith(ReverseText(text.VisualPageText)));

    text.showNextPage();
    EXPECT_TRUE(text.AtLastPage);
    EXPECT_EQ(text.PageOffset, 0);
    QString before = stored.left(stored.size() - PieceLength + blank + 1);
    while (before.endsWith(u' '))
        before.chop(1);
    EXPECT_EQ(text.VisualPageText, before);
    EXPECT_TRUE(logical.endsWith(ReverseText(text.VisualPageText)));
}

TEST(VisualPaging, ATextWithoutBlanksStillMovesOnPageByPage)
{
    const QString logical(70000, u'א');
    TeshuvaText text = visualOnly(logical);
    text.load(false);
    QString seen = text.VisualPageText;
    for (int i = 0; i < 5 && !text.AtLastPage; ++i) {
        text.showNextPage();
        seen += text.VisualPageText;
    }
    EXPECT_TRUE(text.AtLastPage);
    EXPECT_EQ(seen.size(), logical.size());
}

TEST(TeshuvaTextLoading, DisplayModeAndLatinTextsShowTheLogicalTextWhole)
{
    const QString hebrew = hebrewText(70000);
    TeshuvaText display = visualOnly(hebrew);
    display.load(true);
    EXPECT_TRUE(display.logicalShown());
    EXPECT_FALSE(display.Paged);
    EXPECT_EQ(display.logicalText(), hebrew);

    // A mostly English text reads the same from the logical field in visual mode.
    QString english;
    while (english.size() < 40000)
        english += QStringLiteral("The question is answered in 3 places. ");
    TeshuvaText latin = visualOnly(english);
    latin.load(false);
    EXPECT_TRUE(latin.LatinText);
    EXPECT_TRUE(latin.logicalShown());
    EXPECT_FALSE(latin.Paged);
    EXPECT_EQ(latin.logicalText(), english);

    TeshuvaText none(LongTextField::of(QString()), LongTextField::of(QString()), true);
    none.load(false);
    EXPECT_FALSE(none.Paged);
    EXPECT_TRUE(none.VisualPageText.isEmpty());
}

// The sample's Teshuva 9 holds 70,000 characters, read through the text database's cursor.
TEST(TeshuvaTextLoading, ASampleTextOverSixtyFourKilobytesIsPagedOnlyInVisualMode)
{
    auto database = db::Database::open(
        test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/Tavlino2.mdb"), false, true);
    auto table = database->openTable(QStringLiteral("TAMZIT"));
    table->setIndex(QStringLiteral("NUMBER"));
    table->seek(QStringLiteral("="), 9);
    ASSERT_FALSE(table->noMatch());
    const QString logical = table->value(QStringLiteral("Tz0Tamzit")).toString();
    ASSERT_GT(logical.size(), 65536);
    auto make = [&] {
        return TeshuvaText(LongTextField::of(*table, QStringLiteral("Tz_Tamzit")),
                           LongTextField::of(*table, QStringLiteral("Tz0Tamzit")), false);
    };

    TeshuvaText visual = make();
    visual.load(false);
    ASSERT_TRUE(visual.Paged);
    QString reading = ReverseText(visual.VisualPageText);
    int pages = 1;
    while (!visual.AtLastPage && pages < 10) {
        visual.showNextPage();
        reading += u' ' + ReverseText(visual.VisualPageText);
        ++pages;
    }
    EXPECT_EQ(pages, 3);
    // The pages in turn read the whole text (visual order stores brackets mirrored); only blanks
    // at the cuts may differ.
    for (QChar& c : reading)
        c = c.mirroredChar();
    EXPECT_EQ(reading.simplified(), logical.simplified());

    TeshuvaText display = make();
    display.load(true);
    EXPECT_FALSE(display.Paged);
    EXPECT_EQ(display.logicalText(), logical);
}

TEST(IsMostlyLatin, MoreThanHalfOfTheSampledLettersMustBeLatin)
{
    struct Case
    {
        const char* name;
        QString text;
        bool latin;
    } cases[] = {
        {"empty", QString(), false},
        {"English", QStringLiteral("Shabbat candles"), true},
        {"Hebrew", QStringLiteral("נרות שבת"), false},
        // Digits and punctuation are passed over to the next letter.
        {"digits before English", QStringLiteral("12345, 678: abc"), true},
        {"exactly half", QStringLiteral("abגד"), false},
        {"one more Latin", QStringLiteral("abcגד"), true},
        {"only digits", QStringLiteral("12345"), false},
        // 200 characters: samples every second one.
        {"long, Latin on sampled places", QString(QStringLiteral("aא")).repeated(100), true},
        {"long, Hebrew on sampled places", QString(QStringLiteral("אa")).repeated(100), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMostlyLatin(c.text), c.latin) << c.name;
}

// A text box over the page text, as the window's box is without its display marks.
class PageBox : public MatchBox
{
public:
    explicit PageBox(const TeshuvaText& text)
        : text_(text)
    { }
    QString text() const override { return text_.VisualPageText; }
    int selectionStart() const override { return start; }
    int selectionLength() const override { return length; }
    void select(int s, int l) override
    {
        start = s;
        length = l;
    }
    int start = 0;
    int length = 0;

private:
    const TeshuvaText& text_;
};

TEST(NextMatch, FindsOverlappingMatchesThenTurnsToTheNextPageThenEnds)
{
    // Reading order: a match near the end of what the first page shows, one at the start of
    // the second page, overlapping matches "אאא" for "אא" on the first page.
    QString logical = QStringLiteral("אאא ") + hebrewText(40000);
    const QString find = QStringLiteral("מקום");
    logical.replace(QStringLiteral("המקום"), QStringLiteral("המקוה"));
    const int firstPageEnd = 32767 - 200;
    logical.replace(firstPageEnd, find.size(), find);
    logical.replace(firstPageEnd + 400, find.size(), find);
    logical.replace(firstPageEnd + 800, find.size(), find);

    TeshuvaText text = visualOnly(logical);
    text.load(false);
    PageBox box(text);
    int turns = 0;
    auto turn = [&] {
        text.showNextPage();
        box.select(0, 0);
        ++turns;
    };

    const QString visualPair = ReverseText(QStringLiteral("אא"));
    const int pairAt = int(text.VisualPageText.lastIndexOf(visualPair));
    box.select(pairAt - 1, 2);
    EXPECT_EQ(NextMatch(box, text, visualPair, 2, turn), pairAt + 1) << "overlap";

    const QString visual = ReverseText(find);
    box.select(0, 0);
    const int onFirst = NextMatch(box, text, visual, int(find.size()), turn);
    ASSERT_GT(onFirst, 0);
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(box.text().mid(onFirst - 1, find.size()), visual);

    const int onSecond = NextMatch(box, text, visual, int(find.size()), turn);
    EXPECT_EQ(turns, 1);
    ASSERT_GT(onSecond, 0);
    // The first match of the new page, not the one after it.
    EXPECT_EQ(box.text().indexOf(visual) + 1, onSecond);
    EXPECT_GT(NextMatch(box, text, visual, int(find.size()), turn), onSecond);

    EXPECT_EQ(NextMatch(box, text, visual, int(find.size()), turn), 0);
    EXPECT_EQ(turns, 1);
}

TEST(NextMatch, IgnoresLetterCaseAndStopsOnAnUnpagedText)
{
    const QString logical = QStringLiteral("An Answer, and another answer.");
    TeshuvaText text = visualOnly(logical);
    text.load(false);
    ASSERT_TRUE(text.logicalShown());
    struct : MatchBox
    {
        QString t;
        int s = 0, l = 0;
        QString text() const override { return t; }
        int selectionStart() const override { return s; }
        int selectionLength() const override { return l; }
        void select(int start, int length) override
        {
            s = start;
            l = length;
        }
    } box;
    box.t = text.logicalText();
    int turns = 0;
    auto turn = [&] {
        ++turns;
    };
    const QString find = QStringLiteral("ANSWER");
    EXPECT_EQ(NextMatch(box, text, find, 6, turn), 4);
    EXPECT_EQ(NextMatch(box, text, find, 6, turn), 24);
    EXPECT_EQ(NextMatch(box, text, find, 6, turn), 0);
    EXPECT_EQ(turns, 0);
}

TEST(MatchStarts, MarksEveryPlaceNextMatchStopsAtOverlappingOnesIncluded)
{
    EXPECT_EQ(
        MatchStarts(QStringLiteral("An Answer, and another answer."), QStringLiteral("ANSWER")),
        (QList<int> {3, 23}));
    EXPECT_EQ(MatchStarts(QStringLiteral("אאאא"), QStringLiteral("אא")), (QList<int> {0, 1, 2}));
    EXPECT_EQ(MatchStarts(QStringLiteral("שבת"), QStringLiteral("חול")), QList<int> {});
    EXPECT_EQ(MatchStarts(QStringLiteral("שבת"), QString()), QList<int> {});
}

} // namespace
} // namespace tavlino
