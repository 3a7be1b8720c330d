/*
 * Tests the print options dialog frmPrint by driving its radio buttons and OK/Cancel buttons the
 * way a user would. Each case of the first test loads a fresh window through load, checks the
 * defaults, runs one action and checks that the window unloaded and which part and text it
 * returned. A part of -1 means nothing was chosen, and the text choice is only checked when a part
 * was chosen. The second test sets the app-state language flags before loading and checks the
 * captions and the right-to-left layout.
 */
#include "core/app_state.h"
#include "media/frm_print.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <gtest/gtest.h>

namespace tavlino {

namespace {

// gtest builds a new fixture for each test, so the program and dialog support objects are made
// before each test body and destroyed after it.
class PrintOptions : public ::testing::Test
{
protected:
    test::FreshProgram program;
    test::ScriptedDialogs dialogs;
};

void load(frmPrint& window, bool anyTextSelected)
{
    // The flag is set before ensureLoaded so that loading sees it; the selection option optSel[1]
    // is enabled only when it is true, as the test checks.
    window.bAnyTextSelected = anyTextSelected;
    window.ensureLoaded();
    window.raiseActivation();
}

} // namespace

TEST_F(PrintOptions, OffersBothAndTheFullTeshuvaAndReturnsWhatWasChosen)
{
    // part and text are the expected iPartToPrint and iTextToPrint. As the cases show, they follow
    // the index of the checked optMode and optSel button: pressing OK at once keeps the default
    // mode 2 and selection 0.
    const struct
    {
        const char* name;
        bool anyTextSelected;
        std::function<void(frmPrint&)> act;
        int16_t part;
        int16_t text;
    } cases[] = {
        {"OK at once", false, [](frmPrint& w) { w.cmdOk->click(); }, 2, 0},
        {"text only, selection", true,
         [](frmPrint& w) {
             w.optMode[0]->click();
             w.optSel[1]->click();
             w.cmdOk->click();
         },
         0, 1},
        {"related concepts", true,
         [](frmPrint& w) {
             // Choosing mode 1 hides Frame1 and going back to mode 2 shows it again, so the
             // frame's visibility follows the mode while the window stays open.
             w.optMode[1]->click();
             EXPECT_TRUE(w.Frame1->isHidden());
             w.optMode[2]->click();
             EXPECT_FALSE(w.Frame1->isHidden());
             w.optMode[1]->click();
             w.cmdOk->click();
         },
         1, 0},
        {"double click on an option", false,
         [](frmPrint& w) {
             // No OK click here: a double click on optMode[0] alone closes the window with part 0,
             // which acts as choose-and-confirm.
             const QPointF at(5, 5);
             QMouseEvent click(QEvent::MouseButtonDblClick, at, w.optMode[0]->mapToGlobal(at),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w.optMode[0], &click);
         },
         0, 0},
        {"Cancel", true,
         [](frmPrint& w) {
             w.optMode[0]->click();
             w.cmdCancel->click();
         },
         -1, 0},
        {"closed", true,
         [](frmPrint& w) {
             w.optMode[0]->click();
             // reject closes the window the way the title bar's close does, and like Cancel it
             // leaves iPartToPrint at -1 even though a mode was clicked.
             w.reject();
         },
         -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmPrint window;
        load(window, c.anyTextSelected);
        // Before any action the window reports no choice, whatever the selection flag.
        EXPECT_EQ(window.iPartToPrint, -1);
        EXPECT_TRUE(window.optMode[2]->isChecked());
        EXPECT_TRUE(window.optSel[0]->isChecked());
        EXPECT_EQ(window.optSel[1]->isEnabled(), c.anyTextSelected);
        c.act(window);
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(window.iPartToPrint, c.part);
        // When nothing was chosen, iTextToPrint carries no meaning, so it is not compared.
        if (c.part >= 0) {
            EXPECT_EQ(window.iTextToPrint, c.text);
        }
    }
}

TEST_F(PrintOptions, SpeaksTheInterfaceLanguage)
{
    // Hebrew display alone keeps the English texts and the left-to-right layout; only
    // HebrewInterface switches both, as the second and third cases show.
    const struct
    {
        bool hebrewDisplay;
        bool hebrewInterface;
        QString title;
        QString both;
        QString ok;
    } cases[] = {
        {false, false, QStringLiteral("Print"), QStringLiteral("&Both"), QStringLiteral("Print")},
        {true, false, QStringLiteral("Print"), QStringLiteral("&Both"), QStringLiteral("Print")},
        {true, true, QStringLiteral("הדפסה"), QStringLiteral("שניהם"), QStringLiteral("הדפס")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        appState().HebrewDisplay = c.hebrewDisplay;
        appState().HebrewInterface = c.hebrewInterface;
        frmPrint window;
        load(window, true);
        EXPECT_EQ(window.windowTitle(), c.title);
        EXPECT_EQ(window.optMode[2]->text(), c.both);
        EXPECT_EQ(window.cmdOk->text(), c.ok);
        // The window itself and these three children must all follow the interface direction, and
        // none may keep left-to-right when the interface is Hebrew.
        for (QWidget* w :
             {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.Label1),
              static_cast<QWidget*>(window.Frame1), static_cast<QWidget*>(window.optSel[1])})
            EXPECT_EQ(w->layoutDirection() == Qt::RightToLeft, c.hebrewInterface);
        // No button is clicked in this test, so the window is unloaded explicitly before the next
        // case builds a new one.
        window.unload();
    }
}

} // namespace tavlino
