/*
 * Tests the modal runner and its key queue. Scripted windows add their load, activate and exit
 * moments to a shared log, and from their activation hooks they either open a child modally or
 * send key strings, so the order of nested modal loops can be compared against an expected log.
 * Each test runs its top window with runModal, which returns only once that window's chain has
 * closed. A HangGuard timer unloads every loaded window after five seconds and records a failure,
 * so a stuck nested loop ends the test instead of blocking it. The key-queue tests check how arrow
 * strings move a grid's current cell and that unknown strings throw.
 */
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "platform/windows/window_base.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace tavlino::platform {

namespace {

// A window that records its moments in a shared log and runs a script on each activation.
class ScriptedWindow : public WindowBase
{
public:
    // The log is held by reference, so the list must outlive the window; each test declares it
    // before its windows.
    ScriptedWindow(QString name, QStringList& log)
        : name(std::move(name))
        , log(log)
    { }

    // Receives the 1-based activation count: the scripts use 1 for the first showing and higher
    // counts for a return after a child has closed.
    std::function<void(int activation)> onActivate;
    // When true, exitWindow only logs the attempt and skips the base exit, so the window stays
    // open.
    bool refuseExit = false;

protected:
    void load() override { log << name + QStringLiteral(" load"); }
    void activate() override
    {
        // Counted before logging, so the first activation logs "activate 1".
        ++activations;
        log << name + QStringLiteral(" activate ") + QString::number(activations);
        if (onActivate)
            onActivate(activations);
    }
    // Logged before the base call, so a refused exit still leaves its line in the log.
    void exitWindow() override
    {
        log << name + QStringLiteral(" exit");
        if (!refuseExit)
            WindowBase::exitWindow();
    }

private:
    QString name;
    QStringList& log;
    int activations = 0;
};

// Runs a child window modally from the opener and logs when the opener resumes.
void openChild(ScriptedWindow& child, const QString& opener, QStringList& log)
{
    // Blocks in a nested loop until the child closes. As the first test's expected log shows, the
    // opener's reactivation is logged before this "resumed" line.
    modalRunner().runModal(child);
    log << opener + QStringLiteral(" resumed");
}

// A safety net so that a broken runner fails the test instead of hanging it.
class HangGuard
{
public:
    // A single shot of 5000 ms. When it fires, every window still loaded is unloaded, which ends
    // their modal loops so the blocked runModal calls can return.
    HangGuard()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            // Unloading every window in loadedWindows() lets each nested runModal return, so the
            // test finishes with a recorded failure instead of blocking.
            for (WindowBase* w : WindowBase::loadedWindows())
                w->unload();
            ADD_FAILURE() << "windows were still open after 5 s";
        });
        timer.start(5000);
    }

private:
    QTimer timer;
};

} // namespace

// Trace: A opens B, B opens C, and C sends {ESC 2}. The first Escape closes C, and B comes back
// with activation 2, which does nothing. The second Escape closes B, and A comes back with
// activation 2 and sends {ESC}, which closes A.
TEST(ModalRunner, EscapeCountClosesThatManyWindowsEachOpenerResumingInTurn)
{
    QStringList log;
    ScriptedWindow a(QStringLiteral("A"), log), b(QStringLiteral("B"), log),
        c(QStringLiteral("C"), log);
    // The first activation opens B; the second, after B has closed, sends one Escape to A itself.
    a.onActivate = [&](int n) {
        if (n == 1)
            openChild(b, QStringLiteral("A"), log);
        else
            modalRunner().keys().send(QStringLiteral("{ESC}"));
    };
    b.onActivate = [&](int n) {
        if (n == 1)
            openChild(c, QStringLiteral("B"), log);
    };
    // Sent on C's activation, so both Escapes go through the queue while B and C are stacked.
    c.onActivate = [&](int) {
        modalRunner().keys().send(QStringLiteral("{ESC 2}"));
    };
    HangGuard guard;

    modalRunner().runModal(a);

    const QStringList expected = {
        "A load",       "A activate 1", "B load",       "B activate 1", "C load",
        "C activate 1", "C exit",       "B activate 2", "B resumed",    "B exit",
        "A activate 2", "A resumed",    "A exit",
    };
    // The whole sequence must match in order, including each "resumed" line after the opener's
    // reactivation.
    EXPECT_EQ(log, expected);
    // Afterwards no window may stay loaded, no key may stay queued, and no modal level may stay
    // open.
    EXPECT_TRUE(WindowBase::loadedWindows().isEmpty());
    EXPECT_TRUE(modalRunner().keys().isIdle());
    EXPECT_EQ(modalRunner().depth(), 0);
}

