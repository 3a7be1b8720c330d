/*
 * Maps the program's message-style numbers onto QMessageBox and runs the program's dialogs. From a
 * style come a list of buttons paired with answers and an icon. configureMessageBox builds the box
 * from these, sets its direction, gives a right-to-left box Hebrew button texts, and moves a
 * message too tall for the screen into a scroll area. answerOf then maps the standard button that
 * closed the box back to an Answer. The Hebrew translator is loaded once and shared with the print
 * dialog through qtHebrewTranslation.
 */
#include "platform/dialogs/qt_dialogs.h"

#include "platform/dialogs/frm_my_msg_box.h"
#include "platform/display/visual_text.h"
#include "platform/windows/window_frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace tavlino::platform {

namespace {

// Pairs a Qt standard button with the answer it reports. A list's order is also the order that a
// style's default index counts in.
struct ButtonAnswer
{
    QMessageBox::StandardButton button;
    Answer answer;
};

// The buttons of each style's low three bits, in the order the old platform shows them.
QList<ButtonAnswer> buttonAnswersOf(MessageStyle style)
{
    // Any button bits not matched below, OK alone among them, give a single OK button.
    switch (buttonsOf(style)) {
    case MessageStyle::OkCancel:
        return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case MessageStyle::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort},
                {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    case MessageStyle::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes},
                {QMessageBox::No, Answer::No},
                {QMessageBox::Cancel, Answer::Cancel}};
    case MessageStyle::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case MessageStyle::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    default:
        return {{QMessageBox::Ok, Answer::Ok}};
    }
}

