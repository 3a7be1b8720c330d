/*
 * Tests how configureMessageBox builds a QMessageBox from a request's style number: buttons, icon,
 * default button, layout direction, button texts and text. After exec, answerOf reads back the
 * answer number. A timer queued with singleShot(0) acts on a box only once exec's event loop runs,
 * which lets these tests click or close a modal box. frmMyMsgBox is checked for its twips layout,
 * its ReturnValue, and how it grows or scrolls for long text. The last test swaps the global
 * Dialogs with setDialogs and checks that the pointer is normal whenever a dialog is shown.
 */
#include "platform/dialogs/frm_my_msg_box.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/display/twips.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavlino::platform {

namespace {

QLabel* textLabel(QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

} // namespace

TEST(QtDialogs, StyleNumbersGiveButtonsIconAndDefaultButton)
{
    using SB = QMessageBox::StandardButton;
    // The rows show how style numbers add up: 36 defaults to Yes, 36 + 256 = 292 moves the default
    // to No (answer 7), 35 + 512 moves it to Cancel, and adding 1572864 to 64 changes nothing
    // checked here.
    const struct
    {
        int style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        SB defaultButton;
        int defaultAnswer;
    } cases[] = {
        {64, SB::Ok, QMessageBox::Information, SB::Ok, 1},
        {48, SB::Ok, QMessageBox::Warning, SB::Ok, 1},
        {16, SB::Ok, QMessageBox::Critical, SB::Ok, 1},
        {36, SB::Yes | SB::No, QMessageBox::Question, SB::Yes, 6},
        {292, SB::Yes | SB::No, QMessageBox::Question, SB::No, 7},
        {324, SB::Yes | SB::No, QMessageBox::Information, SB::No, 7},
        {49, SB::Ok | SB::Cancel, QMessageBox::Warning, SB::Ok, 1},
        {35, SB::Yes | SB::No | SB::Cancel, QMessageBox::Question, SB::Yes, 6},
        {35 + 512, SB::Yes | SB::No | SB::Cancel, QMessageBox::Question, SB::Cancel, 2},
        {2, SB::Abort | SB::Retry | SB::Ignore, QMessageBox::NoIcon, SB::Abort, 3},
        {5 + 256, SB::Retry | SB::Cancel, QMessageBox::NoIcon, SB::Cancel, 2},
        {64 + 1572864, SB::Ok, QMessageBox::Information, SB::Ok, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QMessageBox box;
        configureMessageBox(
            box, {QStringLiteral("text"), MessageStyle(c.style), QStringLiteral("title")});
        EXPECT_EQ(box.standardButtons(), c.buttons);
        EXPECT_EQ(box.icon(), c.icon);
        ASSERT_NE(box.defaultButton(), nullptr);
        EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton);
        // defaultAnswer gives the default answer without showing the box: Ok 1, Cancel 2, Abort 3,
        // Retry 4, Ignore 5, Yes 6, No 7.
        EXPECT_EQ(int(defaultAnswer(MessageStyle(c.style))), c.defaultAnswer);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("title"));
    }
}

