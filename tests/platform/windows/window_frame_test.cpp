/*
 * Tests how a WindowFrame description becomes Qt window flags and what those flags do on a window.
 * windowFlagsFor maps each frame to a window type, button hints and title or frameless hints;
 * applyWindowFrame puts them on a widget; WindowBase draws its own border and routes its close
 * box. The cases are table-driven and named with SCOPED_TRACE. settle pumps the event loop a few
 * times so state changes and close events are handled before the asserts. ClosingWindow counts
 * calls to its exit and close-box hooks, which tells a click on the close box apart from the
 * program's own close().
 */
#include "platform/windows/window_base.h"
#include "platform/windows/window_frame.h"
#include "support/close_box.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace tavlino::platform {

namespace {

// The four button hints under test; masking with them ignores every other flag bit.
constexpr Qt::WindowFlags Buttons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// A window that counts what its Exit logic and its close box were asked.
class ClosingWindow : public WindowBase
{
public:
    // Counts calls to exitWindow.
    int exits = 0;
    // Counts calls to closeBox.
    int closeBoxes = 0;
    // When true, the close box ends the window with Accepted and skips exitWindow; otherwise the
    // base close box runs, which the test expects to give Rejected through the exit logic.
    bool closeBoxOfItsOwn = false;

protected:
    void exitWindow() override
    {
        ++exits;
        WindowBase::exitWindow();
    }
    void closeBox() override
    {
        ++closeBoxes;
        if (closeBoxOfItsOwn)
            done(Accepted);
        else
            WindowBase::closeBox();
    }
};

// Makes the protected setFrame callable from the tests.
class FramedWindow : public WindowBase
{
public:
    using WindowBase::setFrame;
};

// Three passes of processEvents, so events posted while handling earlier ones are also handled.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// For each preset, checks the window type, the custom-hint flag, the exact set of buttons, and the
// title and frameless hints.
TEST(WindowFrame, AsksForExactlyTheBorderAndButtonsDeclared)
{
    const struct
    {
        const char* name;
        WindowFrame frame;
        Qt::WindowType type;
        Qt::WindowFlags buttons;
        bool title;
        bool frameless;
    } cases[] = {
        {"fixed dialog", WindowFrame::fixedDialog(), Qt::Dialog,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, true, false},
        {"fixed without control box",
         WindowFrame::fixedWithoutControlBox(),
         Qt::Dialog,
         {},
         true,
         false},
        {"fixed without title bar",
         WindowFrame::fixedWithoutTitleBar(),
         Qt::Dialog,
         {},
         false,
         false},
        {"sizable without minimize box", WindowFrame::sizable(false, true), Qt::Dialog,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint, true,
         false},
        {"sizable with every box", WindowFrame::sizable(true, true), Qt::Dialog, Buttons, true,
         false},
        {"borderless", WindowFrame::borderless(), Qt::Dialog, {}, false, true},
        {"in the taskbar",
         [] {
             // A fixed dialog with inTaskbar set: the expected type changes from Qt::Dialog to
             // Qt::Window while the buttons stay the same.
             WindowFrame frame = WindowFrame::fixedDialog();
             frame.inTaskbar = true;
             return frame;
         }(),
         Qt::Window, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Qt::WindowFlags flags = windowFlagsFor(c.frame);
        // The type mask isolates the window-type bits from the hint bits.
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
        // Without it Qt would add buttons of its own choosing.
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_EQ(flags & Buttons, c.buttons);
        EXPECT_EQ(bool(flags & Qt::WindowTitleHint), c.title);
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), c.frameless);

        // Qt keeps the flags as asked once they are on a window.
        WindowBase window;
        // Puts the flags on a real window to check they survive unchanged.
        window.setWindowFlags(flags);
        EXPECT_EQ(window.windowFlags() & Buttons, c.buttons);
    }
}

TEST(WindowFrame, AWindowWithoutMinimizeBoxComesBackWhenMinimized)
{
    // Without a minimize box the minimized state is undone after settle, so isMinimized ends equal
    // to minimizeBox: false without the box, true with it.
    for (const bool minimizeBox : {false, true}) {
        SCOPED_TRACE(minimizeBox ? "with a minimize box" : "without");
        QWidget window;
        applyWindowFrame(window, WindowFrame::sizable(minimizeBox, true));
        window.show();
        window.setWindowState(Qt::WindowMinimized);
        settle();
        EXPECT_EQ(window.isMinimized(), minimizeBox);
    }
    // A frame changed to one with the box lets the window stay minimized.
    QWidget window;
    // Applying a frame without the box and then one with it must leave the later frame in force.
    applyWindowFrame(window, WindowFrame::fixedDialog());
    applyWindowFrame(window, WindowFrame::sizable(true, true));
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    settle();
    EXPECT_TRUE(window.isMinimized());
}

// A 40 by 30 grab: without a title bar, both corner pixels take the palette's Shadow colour, and
// the centre never does.
TEST(WindowFrame, AWindowWithABorderButNoTitleBarDrawsItsOwnBorder)
{
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "with a title bar" : "without");
        FramedWindow window;
        WindowFrame frame = WindowFrame::fixedWithoutTitleBar();
        // Only the titleBar field changes, so any difference in the corner pixels comes from that
        // field alone.
        frame.titleBar = titleBar;
        window.setFrame(frame);
        window.resize(40, 30);
        const QImage picture = window.grab().toImage();
        const QRgb shadow = window.palette().color(QPalette::Shadow).rgb();
        EXPECT_EQ(picture.pixel(0, 0) == shadow, !titleBar);
        EXPECT_EQ(picture.pixel(39, 29) == shadow, !titleBar);
        EXPECT_NE(picture.pixel(20, 15), shadow);
    }
}

// A close-box press runs closeBox once. With its own meaning the window ends Accepted without an
// exit; otherwise exit runs once and the result is Rejected.
TEST(WindowFrame, TheCloseBoxRunsTheWindowsExitUnlessTheWindowGivesItAMeaningOfItsOwn)
{
    for (const bool ownMeaning : {false, true}) {
        SCOPED_TRACE(ownMeaning ? "own meaning" : "exit logic");
        ClosingWindow window;
        window.closeBoxOfItsOwn = ownMeaning;
        window.ensureLoaded();
        window.show();
        settle();
        // Imitates a click on the close box, unlike the close() call further down.
        test::pressCloseBox(window);
        settle();
        EXPECT_EQ(window.closeBoxes, 1);
        EXPECT_EQ(window.exits, ownMeaning ? 0 : 1);
        // Either path hides the window.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), ownMeaning ? QDialog::Accepted : QDialog::Rejected);
    }
    // The program's own close() is no close box: it takes the window's Exit logic.
    ClosingWindow window;
    window.closeBoxOfItsOwn = true;
    window.ensureLoaded();
    window.show();
    window.close();
    // close() bypasses closeBox even though closeBoxOfItsOwn is set.
    EXPECT_EQ(window.closeBoxes, 0);
    EXPECT_EQ(window.exits, 1);
}

} // namespace tavlino::platform
