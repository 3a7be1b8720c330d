/*
 * Tests the message-box wrappers against scripted dialogs: each wrapper must show exactly one box
 * with its style, title and text, and turn the scripted answer into its return value, in both
 * English and Hebrew modes. Further tests cover the beep before a box, the own yes/no window used
 * for Hebrew text when HebrewDisplay is off, titles and choices that follow the language, and
 * removing access-key marks under a Hebrew interface. The fixture resets the shared app state
 * before and after each test, and the fakes record beeps and shown dialogs.
 */
#include "core/app_state.h"
#include "core/messages.h"
#include "core/texts.h"
#include "support/fake_system_services.h"
#include "support/scripted_dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <gtest/gtest.h>

namespace tavlino {

namespace {

class Messages : public ::testing::Test
{
protected:
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }
    // Counts beeps in place of the system's sound.
    test::FakeSystemServices beeper;
    // Records every box shown and hands out the queued answers in order.
    test::ScriptedDialogs dialogs;
};

const QString title = QStringLiteral("T");
const QString text = QStringLiteral("M");

} // namespace

TEST_F(Messages, WrappersUseTheirStylesAndReadTheirAnswers)
{
    // Styles and answers as the old platform's numbers; result is what the wrapper returns, as a
    // number (bools as 0/1).
    const struct
    {
        const char* name;
        // Wraps each call, so wrappers returning nothing, a bool or an answer all give an int to
        // compare.
        std::function<int()> call;
        int style;
        int answer;
        int result;
    } cases[] = {
        {"ShowInformation",
         [] {
             ShowInformation(title, text);
             return 0;
         },
         64, 1, 0},
        {"ShowExclamation",
         [] {
             ShowExclamation(title, text);
             return 0;
         },
         48, 1, 0},
        {"ShowCritical",
         [] {
             ShowCritical(title, text);
             return 0;
         },
         16, 1, 0},
        {"AskYesNo yes", [] { return int(AskYesNo(title, text)); }, 36, 6, 1},
        {"AskYesNo no", [] { return int(AskYesNo(title, text)); }, 36, 7, 0},
        {"AskYesNoDefaultNo no", [] { return int(AskYesNoDefaultNo(title, text)); }, 292, 7, 1},
        {"AskYesNoDefaultNo yes", [] { return int(AskYesNoDefaultNo(title, text)); }, 292, 6, 0},
        {"AskInfoYesNoDefaultNo", [] { return int(AskInfoYesNoDefaultNo(title, text)); }, 324, 7,
         1},
        {"AskOkCancel ok", [] { return int(AskOkCancel(title, text)); }, 49, 1, 1},
        {"AskOkCancel cancel", [] { return int(AskOkCancel(title, text)); }, 49, 2, 0},
        {"AskYesNoCancel", [] { return int(AskYesNoCancel(title, text)); }, 35, 2, 2},
    };
    for (bool hebrew : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (hebrew ? " Hebrew" : " English"));
            appState().HebrewDisplay = hebrew;
            appState().HebrewInterface = hebrew;
            dialogs.messages.clear();
            // Queued before the call, so the box that the call shows receives this answer.
            dialogs.answerMessage(platform::Answer(c.answer));
            EXPECT_EQ(c.call(), c.result);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            const platform::MessageBoxRequest& shown = dialogs.messages[0];
            // Hebrew mode adds the same 1572864 to every wrapper's style, so each wrapper's base
            // style is the same in both languages.
            EXPECT_EQ(int(shown.style), c.style + (hebrew ? 1572864 : 0));
            EXPECT_EQ(shown.title, title);
            EXPECT_EQ(shown.text, text);
            // Hebrew boxes are passed in logical order; English ones are marked as visual order.
            EXPECT_EQ(shown.visualOrder, !hebrew);
        }
    }
}

