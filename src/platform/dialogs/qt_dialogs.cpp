#include "platform/dialogs/qt_dialogs.h"

#include "platform/dialogs/frm_my_msg_box.h"
#include "platform/display/visual_text.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace tavlino::platform {

namespace {

struct ButtonAnswer
{
    QMessageBox::StandardButton button;
    Answer answer;
};

// The buttons of each style's low three bits, in the order the old platform shows them.
QList<ButtonAnswer> buttonAnswersOf(MessageStyle style)
{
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
        const QString translated
            = hebrew->translate("QPlatformTheme", button->text().toUtf8().constData());
        if (!translated.isEmpty())
            button->setText(translated);
    }
}

int defaultIndex(MessageStyle style, qsizetype buttonCount)
{
    const int index = defaultButtonIndexOf(style);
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
    return buttons[defaultIndex(style, buttons.size())].answer;
}

QString paintedMessageText(const QString& text, bool visualOrder)
{
    if (visualOrder)
        return toPaintedText(text);
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    return normalized;
}

void configureMessageBox(QMessageBox& box, const MessageBoxRequest& request)
{
    box.setWindowTitle(request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(paintedMessageText(request.text, request.visualOrder));
    box.setIcon(boxIconOf(request.style));

    const QList<ButtonAnswer> buttons = buttonAnswersOf(request.style);
    QMessageBox::StandardButtons all;
    for (const ButtonAnswer& b : buttons)
        all |= b.button;
    box.setStandardButtons(all);
    box.setDefaultButton(buttons[defaultIndex(request.style, buttons.size())].button);
    // As the old box: OK alone and Cancel close on Escape; Yes/No closes on Escape as No.
    if (buttons.size() == 1)
        box.setEscapeButton(buttons[0].button);

    const bool rightToLeft = hasFlags(request.style, MessageStyle::RightToLeftReading);
    box.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (rightToLeft)
        translateButtons(box);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const Qt::Alignment horizontal
            = hasFlags(request.style, MessageStyle::RightAligned) ? Qt::AlignRight : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignVCenter | Qt::AlignAbsolute);
        label->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

Answer answerOf(const QMessageBox& box)
{
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        clicked = box.escapeButton();
    const QMessageBox::StandardButton which = box.standardButton(clicked);
    for (const ButtonAnswer& b : buttonAnswersOf(MessageStyle::YesNoCancel)
             + buttonAnswersOf(MessageStyle::AbortRetryIgnore)
             + buttonAnswersOf(MessageStyle::OkCancel)) {
        if (b.button == which)
            return b.answer;
    }
    return Answer::Cancel;
}

Answer QtDialogs::messageBox(const MessageBoxRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    configureMessageBox(box, request);
    box.exec();
    return answerOf(box);
}

Answer QtDialogs::yesNoWindow(const YesNoWindowRequest& request)
{
    frmMyMsgBox window(request, QApplication::activeWindow());
    window.exec();
    return window.ReturnValue;
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText)
{
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                         QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace tavlino::platform
