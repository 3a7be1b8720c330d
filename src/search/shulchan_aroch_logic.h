#pragma once

#include "search/search_step.h"

namespace tavlino {

// The Shulchan Aroch tab: the concepts filed under a place chosen with the six pickers.
class ShulchanArochLogic
{
public:
    // Search Now on the tab.
    SearchStep searchNow() const;
};

} // namespace tavlino
