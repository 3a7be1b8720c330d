#pragma once

#include "search/search_step.h"

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The Textual Search tab: the references whose Teshuva summary holds a typed text, maybe within one
// book and topic.
class TextualSearchLogic
{
public:
    // Search Now on the tab.
    SearchStep searchNow(platform::ComboSelector& text, platform::ComboSelector& book,
                         platform::ComboSelector& topic) const;
};

} // namespace tavlino
