#pragma once

#include "search/search_step.h"
#include "search/shua_pickers.h"

#include <optional>

namespace tavlino {

// The Shulchan Aroch tab: the concepts filed under a place chosen with the six pickers.
class ShulchanArochLogic
{
public:
    // The pickers of the tab, once the window has bound them.
    void bind(const std::array<platform::ComboSelector*, 6>& pickers) { pickers_.emplace(pickers); }
    ShuaPickers& pickers() { return *pickers_; }

    // Search Now on the tab.
    SearchStep searchNow();

private:
    std::optional<ShuaPickers> pickers_;
};

} // namespace tavlino
