/*
 * Checks the Hebrew text helpers. FieldForm, with HebrewDisplay set, turns only the first
 * underscore of a name into a zero. ReverseText reverses by characters and keeps surrogate pairs
 * whole. ReverseIfHebrew reverses only when the first non-blank character is a Hebrew letter. Each
 * case resets the shared app state first, because the HebrewDisplay flag would otherwise carry
 * over.
 */
#include "core/app_state.h"
#include "core/hebrew_text.h"

#include <gtest/gtest.h>

namespace tavlino {

TEST(HebrewText, FieldFormTurnsTheFirstUnderscoreOnlyWithHebrewDisplay)
{
    const struct
    {
        const char* name;
        const char* logical;
    } cases[] = {
        {"MS_MUSAG", "MS0MUSAG"},
        {"MUSAG.MS_MUSAG", "MUSAG.MS0MUSAG"},
        {" AND OT_SIMAN", " AND OT0SIMAN"},
        {"M_MILA_N", "M0MILA_N"},
        {"NUMBER", "NUMBER"},
    };
    for (const auto& c : cases) {
        // Reset on each pass, so the flag set two lines below does not leak into the next case's
        // plain-form check.
        resetAppState();
        EXPECT_EQ(FieldForm(QString::fromUtf8(c.name)), QString::fromUtf8(c.name));
        appState().HebrewDisplay = true;
        EXPECT_EQ(FieldForm(QString::fromUtf8(c.name)), QString::fromUtf8(c.logical));
    }
    // Leaves the display flag cleared for any test that runs after this one.
    resetAppState();
}

TEST(HebrewText, ReverseTextReversesCharactersAndKeepsSurrogatePairs)
{
    EXPECT_EQ(ReverseText(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_EQ(ReverseText(QString()), QString());
    EXPECT_EQ(ReverseText(QStringLiteral("שלום 12")), QStringLiteral("21 םולש"));
    // Vowel points are separate characters and move with the reversal.
    EXPECT_EQ(ReverseText(QStringLiteral("\u05D1\u05B0\u05D0")),
              QStringLiteral("\u05D0\u05B0\u05D1"));
    // U+1F600 is two UTF-16 units; reversing unit by unit would swap them into an invalid pair, so
    // the expected result keeps the pair in its order.
    EXPECT_EQ(ReverseText(QStringLiteral("a\U0001F600b")), QStringLiteral("b\U0001F600a"));
}

TEST(HebrewText, ReverseIfHebrewLooksAtTheFirstCharacterAfterBlanks)
{
    EXPECT_EQ(ReverseIfHebrew(QStringLiteral("  שלום")), QStringLiteral("םולש  "));
    EXPECT_EQ(ReverseIfHebrew(QStringLiteral("shalom")), QStringLiteral("shalom"));
    // A digit comes first after no blanks, so the string stays as it is even though Hebrew
    // follows.
    EXPECT_EQ(ReverseIfHebrew(QStringLiteral("1 שלום")), QStringLiteral("1 שלום"));
    EXPECT_EQ(ReverseIfHebrew(QStringLiteral("   ")), QStringLiteral("   "));
    // A vowel point is not a letter.
    EXPECT_EQ(ReverseIfHebrew(QStringLiteral("\u05B0\u05D0")), QStringLiteral("\u05B0\u05D0"));
    EXPECT_EQ(ReverseIfHebrew(QStringLiteral("תא")), QStringLiteral("את"));
}

} // namespace tavlino
