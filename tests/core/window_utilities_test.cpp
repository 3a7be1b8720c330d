/*
 * Tests the window helpers of core/window_utilities: aborted window loading, F1 help, timed
 * waiting, the busy pointer, centring, focus with selection, and the reporting of database errors
 * thrown from event handlers. Services are swapped for the length of a test. ScopedServices
 * supplies a help window, ScriptedDialogs records the message boxes requested, and
 * setSystemServices installs a SteppingClock whose previous services are put back after each wait.
 * Tests that change the application state reset it first, and those that change the language reset
 * it again at the end.
 */
#include "core/app_state.h"
#include "core/window_utilities.h"
#include "platform/db/db_error.h"
#include "platform/system/qt_system_services.h"
#include "platform/windows/window_application.h"
#include "platform/windows/window_base.h"
#include "support/scoped_services.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

// Its load step sets LoadAborted to the value given, so LoadWindowUnlessAborted can be driven down
// both the aborted and the normal path.
class AbortingWindow : public platform::WindowBase
{
public:
    explicit AbortingWindow(bool abort)
        : abort(abort)
    { }

protected:
    void load() override { appState().LoadAborted = abort; }

private:
    bool abort;
};

// A clock that moves on by a fixed step each time it is read.
class SteppingClock : public platform::QtSystemServices
{
public:
    SteppingClock(double start, double step)
        : now(start)
        , step(step)
    { }
    // Returns the current time, then moves on by step, wrapping past 86400 seconds back toward 0:
    // with step 1, reading 86399 leaves 0 for the next read. reads counts the calls so a test can
    // tell how often the clock was checked.
    double secondsSinceMidnight() override
    {
        const double t = now;
        now = t + step >= 86400 ? t + step - 86400 : t + step;
        ++reads;
        return t;
    }
    double now;
    double step;
    int reads = 0;
};

} // namespace

TEST(LoadWindowUnlessAborted, AbortedLoadingClosesTheWindowAndClearsTheFlag)
{
    // Both paths must leave LoadAborted false; an aborted window is neither loaded nor in
    // loadedWindows, and in neither case is the window shown.
    for (const bool abort : {true, false}) {
        SCOPED_TRACE(abort);
        resetAppState();
        AbortingWindow window(abort);
        EXPECT_EQ(LoadWindowUnlessAborted(window), abort);
        EXPECT_FALSE(appState().LoadAborted);
        EXPECT_EQ(window.isLoaded(), !abort);
        EXPECT_EQ(platform::WindowBase::loadedWindows().contains(&window), !abort);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(ShowHelpOnF1, OnlyF1WithoutShiftKeysOpensHelp)
{
    int opened = 0;
    // The replacement help window only counts how often it is opened.
    test::ScopedServices services([&](Services& s) {
        s.helpWindow = [&] {
            ++opened;
        };
    });
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {Qt::Key_F1, Qt::NoModifier, true},
        {Qt::Key_F1, Qt::ShiftModifier, false},
        {Qt::Key_F1, Qt::ControlModifier, false},
        {Qt::Key_F2, Qt::NoModifier, false},
    };
    // opened is reset for each row, so each row is checked for exactly zero or one opening; Shift
    // or Control keeps F1 from opening help.
    for (const auto& c : cases) {
        opened = 0;
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(ShowHelpOnF1(event), c.opens) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(opened, c.opens ? 1 : 0);
    }
}

TEST(ShowHelpOnF1, WithoutAHelpWindowSaysSoInTheUsersLanguage)
{
    // With no help window supplied, F1 is still reported as handled and one message is shown,
    // whose opening words depend on HebrewInterface.
    for (const bool hebrew : {false, true}) {
        resetAppState();
        appState().HebrewInterface = hebrew;
        test::ScriptedDialogs dialogs;
        EXPECT_TRUE(ShowHelpOnF1(KeyF1, 0));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages.front().text.startsWith(
            hebrew ? QStringLiteral("חלון העזרה") : QStringLiteral("The help window")));
    }
    resetAppState();
}

TEST(WaitSince, WaitsUntilTheMomentOrUntilMidnightHasPassed)
{
    const struct
    {
        double start, moment, seconds;
        int reads;
    } cases[] = {
        {100, 100, 3, 4}, // 100, 101, 102, 103
        {100, 90, 3, 1}, // already past
        {86398, 86398, 5, 3}, // 86398, 86399, then 0 after midnight
    };
    // Each row gets its own clock stepping one second per read and counts the reads WaitSince
    // makes. From 100, waiting 3 seconds takes reads at 100, 101, 102 and 103; a moment of 90 is
    // already 10 seconds past at the first read; from 86398 the third read returns 0, below the
    // moment, and the wait ends there because midnight has passed.
    for (const auto& c : cases) {
        SteppingClock clock(c.start, 1);
        platform::SystemServices* previous = platform::setSystemServices(&clock);
        WaitSince(c.moment, c.seconds);
        // The previous services are put back before the next row and the later tests run.
        platform::setSystemServices(previous);
        EXPECT_EQ(clock.reads, c.reads) << c.start;
    }
}