QMessageBox::Icon boxIconOf(MessageStyle style)
{
    // Exclamation becomes Qt's Warning icon. Icon bits not matched below give no icon.
    switch (iconOf(style)) {
    case MessageStyle::Critical:
        return QMessageBox::Critical;
    case MessageStyle::Question:
        return QMessageBox::Question;
    case MessageStyle::Exclamation:
        return QMessageBox::Warning;
    case MessageStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of a right-to-left box speak Hebrew, as the platform's own buttons do on a Hebrew
// desktop; Qt's Hebrew translation of its button texts is loaded once, for these boxes only.
const QTranslator* hebrewButtonTexts()
{
    // This function-local static is loaded on the first call and kept for the life of the program.
    // A failed load leaves it null, and callers then keep Qt's English texts.
    static const std::unique_ptr<QTranslator> translator = [] {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(QStringLiteral("qtbase_he"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            t.reset();
        return t;
    }();
    return translator.get();
}

void translateButtons(QMessageBox& box)
{
    const QTranslator* hebrew = hebrewButtonTexts();
    if (!hebrew)
        return;
    for (QAbstractButton* button : box.buttons()) {
        // Qt keeps its standard button texts under the QPlatformTheme context, so looking up a
        // button's current text there gives the Hebrew one. A text with no entry comes back empty
        // and the button keeps its text.
        const QString translated
            = hebrew->translate("QPlatformTheme", button->text().toUtf8().constData());
        if (!translated.isEmpty())
            button->setText(translated);
    }
}

int defaultIndex(MessageStyle style, qsizetype buttonCount)
{
    const int index = defaultButtonIndexOf(style);
    // A default index beyond the list falls back to the first button. For example, index 2 for
    // YesNo's two buttons gives 0, which is Yes.
    return index < buttonCount ? index : 0;
}

} // namespace

const QTranslator* qtHebrewTranslation()
{
    return hebrewButtonTexts();
}

Answer defaultAnswer(MessageStyle style)
{
    const QList<ButtonAnswer> buttons = buttonAnswersOf(style);
    // The same choice configureMessageBox makes for the box's default button. For example,
    // YesNoCancel with default index 1 gives No.
    return buttons[defaultIndex(style, buttons.size())].answer;
}

QRect availableScreenArea(const QWidget* widget)
{
    const QScreen* screen
        = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // Without any screen, as when no GUI application exists, a fixed 800 by 600 area stands in.
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QScrollArea* scrollingLabel(QLabel* label, QWidget* parent, int width, int height)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(label->objectName() + QStringLiteral("_scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Because the widget is resizable and the horizontal bar is off, the label takes the
    // viewport's width and wraps, so only vertical scrolling remains.
    area->setWidgetResizable(true);
    area->setWidget(label);
    area->setFixedSize(width, height);
    // Both backgrounds are left unfilled so the dialog's own background shows behind the text.
    area->viewport()->setAutoFillBackground(false);
    label->setAutoFillBackground(false);
    label->setWordWrap(true);
    return area;
}

QString paintedMessageText(const QString& text, bool visualOrder)
{
    // toPaintedText also turns each line break into "\n".
    if (visualOrder)
        return toPaintedText(text);
    QString normalized = text;
    // CR LF is replaced first so that it becomes one break, and lone CRs after that. For example,
    // "a\r\nb\rc" becomes "a\nb\nc".
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    return normalized;
}

namespace {

void keepWithinScreen(QMessageBox& box)
{
    // The label and the grid are found by Qt's internal object name and layout type. When either
    // is missing, the box keeps the layout Qt gives it.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const QRect screen = availableScreenArea(box.parentWidget());
    // The widths QMessageBox itself allows its text; the rest of the screen's height is for the
    // title bar, the margins and the buttons.
    const int width = std::max(200, std::min(screen.width() - 480, 1000) - 120);
    // A screen 1080 pixels high leaves 860 pixels for the text.
    const int height = std::max(100, screen.height() - 220);
    label->setWordWrap(true);
    // A text that fits at this width is left to QMessageBox unchanged.
    if (label->heightForWidth(width) <= height)
        return;
    const int index = grid->indexOf(label);
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // The scroll area goes into the label's exact cell and spans, so the icon and buttons keep
    // their places.
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    // The label moves into the area, which now owns it.
    QScrollArea* area = scrollingLabel(label, &box, width, height);
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

} // namespace

void configureMessageBox(QMessageBox& box, const MessageBoxRequest& request)
{
    applyWindowFrame(box, WindowFrame::fixedDialog());
    box.setWindowTitle(request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(paintedMessageText(request.text, request.visualOrder));
    box.setIcon(boxIconOf(request.style));

    const QList<ButtonAnswer> buttons = buttonAnswersOf(request.style);
    QMessageBox::StandardButtons all;
    for (const ButtonAnswer& b : buttons)
        all |= b.button;
    box.setStandardButtons(all);
    // The default comes from the style, falling back to the first button when the style's index is
    // out of range.
    box.setDefaultButton(buttons[defaultIndex(request.style, buttons.size())].button);
    // As the old box: OK alone and Cancel close on Escape; Yes/No closes on Escape as No.
    if (buttons.size() == 1)
        box.setEscapeButton(buttons[0].button);

    const bool rightToLeft = hasFlags(request.style, MessageStyle::RightToLeftReading);
    box.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Translation runs after setStandardButtons, because it rewrites the texts of the buttons
    // already present.
    if (rightToLeft)
        translateButtons(box);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const Qt::Alignment horizontal
            = hasFlags(request.style, MessageStyle::RightAligned) ? Qt::AlignRight : Qt::AlignLeft;
        // AlignAbsolute makes left and right mean the screen's sides, so the right-to-left
        // direction does not flip the chosen alignment.
        label->setAlignment(horizontal | Qt::AlignVCenter | Qt::AlignAbsolute);
        label->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // Runs last, so the label is measured with its final text and font.
    keepWithinScreen(box);
}

Answer answerOf(const QMessageBox& box)
{
    QAbstractButton* clicked = box.clickedButton();
    // Escape or the close box leaves no clicked button, and the escape button then decides the
    // answer.
    if (!clicked)
        clicked = box.escapeButton();
    const QMessageBox::StandardButton which = box.standardButton(clicked);
    // Together these three lists hold every standard button buttonAnswersOf produces. Where a
    // button appears twice, as Cancel does, both entries give the same answer, so the first match
    // is enough.
    for (const ButtonAnswer& b : buttonAnswersOf(MessageStyle::YesNoCancel)
             + buttonAnswersOf(MessageStyle::AbortRetryIgnore)
             + buttonAnswersOf(MessageStyle::OkCancel)) {
        if (b.button == which)
            return b.answer;
    }
    // Reached for NoButton, when nothing was clicked and no escape button is set.
    return Answer::Cancel;
}

Answer QtDialogs::messageBox(const MessageBoxRequest& request)
{
    // Parented to the active window so it is modal over that window. With no active window, the
    // box is a top-level window.
    QMessageBox box(QApplication::activeWindow());
    configureMessageBox(box, request);
    box.exec();
    return answerOf(box);
}

Answer QtDialogs::yesNoWindow(const YesNoWindowRequest& request)
{
    frmMyMsgBox window(request, QApplication::activeWindow());
    window.exec();
    // Closing the window without pressing a button leaves None.
    return window.ReturnValue;
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText)
{
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                         QLineEdit::Normal, defaultText, &ok);
    // ok is false only when the dialog is cancelled. An accepted empty text is still returned as a
    // value, so empty input is told apart from cancelling.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace tavlino::platform