// B refuses its exit, so the first Escape leaves B open and the second must be dropped rather than
// passed on to A. A 50 ms timer then lets B close, and A closes itself with unload on its second
// activation.
TEST(ModalRunner, ExitLogicThatKeepsTheWindowOpenDropsTheRemainingEscapes)
{
    QStringList log;
    ScriptedWindow a(QStringLiteral("A"), log), b(QStringLiteral("B"), log);
    // Set before B is shown, so the first Escape reaches exitWindow and is refused.
    b.refuseExit = true;
    a.onActivate = [&](int n) {
        if (n == 1)
            openChild(b, QStringLiteral("A"), log);
        else
            a.unload();
    };
    b.onActivate = [&](int) {
        modalRunner().keys().send(QStringLiteral("{ESC 2}"));
        // Runs after the queue has handled both Escapes; it allows the exit and unloads B
        // directly.
        QTimer::singleShot(50, [&] {
            b.refuseExit = false;
            b.unload();
        });
    };
    HangGuard guard;

    modalRunner().runModal(a);

    // Exactly one "B exit" line: the second Escape reached neither B again nor A.
    EXPECT_EQ(log.count(QStringLiteral("B exit")), 1);
    // A is closed with unload, which never logs an exit line, so any "A exit" could only come from
    // a leaked Escape.
    EXPECT_FALSE(log.contains(QStringLiteral("A exit")));
    EXPECT_TRUE(modalRunner().keys().isIdle());
}

// A window that unloads itself inside load makes runModal return Rejected without the window ever
// being shown.
TEST(ModalRunner, WindowWhoseLoadingClosesItIsNotShown)
{
    QStringList log;
    class SelfClosing : public WindowBase
    {
    protected:
        void load() override { unload(); }
    } w;
    EXPECT_EQ(modalRunner().runModal(w), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(WindowBase::loadedWindows().isEmpty());
}

// The grid is right-to-left and starts at row 2, column 0. {RIGHT 2} moves to column 2, {UP} to
// row 1, and the last {RIGHT} stays at column 2. So the arrows raise the column index directly,
// whatever the layout direction.
TEST(KeyQueue, ArrowsMoveTheGridCellDirectly)
{
    QStringList log;
    ScriptedWindow w(QStringLiteral("W"), log);
    QStandardItemModel model(3, 3);
    auto* grid = new QTableView(&w);
    grid->setModel(&model);
    grid->setLayoutDirection(Qt::RightToLeft);
    grid->setCurrentIndex(model.index(2, 0));
    QModelIndex seen;
    w.onActivate = [&](int) {
        // Focus goes to the grid so the queued keys reach it and not the window.
        grid->setFocus();
        modalRunner().keys().send(QStringLiteral("{RIGHT 2}{UP}{RIGHT}"));
        // Read once the queue has run dry, however busy the machine is.
        auto* poll = new QTimer(&w);
        // Checks every 10 ms and reads the cell only once the queue reports idle, then stops
        // itself and closes the window.
        QObject::connect(poll, &QTimer::timeout, &w, [&, poll] {
            if (!modalRunner().keys().isIdle())
                return;
            poll->stop();
            seen = grid->currentIndex();
            w.unload();
        });
        poll->start(10);
    };
    HangGuard guard;

    modalRunner().runModal(w);

    // The third column is the last: the further {RIGHT} stays there.
    EXPECT_EQ(seen.row(), 1);
    EXPECT_EQ(seen.column(), 2);
}

// Both an unknown braced key and a bare character throw invalid_argument.
TEST(KeyQueue, UnknownKeyStringIsRefused)
{
    EXPECT_THROW(modalRunner().keys().send(QStringLiteral("{TAB}")), std::invalid_argument);
    EXPECT_THROW(modalRunner().keys().send(QStringLiteral("x")), std::invalid_argument);
    // Nothing is left queued from the refused strings.
    EXPECT_TRUE(modalRunner().keys().isIdle());
}

} // namespace tavlino::platform
