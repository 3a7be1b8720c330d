/*
 * Pushes the selector's current text to index 0 of its list when it is not blank and differs from
 * the first item.
 */
#include "search/selector_history.h"

#include "core/utilities.h"
#include "platform/controls/selector.h"

namespace tavlino {

void RememberEntry(platform::ComboSelector& selector)
{
    const QString text = selector.text();
    if (IsBlank(text))
        return;
    if (selector.count() == 0 || selector.itemText(0) != text)
        selector.addItem(text, 0);
}

} // namespace tavlino
