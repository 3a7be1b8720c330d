/*
 * Tests the start-up windows: the opener shown while the program loads, which also serves as the
 * about box and shows copy progress, and the banner that closes on most input. Each test resets
 * the shared app state, then drives the windows by sending key and mouse events directly and by
 * flushing deferred deletes, since a window closed with WA_DeleteOnClose is deleted only when
 * those events run. QPointer is used throughout, so a deleted window shows up as null.
 */
#include "core/app_state.h"
#include "core/window_utilities.h"
#include "platform/display/twips.h"
#include "platform/windows/modal_runner.h"
#include "shell/frm_banner.h"
#include "shell/frm_opener.h"
#include "shell/program_startup.h"
#include "support/scoped_services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent synchronously, so the window has reacted before the call returns, with no event loop
    // needed.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &press);
}

// Lets a window that closed with WA_DeleteOnClose be deleted.
void flushDeletes()
{
    // Only DeferredDelete events are dispatched here; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Opener, ShowsTitleByDisplayModeTheDataVersionAndNoButton)
{
    struct Case
    {
        bool hebrewDisplay;
        bool hebrewInterface;
        QString title;
        QString versionLine;
    };
    const Case cases[] = {
        {false, false, QStringLiteral("Tavlino"), QStringLiteral("Data version 5.20")},
        {true, false, QStringLiteral("Tavlino   טבלינו"), QStringLiteral("Data version 5.20")},
        {true, true, QStringLiteral("Tavlino   טבלינו"), QStringLiteral("גרסת הנתונים 5.20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + (c.hebrewInterface ? " Hebrew" : " English"));
        resetAppState();
        appState().HebrewDisplay = c.hebrewDisplay;
        appState().HebrewInterface = c.hebrewInterface;
        appState().DataVersion = QStringLiteral("5.20");
        // ShowOpener returns the window, and LoadedOpener must report that same window while it is
        // open.
        QPointer<Opener> opener = ShowOpener();
        ASSERT_TRUE(opener);
        EXPECT_TRUE(appState().OpenerOpen);
        EXPECT_EQ(opener->lblTitle->text(), c.title);
        EXPECT_TRUE(opener->lblMessage->text().contains(c.versionLine));
        EXPECT_TRUE(opener->windowTitle().isEmpty());
        // isVisibleTo checks the button relative to the opener, so the result does not depend on
        // whether the opener itself is on screen.
        EXPECT_FALSE(opener->cmdOK->isVisibleTo(opener));
        EXPECT_EQ(LoadedOpener(), opener.data());

        // After unload the opener is deleted once deferred deletes run, and both the open flag and
        // LoadedOpener are cleared.
        opener->unload();
        flushDeletes();
        EXPECT_FALSE(opener);
        EXPECT_FALSE(appState().OpenerOpen);
        EXPECT_EQ(LoadedOpener(), nullptr);
    }
}

TEST(Opener, AboutBoxShowsOkBelowTheNoticeAndClosesOnEscape)
{
    resetAppState();
    QPointer<Opener> seen;
    int okTop = 0;
    int messageBottom = 0;
    int windowHeight = 0;
    bool okVisible = false;
    // ShowAboutBox returns only when the box closes, so the checks and the Escape press are queued
    // to run inside its loop.
    QTimer::singleShot(0, [&] {
        seen = LoadedOpener();
        ASSERT_TRUE(seen);
        okVisible = seen->cmdOK->isVisible();
        okTop = seen->cmdOK->geometry().top();
        messageBottom = seen->lblMessage->geometry().bottom();
        windowHeight = seen->height();
        pressKey(seen, Qt::Key_Escape);
    });
    ShowAboutBox();
    flushDeletes();
    EXPECT_TRUE(okVisible);
    EXPECT_GT(okTop, messageBottom);
    // The height is compared through the same twips conversion the window uses, so the check holds
    // at any screen resolution.
    EXPECT_EQ(windowHeight, platform::twipsToPixelsY(6360 + 600));
    EXPECT_FALSE(seen);
    EXPECT_FALSE(appState().OpenerOpen);
}

TEST(Opener, ProgressShowsBytesCopiedAndHidesAgain)
{
    resetAppState();
    Opener opener;
    opener.ensureLoaded();
    // 3 MB of 12 MB is a quarter, shown as 250, so the bar counts in thousandths and its text
    // gives megabytes to one decimal.
    opener.showProgress(3 * 1024 * 1024, 12 * 1024 * 1024);
    EXPECT_TRUE(opener.progressBar()->isVisibleTo(&opener));
    EXPECT_EQ(opener.progressBar()->value(), 250);
    EXPECT_EQ(opener.progressBar()->text(), QStringLiteral("3.0 of 12.0 MB"));
    // A total of zero hides the bar again.
    opener.showProgress(0, 0);
    EXPECT_FALSE(opener.progressBar()->isVisibleTo(&opener));
    opener.unload();
}

TEST(Opener, MainWindowsFirstActivationClosesIt)
{
    resetAppState();
    QPointer<Opener> opener = ShowOpener();
    CloseOpenerAndMaximizeEnvelope();
    flushDeletes();
    EXPECT_FALSE(opener);
    EXPECT_FALSE(appState().OpenerOpen);
    // A second first activation (the next main window) finds nothing to close.
    CloseOpenerAndMaximizeEnvelope();
}

TEST(Opener, APassOfTheLoopThatNeverReachedTheMainWindowShowsTheSameOpener)
{
    resetAppState();
    // An empty ProgramWindows is enough here, since only makeOpener is used.
    ProgramStartupSteps steps(ProgramWindows {});
    QPointer<platform::WindowBase> first = steps.makeOpener();
    platform::modalRunner().showModeless(*first);
    // While the first opener is still loaded, makeOpener returns it rather than making another.
    EXPECT_EQ(steps.makeOpener(), first.data());
    first->unload();
    flushDeletes();
    EXPECT_FALSE(first);
    // Once the first is gone a new opener is made; it was never shown, so it is deleted directly
    // instead of unloaded.
    QPointer<platform::WindowBase> second = steps.makeOpener();
    EXPECT_NE(second, nullptr);
    delete second.data();
}

TEST(Banner, KeyOrClickClosesItButF1AndShiftKeysDoNot)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget*)> act;
        bool closes;
    };
    const Case cases[] = {
        {"letter", [](QWidget* w) { pressKey(w, Qt::Key_A); }, true},
        {"Escape", [](QWidget* w) { pressKey(w, Qt::Key_Escape); }, true},
        {"Shift alone", [](QWidget* w) { pressKey(w, Qt::Key_Shift, Qt::ShiftModifier); }, false},
        {"F1", [](QWidget* w) { pressKey(w, Qt::Key_F1); }, false},
        {"mouse",
         [](QWidget* w) {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w, &press);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAppState();
        int helpShown = 0;
        // Replaces the help-window service for this scope, so an F1 press is counted instead of
        // opening help.
        test::ScopedServices services([&](Services& s) {
            s.helpWindow = [&] {
                ++helpShown;
            };
        });
        QPointer<frmBanner> banner = ShowBanner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(appState().CurrentPointCode, 9501);
        c.act(banner);
        flushDeletes();
        // A banner that closed has been deleted by the flush, so its QPointer is null.
        EXPECT_EQ(banner.isNull(), c.closes);
        EXPECT_EQ(helpShown, QString::fromLatin1(c.name) == QLatin1String("F1") ? 1 : 0);
        // A banner that stayed open is unloaded, so the next case starts with none.
        if (banner)
            banner->unload();
        flushDeletes();
    }
}

} // namespace tavlino
