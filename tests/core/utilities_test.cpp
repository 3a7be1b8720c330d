/*
 * Checks the text, number, path, file and list helpers of core/utilities against fixed inputs.
 * Most of them are tables of text and expected result run in a loop, with the input streamed into
 * each failure message so a failing row names itself. The tests share no state apart from the
 * application state used by QuotedOrEmptyItem, which that test resets before and after changing
 * the interface language. FileExists runs against a temporary folder that QTemporaryDir removes at
 * the end of the test.
 */
#include "core/app_state.h"
#include "core/utilities.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>

namespace tavlino {

TEST(Utilities, IsBlankCountsOnlySpacesAsBlanks)
{
    // Only the space character counts: a null string is blank, while a tab or a no-break space
    // makes the text non-blank.
    EXPECT_TRUE(IsBlank(QString()));
    EXPECT_TRUE(IsBlank(QStringLiteral("   ")));
    EXPECT_FALSE(IsBlank(QStringLiteral("\t")));
    EXPECT_FALSE(IsBlank(QStringLiteral("\u00A0")));
    EXPECT_FALSE(IsBlank(QStringLiteral("  x")));
}

TEST(Utilities, SqlTextLiteralQuotesWhateverMarksTheTextHolds)
{
    // Each row pairs a text with the expected literal: double quotes when the text has no double
    // quote, single quotes when it has a double quote but no apostrophe, and otherwise pieces
    // joined by + with each double quote written as '"'. For a"b'c the text splits at its one
    // double quote into "a" and "b'c", giving "a"+'"'+"b'c".
    const struct
    {
        const char* text;
        const char* literal;
    } cases[] = {
        {"abc", R"("abc")"},
        {"", R"("")"},
        {"it's", R"("it's")"},
        {R"(say "hi")", R"('say "hi"')"},
        {R"(a"b'c)", R"("a"+'"'+"b'c")"},
        {R"("a'b)", R"('"'+"a'b")"},
        {R"(a'b")", R"("a'b"+'"'+"")"},
        {R"(x'""y)", R"("x'"+'"'+'"'+"y")"},
        {R"(x'"1"2)", R"("x'"+'"'+"1"+'"'+"2")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SqlTextLiteral(QString::fromUtf8(c.text)), QString::fromUtf8(c.literal))
            << c.text;
    }
}

TEST(Utilities, SqlQuotedKeywordDoublesApostrophes)
{
    // Each apostrophe is doubled inside the single-quoted keyword, so a text ending in one ends in
    // three apostrophes; double quotes pass through unchanged.
    EXPECT_EQ(SqlQuotedKeyword(QStringLiteral("סי'")), QStringLiteral("'סי'''"));
    EXPECT_EQ(SqlQuotedKeyword(QStringLiteral("plain")), QStringLiteral("'plain'"));
    EXPECT_EQ(SqlQuotedKeyword(QStringLiteral(R"(a"b)")), QStringLiteral(R"('a"b')"));
}

TEST(Utilities, QuotedOrEmptyItemNamesABlankEntryInTheCurrentLanguage)
{
    resetAppState();
    EXPECT_EQ(QuotedOrEmptyItem(QStringLiteral("  ")), QStringLiteral("Empty item"));
    EXPECT_EQ(QuotedOrEmptyItem(QStringLiteral("word")), QStringLiteral("'word'"));
    // Switching HebrewInterface changes the wording for a blank entry; the final reset keeps the
    // flag from reaching later tests.
    appState().HebrewInterface = true;
    EXPECT_EQ(QuotedOrEmptyItem(QString()), QStringLiteral("פריט ריק"));
    resetAppState();
}

TEST(Utilities, LastIndexOfIsOneBasedAndZeroWhenMissing)
{
    // The result is the one-based position of the last match: the last slash in a/b/c is at
    // zero-based index 3, so 4 is returned; 0 means no match, including a needle longer than the
    // text.
    EXPECT_EQ(LastIndexOf(QStringLiteral("a/b/c"), QStringLiteral("/")), 4);
    EXPECT_EQ(LastIndexOf(QStringLiteral("abcabc"), QStringLiteral("abc")), 4);
    EXPECT_EQ(LastIndexOf(QStringLiteral("abc"), QStringLiteral("x")), 0);
    EXPECT_EQ(LastIndexOf(QStringLiteral("ab"), QStringLiteral("abc")), 0);
}

TEST(Utilities, NumberRoutinesIncludeTheirBounds)
{
    EXPECT_EQ(MinOf(3, 3), 3);
    EXPECT_EQ(MinOf(-105, 20), -105);
    EXPECT_EQ(MaxOf(-105, 20), 20);
    // Both ends of the range count as inside it.
    EXPECT_TRUE(IsBetween(5, 5, 9));
    EXPECT_TRUE(IsBetween(9, 5, 9));
    EXPECT_FALSE(IsBetween(10, 5, 9));
    // A null QVariant becomes an empty string.
    EXPECT_EQ(NullToEmpty(QVariant()), QString());
    EXPECT_EQ(NullToEmpty(QVariant(42)), QStringLiteral("42"));
}

TEST(Utilities, LeadingValueReadsTheNumberAtTheStartOfAText)
{
    // Spaces, tabs and newlines are skipped anywhere in the number, so 1 23 reads as 123, and a
    // single sign may stand before a space. Reading stops at the first other character: 1-2 gives
    // 1 and 12.5.6 gives 12.5, while text with no digits, a lone sign or two signs gives 0. The
    // last row shows that values beyond 32 bits are kept.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},           {"abc", 0},    {"12", 12},
        {" \t12 ", 12},    {"12abc", 12}, {"1 23", 123},
        {"1\t2\n3 ", 123}, {"- 5", -5},   {"1-2", 1},
        {"--1", 0},        {"-3", -3},    {"+4", 4},
        {"12.5", 12.5},    {"7.", 7},     {".5", 0.5},
        {"12.5.6", 12.5},  {"-", 0},      {"99999999999", 99999999999.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Utilities, LeadingWholeNumberNamesNothingOutsideThe32BitRange)
{
    // A value that is not whole or does not fit in int32_t gives nullopt, while 12.0 counts as
    // whole and empty text gives 0, as LeadingValue does.
    const struct
    {
        const char* text;
        std::optional<int32_t> number;
    } cases[] = {
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-99999999999", std::nullopt},
        {"12.5", std::nullopt},
        {"12.0", 12},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingWholeNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(Utilities, JoinPathPutsExactlyOneSlashBetween)
{
    // Exactly one slash joins the parts whether or not the folder already ends in one; an empty
    // name leaves a trailing slash and an empty folder gives a leading one.
    EXPECT_EQ(JoinPath(QStringLiteral("/media/cd/"), QStringLiteral("Help.mdb")),
              QStringLiteral("/media/cd/Help.mdb"));
    EXPECT_EQ(JoinPath(QStringLiteral("/media/cd"), QStringLiteral("Help.mdb")),
              QStringLiteral("/media/cd/Help.mdb"));
    EXPECT_EQ(JoinPath(QStringLiteral("/media/cd"), QString()), QStringLiteral("/media/cd/"));
    EXPECT_EQ(JoinPath(QString(), QStringLiteral("x")), QStringLiteral("/x"));
    // Joining with an empty name turns a path into a folder path that ends in a slash.
    EXPECT_EQ(JoinPath(JoinPath(QStringLiteral("/d"), QStringLiteral("Tavlino")), QString()),
              QStringLiteral("/d/Tavlino/"));
}

TEST(Utilities, FileExistsFindsFilesOnly)
{
    QTemporaryDir dir;
    const QString file = JoinPath(dir.path(), QStringLiteral("Version.ver"));
    EXPECT_FALSE(FileExists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(file));
    // A folder, an empty path and a path under a missing folder are all reported as absent.
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(QStringLiteral("/no/such/folder/file")));
}

TEST(Utilities, FindListItemIsExactAndFindListPrefixComparesReadingOrder)
{
    const QStringList empty;
    // Both lookups return -1 for an empty list.
    EXPECT_EQ(FindListItem(empty, QStringLiteral("a")), -1);
    EXPECT_EQ(FindListPrefix(empty, QStringLiteral("a")), -1);

    const QStringList list {QStringLiteral("Shabbat"), QStringLiteral("shabbat"),
                            QStringLiteral("תבש"), QStringLiteral("םולש")};
    // FindListItem matches whole entries and case matters, so shabbat finds index 1 and not 0, and
    // a prefix alone finds nothing.
    EXPECT_EQ(FindListItem(list, QStringLiteral("shabbat")), 1);
    EXPECT_EQ(FindListItem(list, QStringLiteral("Shab")), -1);
    // FindListPrefix compares the start of each entry, with case still mattering, so Shab finds 0
    // and sh finds 1.
    EXPECT_EQ(FindListPrefix(list, QStringLiteral("Shab")), 0);
    EXPECT_EQ(FindListPrefix(list, QStringLiteral("sh")), 1);
    // Visual-order entries and a visual-order prefix: the prefix is the reading start, "של".
    EXPECT_EQ(FindListPrefix(list, QStringLiteral("לש")), 3);
    EXPECT_EQ(FindListPrefix(list, QStringLiteral("בש")), 2);
    EXPECT_EQ(FindListPrefix(list, QStringLiteral("xyz")), -1);

    // The same lookups work on a combo box's items and give the same indexes as on the list.
    QComboBox combo;
    combo.addItems(list);
    EXPECT_EQ(FindListItem(combo, QStringLiteral("תבש")), 2);
    EXPECT_EQ(FindListPrefix(combo, QStringLiteral("לש")), 3);
}

} // namespace tavlino