TEST(QtDialogs, EveryButtonAnswersItsNumber)
{
    const struct
    {
        int style;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {0, QMessageBox::Ok, 1},    {1, QMessageBox::Cancel, 2}, {3, QMessageBox::Yes, 6},
        {3, QMessageBox::No, 7},    {3, QMessageBox::Cancel, 2}, {2, QMessageBox::Abort, 3},
        {2, QMessageBox::Retry, 4}, {2, QMessageBox::Ignore, 5}, {4, QMessageBox::No, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        QMessageBox box;
        configureMessageBox(box, {QStringLiteral("text"), MessageStyle(c.style), QString()});
        // The click runs inside exec's event loop and ends exec, so answerOf then sees the pressed
        // button.
        QTimer::singleShot(0, &box, [&box, &c] { box.button(c.press)->click(); });
        box.exec();
        EXPECT_EQ(int(answerOf(box)), c.answer);
    }
}

TEST(QtDialogs, ClosingAYesNoBoxAnswersNoAndAnOkBoxAnswersOk)
{
    // Closing a Yes/No box (36) answers No (7), an Ok box (0) answers Ok (1), and a Yes/No/Cancel
    // box (35) answers Cancel (2).
    for (auto [style, answer] : {std::pair {36, 7}, std::pair {0, 1}, std::pair {35, 2}}) {
        QMessageBox box;
        configureMessageBox(box, {QStringLiteral("text"), MessageStyle(style), QString()});
        QTimer::singleShot(0, &box, [&box] { box.close(); });
        box.exec();
        EXPECT_EQ(int(answerOf(box)), answer) << style;
    }
}

TEST(QtDialogs, HebrewStyleReadsRightToLeftAndAlignsRight)
{
    QMessageBox hebrew;
    configureMessageBox(hebrew,
                        {QStringLiteral("שלום"), MessageStyle::Exclamation | MessageStyle::Hebrew,
                         QStringLiteral("שגיאה")});
    EXPECT_EQ(hebrew.layoutDirection(), Qt::RightToLeft);
    ASSERT_NE(textLabel(hebrew), nullptr);
    // AlignAbsolute keeps the text on the right even though the right-to-left layout would
    // otherwise mirror the alignment.
    EXPECT_EQ(textLabel(hebrew)->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(textLabel(hebrew)->text(), QStringLiteral("שלום"));

    QMessageBox english;
    configureMessageBox(
        english, {QStringLiteral("a\r\nb"), MessageStyle::Exclamation, QStringLiteral("Error")});
    EXPECT_EQ(english.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(textLabel(english)->alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft | Qt::AlignAbsolute);
    // \r\n line breaks are stored as \n.
    EXPECT_EQ(english.text(), QStringLiteral("a\nb"));
}

TEST(QtDialogs, HebrewBoxesHaveHebrewButtonsAndEnglishOnesEnglish)
{
    QMessageBox hebrew;
    configureMessageBox(hebrew,
                        {QStringLiteral("שלום"),
                         MessageStyle::YesNo | MessageStyle::Question | MessageStyle::Hebrew,
                         QStringLiteral("?")});
    EXPECT_EQ(hebrew.button(QMessageBox::Yes)->text(), QStringLiteral("&כן"));
    EXPECT_EQ(hebrew.button(QMessageBox::No)->text(), QStringLiteral("&לא"));

    QMessageBox english;
    configureMessageBox(english,
                        {QStringLiteral("Hello"), MessageStyle::OkCancel, QStringLiteral("?")});
    EXPECT_EQ(english.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(english.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

TEST(QtDialogs, VisualOrderTextIsPaintedInStoredOrderLineByLine)
{
    // A left-to-right mark followed by a left-to-right override, which makes text already in
    // visual order be painted exactly as stored.
    const QString prefix = QStringLiteral("\u200E\u202D");
    MessageBoxRequest request {QStringLiteral("םולש\r\n\r\nabc"),
                               MessageStyle::Question | MessageStyle::YesNo, QStringLiteral("t")};
    request.visualOrder = true;
    QMessageBox box;
    configureMessageBox(box, request);
    // The text splits into three lines, the middle one empty, and each gets the prefix: "םולש", ""
    // and "abc".
    EXPECT_EQ(box.text(),
              prefix + QStringLiteral("םולש\n") + prefix + u'\n' + prefix + QStringLiteral("abc"));
}

TEST(FrmMyMsgBox, ButtonsSetReturnValueAndTheCloseBoxLeavesZero)
{
    YesNoWindowRequest request {QStringLiteral("Similar Concept"), QStringLiteral("םולש"),
                                QStringLiteral("Miryam"), 10, true};
    const struct
    {
        const char* action;
        int returnValue;
    } cases[] = {{"yes", 6}, {"no", 7}, {"close", 0}, {"escape", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        frmMyMsgBox window(request);
        const std::string action = c.action;
        QTimer::singleShot(0, &window, [&window, action] {
            if (action == "yes")
                window.cmdYes->click();
            else if (action == "no")
                window.cmdNo->click();
            else if (action == "close")
                window.close();
            else
                window.reject();
        });
        window.exec();
        EXPECT_EQ(int(window.ReturnValue), c.returnValue);
    }
}

TEST(FrmMyMsgBox, LaysOutTheDesignInTwipsWithEnglishButtons)
{
    frmMyMsgBox window(YesNoWindowRequest {QStringLiteral("Title"), QStringLiteral("םולש"),
                                           QStringLiteral("Miryam"), 10, true});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Title"));
    // The window size and each widget's place are the design's twips converted to pixels.
    EXPECT_EQ(window.size(), QSize(twipsToPixelsX(6405), twipsToPixelsY(2085)));
    EXPECT_EQ(window.cmdYes->geometry(), twipsRect(1849, 1620, 1275, 315));
    EXPECT_EQ(window.cmdNo->geometry(), twipsRect(3281, 1620, 1275, 315));
    EXPECT_EQ(window.lblMsg->geometry(), twipsRect(120, 120, 6195, 1395));
    EXPECT_EQ(window.cmdYes->text(), QStringLiteral("&Yes"));
    EXPECT_TRUE(window.cmdYes->isDefault());
    EXPECT_EQ(window.lblMsg->font().family(), QStringLiteral("Miryam"));
    EXPECT_EQ(window.lblMsg->font().pointSize(), 10);
    // The label text also gets the left-to-right prefix.
    EXPECT_EQ(window.lblMsg->text(), QStringLiteral("\u200E\u202Dםולש"));
}

TEST(FrmMyMsgBox, GrowsDownwardsSoThatALongMessageIsNotCutOff)
{
    QString text = QStringLiteral("No references exist for the selected concept.\r\n\r\n");
    for (int i = 0; i < 6; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    frmMyMsgBox window(
        YesNoWindowRequest {QStringLiteral("Title"), text, QStringLiteral("Miryam"), 10, false});
    const QLabel* label = window.lblMsg;
    // The label is at least as tall as its wrapped text needs, so no line is cut off.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_GT(window.height(), twipsToPixelsY(2085));
    EXPECT_GE(window.cmdYes->y(), label->geometry().bottom());
    EXPECT_EQ(window.cmdNo->y(), window.cmdYes->y());
    EXPECT_LE(window.cmdYes->geometry().bottom(), window.height());
    // Growth only moves the buttons down; their x position stays the design's.
    EXPECT_EQ(window.cmdYes->x(), twipsToPixelsX(1849));
}

// The "Unrecognized Words" question of a question with hundreds of unknown words.
QString hundredsOfWords()
{
    QString text = QStringLiteral("The following words are not Tavlino keywords:\r\n");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    return text + QStringLiteral("\r\nDo you want to continue?");
}

TEST(QtDialogs, ALongMessageScrollsInsideABoxThatFitsTheScreen)
{
    for (bool visualOrder : {false, true}) {
        SCOPED_TRACE(visualOrder);
        QMessageBox box;
        configureMessageBox(
            box, {hundredsOfWords(), MessageStyle::YesNo, QStringLiteral("Title"), visualOrder});
        // Shown so that layout is done and the box's size and place are final before they are
        // measured.
        box.show();
        const QRect screen = availableScreenArea(&box);
        EXPECT_LE(box.height(), screen.height());
        EXPECT_LE(box.width(), screen.width());
        // Each button lies entirely inside the box, so none is pushed off by the long text.
        for (QAbstractButton* button : box.buttons()) {
            EXPECT_TRUE(box.rect().contains(QRect(button->mapTo(&box, QPoint()), button->size())))
                << button->text().toStdString();
        }
        // The label still ends with the closing question, so the text is scrolled rather than
        // truncated.
        EXPECT_TRUE(textLabel(box)->text().endsWith(QStringLiteral("continue?")));
        box.hide();
    }
}

TEST(FrmMyMsgBox, ALongMessageScrollsInsideAWindowThatFitsTheScreen)
{
    frmMyMsgBox window(YesNoWindowRequest {QStringLiteral("Title"), hundredsOfWords(),
                                           QStringLiteral("Miryam"), 10, true});
    const QRect screen = availableScreenArea(&window);
    EXPECT_LE(window.height(), screen.height());
    EXPECT_GE(window.y(), screen.top());
    EXPECT_LE(window.cmdYes->geometry().bottom(), window.height());
    EXPECT_LE(window.cmdNo->geometry().bottom(), window.height());
    // Walks up from the label to the window's direct child that holds it, which must end above the
    // buttons.
    const QWidget* shown = window.lblMsg->parentWidget();
    while (shown->parentWidget() != &window)
        shown = shown->parentWidget();
    EXPECT_LE(shown->geometry().bottom(), window.cmdYes->y());
}

// Records the pointer each box was shown under.
struct PointerWitness : Dialogs
{
    // One entry per call, true if an override cursor was active when that dialog was reached.
    QList<bool> busy;
    bool busyNow() const { return QGuiApplication::overrideCursor() != nullptr; }
    Answer messageBox(const MessageBoxRequest&) override
    {
        busy << busyNow();
        return Answer::Ok;
    }
    Answer yesNoWindow(const YesNoWindowRequest&) override
    {
        busy << busyNow();
        return Answer::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        busy << busyNow();
        return QString();
    }
    bool print(const PrintRequest&) override
    {
        busy << busyNow();
        return false;
    }
};

TEST(Dialogs, EveryBoxShowsTheNormalPointerHoweverOftenTheBusyOneWasSet)
{
    PointerWitness witness;
    Dialogs* previous = setDialogs(&witness);
    // Pushes the wait cursor twice, so one restore alone would leave it busy; each call must still
    // reach the witness with no override cursor.
    const auto busy = [] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    };
    busy();
    dialogs().messageBox(
        {QStringLiteral("Cannot load custom font."), MessageStyle::Critical, {}, false});
    busy();
    dialogs().yesNoWindow({});
    busy();
    dialogs().inputBox({}, {}, {});
    busy();
    dialogs().print({});
    // Puts the previous Dialogs back so later tests do not reach the witness.
    setDialogs(previous);
    EXPECT_EQ(witness.busy, (QList<bool> {false, false, false, false}));
}

} // namespace tavlino::platform
