/*
 * Adapters that let the Hebrew keypad rules work on Qt check boxes, line edits and the combo
 * selector, plus a right-to-left wrap of text into a QTextEdit. CheckBoxKeypadSwitches keeps the
 * keypad and push-mode switches in two check boxes. LineEditKeypadControl and
 * SelectorKeypadControl give TranslateKey the text, the selection length and the insertion point
 * of their widget. ConnectKeypadKeys ties a selector's key signals to ToggleKeypadKeys and
 * TranslateKey.
 */
#include "shell/hebrew_widgets.h"

#include "platform/controls/selector.h"
#include "platform/display/twips.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

namespace tavlino {

CheckBoxKeypadSwitches::CheckBoxKeypadSwitches(QCheckBox* keypad, QCheckBox* pushMode)
    : keypad(keypad)
    , pushMode(pushMode)
{ }

namespace {
// Returns early when the state already matches, so clicked() fires only on a real change; it is
// emitted by hand because setChecked alone does not emit clicked.
void setAsClicked(QCheckBox* box, bool checked)
{
    if (box->isChecked() == checked)
        return;
    box->setChecked(checked);
    Q_EMIT box->clicked(checked);
}
} // namespace

bool CheckBoxKeypadSwitches::keypadChecked() const
{
    return keypad->isChecked();
}

void CheckBoxKeypadSwitches::setKeypadChecked(bool checked)
{
    setAsClicked(keypad, checked);
}

bool CheckBoxKeypadSwitches::pushModeChecked() const
{
    return pushMode->isChecked();
}

void CheckBoxKeypadSwitches::setPushModeChecked(bool checked)
{
    setAsClicked(pushMode, checked);
}

LineEditKeypadControl::LineEditKeypadControl(QLineEdit* line, bool visualOrder)
    : line(line)
    , visualOrder(visualOrder)
{ }

QString LineEditKeypadControl::text() const
{
    // In visual order the painted prefix is removed before the text is handed out.
    return visualOrder ? platform::withoutVisualPrefixes(line->text()) : line->text();
}

void LineEditKeypadControl::setText(const QString& text)
{
    line->setText(visualOrder ? platform::toPaintedText(text) : text);
    // The cursor is placed just past the prefix, so typing starts after it.
    line->setCursorPosition(visualOrder ? platform::VisualPrefixLength : 0);
}

qsizetype LineEditKeypadControl::selectionLength() const
{
    return visualOrder ? platform::withoutVisualPrefixes(line->selectedText()).size()
                       : line->selectedText().size();
}

void LineEditKeypadControl::insert(QChar c)
{
    // A cursor inside the prefix with no selection is first moved past it, so a typed character
    // never lands in the prefix; with a selection, the insert replaces that selection as it
    // stands.
    if (visualOrder && line->cursorPosition() < platform::VisualPrefixLength
        && !line->hasSelectedText())
        line->setCursorPosition(platform::VisualPrefixLength);
    line->insert(QString(c));
}

SelectorKeypadControl::SelectorKeypadControl(platform::ComboSelector& selector)
    : selector(selector)
{ }

QString SelectorKeypadControl::text() const
{
    return selector.text();
}

void SelectorKeypadControl::setText(const QString& text)
{
    selector.setText(text);
    // Puts the selection start back at 0 after the text is replaced.
    selector.setSelStart(0);
}

qsizetype SelectorKeypadControl::selectionLength() const
{
    return selector.selLength();
}

void SelectorKeypadControl::insert(QChar c)
{
    selector.setSelText(QString(c));
}

void ConnectKeypadKeys(platform::ComboSelector& selector, KeypadCheckBoxes& boxes, QObject* context)
{
    // keyCode is taken by reference; when ToggleKeypadKeys takes the key, it is set to 0 before
    // the selector goes on.
    QObject::connect(&selector, &platform::SelectorControl::keyDown, context,
                     [&boxes](int& keyCode, int) {
                         if (ToggleKeypadKeys(boxes, keyCode))
                             keyCode = 0;
                     });
    // The keypad's view of the selector lives as long as the connection.
    auto keys = std::make_shared<SelectorKeypadControl>(selector);
    QObject::connect(&selector, &platform::SelectorControl::keyPress, context,
                     [keys](int& key) { TranslateKey(*keys, key); });
}

platform::VisualTextMap WrapRightToLeft(QTextEdit* box, const QString& text)
{
    const QFontMetricsF metrics(box->font());
    const double dpi = platform::logicalDpiX();
    const QString wrapped
        = WrapRightToLeft(text, platform::widthTwips(box), [&](const QString& part) {
              return part.isEmpty() ? 0.0
                                    : metrics.horizontalAdvance(platform::visualPrefix() + part)
                      * platform::TwipsPerInch / dpi;
          });
    platform::VisualTextMap map(wrapped);
    // The box holds the painted form, not the wrapped text; callers use the returned map to turn
    // the box's positions back.
    box->setPlainText(map.painted());
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    // AlignAbsolute keeps every block on the right, whatever the layout direction; the
    // whole-document selection applies the format to all blocks.
    format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    cursor.mergeBlockFormat(format);
    return map;
}

} // namespace tavlino