// The banner stays on the screen during the start-up wait: the screen keeps repainting.
TEST(WaitSince, WindowsKeepRepaintingWhileItWaits)
{
    // Counts paint events; update() before the wait queues a repaint, so the count can only grow
    // if events are processed while WaitSince runs.
    struct Painted : QWidget
    {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets the first paints settle before the baseline count is taken.
    QTest::qWait(50);
    const int before = window.paints;
    window.update();
    SteppingClock clock(100, 1);
    platform::SystemServices* previous = platform::setSystemServices(&clock);
    WaitSince(100, 3);
    platform::setSystemServices(previous);
    EXPECT_GT(window.paints, before);
}

TEST(ShowBusy, NormalPointerComesBackHoweverOftenBusyWasShown)
{
    // Two ShowBusy calls followed by one ShowNormal must still clear the override pointer
    // entirely, so the calls do not pair up like a stack.
    ShowBusy();
    ShowBusy();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ShowNormal();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CenterForm, CentresInTheUpperPartOfTheScreenOnlyInNormalState)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog window;
    window.resize(area.width() / 2, area.height() / 2);
    CenterForm(window);
    // Horizontally the frame is centred in the available area; vertically it is centred within the
    // top 85% of the area's height, measured with the frame's size.
    EXPECT_EQ(window.frameGeometry().left() - area.left(),
              (area.width() - window.frameGeometry().width()) / 2);
    EXPECT_EQ(window.frameGeometry().top() - area.top(),
              static_cast<int>((area.height() * 0.85 - window.frameGeometry().height()) / 2));

    // A window taller than the screen may rise a little above it, never further.
    QDialog tall;
    // At twice the screen height, the top may go above the area but by at most 210 pixels.
    tall.resize(200, area.height() * 2);
    CenterForm(tall);
    EXPECT_LT(tall.frameGeometry().top(), area.top());
    EXPECT_GE(tall.frameGeometry().top(), area.top() - 105 * 2);

    QDialog maximized;
    maximized.resize(200, 100);
    maximized.move(7, 9);
    // A maximized window keeps its position: CenterForm leaves windows outside the normal state
    // where they are.
    maximized.setWindowState(Qt::WindowMaximized);
    const QPoint before = maximized.pos();
    CenterForm(maximized);
    EXPECT_EQ(maximized.pos(), before);
}

TEST(FocusAndSelect, SelectsTheWholeTextExceptInMultiLineBoxes)
{
    QDialog window;
    auto* line = new QLineEdit(QStringLiteral("abc"), &window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("de"));
    auto* multi = new QPlainTextEdit(QStringLiteral("xyz"), &window);
    window.show();

    // A line edit and an editable combo box get all their text selected; a plain text edit gets
    // focus with no selection, and a null widget is accepted without failing.
    FocusAndSelect(line);
    EXPECT_EQ(line->selectedText(), QStringLiteral("abc"));
    FocusAndSelect(combo);
    EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("de"));
    FocusAndSelect(multi);
    EXPECT_FALSE(multi->textCursor().hasSelection());
    FocusAndSelect(nullptr);
}

TEST(WindowLayer, ADatabaseErrorInAHandlerEndsInTheErrorMessageAndTheProgramGoesOn)
{
    resetAppState();
    test::ScriptedDialogs dialogs;
    // ReportDatabaseError becomes the application's handler for database errors, and the previous
    // handler is kept so it can be restored.
    const auto previous = platform::WindowApplication::setDatabaseErrorReport(ReportDatabaseError);
    platform::WindowBase window;
    auto* damaged = new QPushButton(QStringLiteral("Seek"), &window);
    int clicks = 0;
    QObject::connect(damaged, &QPushButton::clicked, &window, [&] {
        ++clicks;
        // The error is thrown from a slot; the application must catch it for each event, so the
        // second click still runs.
        throw db::DbError(3049, QStringLiteral("Database is damaged"));
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(damaged, Qt::LeftButton);
    QTest::mouseClick(damaged, Qt::LeftButton);
    platform::WindowApplication::setDatabaseErrorReport(previous);

    // Both clicks ran and the window survived; the first message carries the error's own text
    // under an Error title with the exclamation icon.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Database is damaged"));
    EXPECT_EQ(platform::iconOf(dialogs.messages[0].style), platform::MessageStyle::Exclamation);
}

} // namespace tavlino
