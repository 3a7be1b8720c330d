/*
 * Passes the keypad's reads and edits on to the combo selector's text and selection.
 */
#include "core/selector_keypad.h"

#include "platform/controls/selector.h"

namespace tavlino {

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
    // Puts the caret at the start once the text has been replaced.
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

} // namespace tavlino
