/*
 * Builds the help window and leaves the work to HelpLogic. load sets the captions and directions,
 * lets the logic load, and puts its text into the one text box shown, Hebrew or English. Relate
 * and Copy first hand the box's current text to the logic, call it, and redraw through showState.
 * showState shows the editing controls only while the logic is editing and lists its point codes.
 * Exit closes only when the logic agrees, and resizing keeps the text box filling the window below
 * the buttons.
 */
#include "media/frm_help.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/windows/modal_runner.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextOption>

namespace tavlino {

using namespace Qt::StringLiterals;

namespace {

// The captions carry & access keys; load passes the window through StripAccessKeys.
const TextPair Caption {u"Help"_s, u"עזרה"_s};
const TextPair ExitCaption {u"E&xit"_s, u"י&ציאה"_s};
const TextPair RelateCaption {u"&Relate..."_s, u"&קישור..."_s};
const TextPair CopyCaption {u"&Copy..."_s, u"ה&עתק..."_s};

// The inner size that holds the designed controls with a margin of 60 around the text box,
// which keeps that margin on every side as the window is sized.
constexpr int kInnerWidth = 8835;
constexpr int kInnerHeight = 3135;
// The text box's margin is 60 twips on its left, right and bottom sides.
constexpr int kTextLeft = 60;
// The text box's top edge lies just below the row of buttons, which ends at 60 + 435 = 495 twips.
constexpr int kTextTop = 540;
// The smallest size the window can take, 600 twips each way.
constexpr int kMinimum = 600;

// Besides mirroring the widget, the document's default text option is set too: the text's
// direction and alignment come from the document. AlignAbsolute keeps "right" meaning the right
// edge whatever the direction.
void setTextDirection(QPlainTextEdit* box, bool rightToLeft)
{
    platform::setRightToLeft(box, rightToLeft);
    QTextOption option = box->document()->defaultTextOption();
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    box->document()->setDefaultTextOption(option);
}

} // namespace

frmHelp::frmHelp(QWidget* parent)
    : WindowBase(parent)
    , cmdExit(new QPushButton(this))
    , cmdRelate(new QPushButton(this))
    , cmdCopy(new QPushButton(this))
    , lblPoints(new QLabel(this))
    , lstPoints(new QListWidget(this))
    , txtHelpH(new QPlainTextEdit(this))
    , txtHelpE(new QPlainTextEdit(this))
{
    using platform::setGeometryTwips;
    setObjectName(u"frmHelp"_s);
    setFrame(platform::WindowFrame::sizable(false, true));
    setMinimumSize(platform::twipsToPixelsX(kMinimum), platform::twipsToPixelsY(kMinimum));
    // The opening size is the designed inner size.
    resize(platform::twipsToPixelsX(kInnerWidth), platform::twipsToPixelsY(kInnerHeight));

    cmdExit->setObjectName(u"cmdExit"_s);
    cmdRelate->setObjectName(u"cmdRelate"_s);
    cmdCopy->setObjectName(u"cmdCopy"_s);
    lblPoints->setObjectName(u"lblPoints"_s);
    lstPoints->setObjectName(u"lstPoints"_s);
    txtHelpH->setObjectName(u"txtHelpH"_s);
    txtHelpE->setObjectName(u"txtHelpE"_s);
    setGeometryTwips(cmdExit, 60, 60, 1335, 435);
    setGeometryTwips(cmdRelate, 1500, 60, 1335, 435);
    setGeometryTwips(cmdCopy, 2940, 60, 1335, 435);
    setGeometryTwips(lblPoints, 4380, 60, 1635, 435);
    setGeometryTwips(lstPoints, 6060, 60, 2715, 450);
    setGeometryTwips(txtHelpH, 60, 540, 8715, 2535);
    setGeometryTwips(txtHelpE, 60, 540, 8715, 2535);
    // Only Exit is shown at first; load shows one text box, and showState shows the editing
    // controls.
    for (QWidget* hidden : {static_cast<QWidget*>(cmdRelate), static_cast<QWidget*>(cmdCopy),
                            static_cast<QWidget*>(lblPoints), static_cast<QWidget*>(lstPoints),
                            static_cast<QWidget*>(txtHelpH), static_cast<QWidget*>(txtHelpE)})
        hidden->hide();

    lblPoints->setWordWrap(true);
    // Five columns of point codes, filled top to bottom and then across.
    lstPoints->setFlow(QListView::TopToBottom);
    lstPoints->setWrapping(true);
    lstPoints->setUniformItemSizes(true);
    // Each cell is a fifth of the list's width less 60 twips; at 96 dpi, 2655 twips is 177 pixels,
    // so each cell is 35 pixels wide. Each row is the font's height plus 2 pixels.
    lstPoints->setGridSize(
        QSize(platform::twipsToPixelsX(2715 - 60) / 5, lstPoints->fontMetrics().height() + 2));
    lstPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both boxes start read-only; showState makes the shown one writable while the logic is
    // editing. Tab moves the focus rather than typing a tab.
    for (QPlainTextEdit* box : {txtHelpH, txtHelpE}) {
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->setTabChangesFocus(true);
    }
    // The Hebrew box is always right-to-left and the English box left-to-right, whatever the
    // interface language.
    setTextDirection(txtHelpH, true);
    setTextDirection(txtHelpE, false);

    // Outside editing, Enter closes the window.
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, &frmHelp::cmdExit_Click);
    connect(cmdRelate, &QPushButton::clicked, this, &frmHelp::cmdRelate_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmHelp::cmdCopy_Click);
}

