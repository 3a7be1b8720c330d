#pragma once

namespace tavlino {

namespace platform {
class ComboSelector;
}

// Keeps what was searched in the selector's drop-down list, newest first: a text that is not
// blank goes to the top unless it is already the top entry.
void RememberEntry(platform::ComboSelector& selector);

} // namespace tavlino