TEST_F(Messages, EveryBoxBeepsOnceBeforeItOpensOnlyWhenBeepingMessagesIsSet)
{
    int beepsWhenShown = -1;
    // Records the beep count at the moment the box appears, so it proves that the beep came before
    // the box opened.
    dialogs.onMessage = [&](const platform::MessageBoxRequest&) {
        beepsWhenShown = beeper.beeps;
    };
    // Right after a reset beeping is on, so this box beeps exactly once.
    ShowExclamation(ErrorTitle(), text);
    EXPECT_EQ(beepsWhenShown, 1);
    EXPECT_EQ(beeper.beeps, 1);

    appState().BeepingMessages = false;
    AskYesNo(title, text);
    // BeepIfEnabled stays silent too once the flag is off, so the count stays at one.
    BeepIfEnabled();
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(Messages, HebrewSafeQuestionUsesTheOwnWindowWithoutHebrewDisplay)
{
    // The own window takes its font face from the first custom font entry.
    appState().CustomFonts[0].face = QStringLiteral("Miryam");
    // Three answers for three own-window calls in order; None counts as not yes.
    dialogs.answerYesNoWindow(platform::Answer::Yes);
    dialogs.answerYesNoWindow(platform::Answer::None);
    dialogs.answerYesNoWindow(platform::Answer::No);
    EXPECT_TRUE(AskYesNoHebrewSafe(title, QStringLiteral("םולש")));
    // Without HebrewDisplay the own window is used even for plain text, and no message box is
    // shown at all.
    EXPECT_FALSE(AskYesNoHebrewSafe(title, text));
    EXPECT_FALSE(AskYesNoOwnWindow(title, text));
    ASSERT_EQ(dialogs.yesNoWindows.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.yesNoWindows[0].text, QStringLiteral("םולש"));
    EXPECT_EQ(dialogs.yesNoWindows[0].fontFace, QStringLiteral("Miryam"));
    EXPECT_EQ(dialogs.yesNoWindows[0].fontPointSize, 10);
    // The text reaches the window unchanged, with visual order set.
    EXPECT_TRUE(dialogs.yesNoWindows[0].visualOrder);

    // With HebrewDisplay on, the same question goes to an ordinary message box with AskYesNo's
    // style.
    appState().HebrewDisplay = true;
    dialogs.answerMessage(platform::Answer::Yes);
    EXPECT_TRUE(AskYesNoHebrewSafe(title, text));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(int(dialogs.messages[0].style), 36);
}

TEST_F(Messages, TitlesFollowTheInterfaceLanguage)
{
    EXPECT_EQ(ErrorTitle(), QStringLiteral("Error"));
    EXPECT_EQ(ProgramTitle(), QStringLiteral("TAVLINO - Computerized Halachic Index"));
    EXPECT_EQ(PickByLanguage(0, 1), 0);
    // PickByDisplay takes its second argument only when HebrewDisplay is set.
    EXPECT_EQ(PickByDisplay("MS_Musag", "MS0Musag"), QStringLiteral("MS_Musag"));
    appState().HebrewInterface = true;
    EXPECT_EQ(ErrorTitle(), QStringLiteral("שגיאה"));
    EXPECT_EQ(ProgramTitle(), QStringLiteral("טבלינו - מפתח הלכתי ממוחשב"));
    EXPECT_EQ(PickByLanguage(0, 1), 1);
    // The display rule follows HebrewDisplay, not the language.
    EXPECT_EQ(PickByDisplay("MS_Musag", "MS0Musag"), QStringLiteral("MS_Musag"));
    appState().HebrewDisplay = true;
    EXPECT_EQ(PickByDisplay("MS_Musag", "MS0Musag"), QStringLiteral("MS0Musag"));
}

TEST_F(Messages, StripAccessKeysTakesTheFirstMarkFromButtonsInHebrewOnly)
{
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("Remo&ve from list"), &window);
    auto* twoMarks = new QPushButton(QStringLiteral("&A&B"), &window);
    auto* option = new QRadioButton(QStringLiteral("&Edit..."), &window);
    auto* plain = new QPushButton(QStringLiteral("OK"), &window);
    auto* check = new QCheckBox(QStringLiteral("&Keypad"), &window);
    auto* label = new QLabel(QStringLiteral("&Query"), &window);

    // With an English interface the marks are left as they are.
    StripAccessKeys(&window);
    EXPECT_EQ(button->text(), QStringLiteral("Remo&ve from list"));

    appState().HebrewInterface = true;
    // Under a Hebrew interface only push buttons and radio buttons lose their first '&'; a second
    // mark stays, and check boxes and labels keep theirs.
    StripAccessKeys(&window);
    EXPECT_EQ(button->text(), QStringLiteral("Remove from list"));
    EXPECT_EQ(twoMarks->text(), QStringLiteral("A&B"));
    EXPECT_EQ(option->text(), QStringLiteral("Edit..."));
    EXPECT_EQ(plain->text(), QStringLiteral("OK"));
    EXPECT_EQ(check->text(), QStringLiteral("&Keypad"));
    EXPECT_EQ(label->text(), QStringLiteral("&Query"));
}

} // namespace tavlino