void frmHelp::load()
{
    const AppState& s = appState();
    setWindowTitle(PickByLanguage(Caption));
    cmdExit->setText(PickByLanguage(ExitCaption));
    cmdRelate->setText(PickByLanguage(RelateCaption));
    cmdCopy->setText(PickByLanguage(CopyCaption));
    // The window is mirrored only when Hebrew is displayed, while the buttons and the label follow
    // the language of the help text.
    if (s.HebrewDisplay)
        platform::setRightToLeft(this, s.HebrewInterface);
    for (QWidget* button : {static_cast<QWidget*>(cmdExit), static_cast<QWidget*>(cmdRelate),
                            static_cast<QWidget*>(cmdCopy)})
        platform::setRightToLeft(button, helpLogic.hebrew);
    platform::setRightToLeft(lblPoints, helpLogic.hebrew);
    platform::setDesignAlignment(lblPoints, helpLogic.hebrew ? 1 : 0);
    // Point codes are numbers, so the list is always left-to-right.
    platform::setRightToLeft(lstPoints, false);
    // HelpTextBox must be set before helpLogic.load, showState and exitWindow use it.
    HelpTextBox = helpLogic.hebrew ? txtHelpH : txtHelpE;
    HelpTextBox->setVisible(true);
    StripAccessKeys(this);
    for (QAbstractButton* button : {cmdExit, cmdRelate, cmdCopy})
        platform::fitCaption(button);

    // The logic loads after the text box is chosen and before its text and state are shown.
    helpLogic.load();
    if (helpLogic.editing) {
        // Enter starts a new line in the text rather than closing the window.
        cmdExit->setDefault(false);
        cmdExit->setAutoDefault(false);
    }
    HelpTextBox->setPlainText(helpLogic.text);
    // showState finds the text just set to be equal, so it does not set it again.
    showState();
    CenterForm(*this);
    HelpTextBox->setFocus();
}

void frmHelp::showState()
{
    const bool editing = helpLogic.editing;
    cmdRelate->setVisible(editing);
    lblPoints->setVisible(editing);
    lstPoints->setVisible(editing);
    cmdCopy->setVisible(editing && helpLogic.copyVisible);
    HelpTextBox->setReadOnly(!editing);
    // The text is set only when it differs, so the cursor and scroll position survive a redraw
    // that did not change it.
    if (HelpTextBox->toPlainText() != helpLogic.text)
        HelpTextBox->setPlainText(helpLogic.text);
    lblPoints->setText(helpLogic.pointsLabel);
    // The list is rebuilt on every call; the entry equal to CurrentPointCode becomes current, and
    // when none matches, no entry does.
    lstPoints->clear();
    for (int16_t point : helpLogic.points) {
        auto* item = new QListWidgetItem(QString::number(point), lstPoints);
        if (point == appState().CurrentPointCode)
            lstPoints->setCurrentItem(item);
    }
}

void frmHelp::cmdCopy_Click()
{
    // The user's edits are handed to the logic before it acts on them.
    helpLogic.text = HelpTextBox->toPlainText();
    helpLogic.copy();
    showState();
}

void frmHelp::cmdRelate_Click()
{
    // The same hand-over as in Copy, so the relation is made with the edited text.
    helpLogic.text = HelpTextBox->toPlainText();
    helpLogic.relate();
    showState();
}

void frmHelp::cmdExit_Click()
{
    exitWindow();
}

void frmHelp::exitWindow()
{
    // The window closes only when the logic accepts the text; before load no box is chosen, and an
    // empty text is passed.
    if (helpLogic.exit(HelpTextBox ? HelpTextBox->toPlainText() : QString()))
        WindowBase::exitWindow();
}

void frmHelp::resizeEvent(QResizeEvent* event)
{
    WindowBase::resizeEvent(event);
    // A minimised window has no usable size to lay the boxes out in.
    if (windowState() & Qt::WindowMinimized)
        return;
    // Both boxes are sized, so the hidden one fits if it is shown later. At 8835x3135 twips the
    // result is 8715x2535, the designed size; any negative size is clamped to 0.
    const int width = std::max(platform::pixelsToTwipsX(event->size().width()) - 2 * kTextLeft, 0);
    const int height
        = std::max(platform::pixelsToTwipsY(event->size().height()) - kTextTop - kTextLeft, 0);
    for (QPlainTextEdit* box : {txtHelpH, txtHelpE})
        platform::setGeometryTwips(box, kTextLeft, kTextTop, width, height);
}

// A new window is built for each call and runs modally until it is closed.
void ShowHelpWindow()
{
    ShowNormal();
    frmHelp window;
    platform::modalRunner().runModal(window);
}

} // namespace tavlino
