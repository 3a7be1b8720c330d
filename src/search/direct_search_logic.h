#pragma once

#include "core/search_codes.h"
#include "search/search_step.h"

#include <QString>

namespace tavlino {

// Which input of the Direct Search tab a search kind uses.
struct DirectMethodInputs
{
    bool query = false;
    bool keywords = false;
    bool conceptNumber = false;
    bool operator==(const DirectMethodInputs&) const = default;
};

DirectMethodInputs DirectMethodInputsFor(SearchKind searchKind);

// The Direct Search tab's free formulation of a query and its formulation by keywords (the
// concept number has its own logic).
class DirectSearchLogic
{
public:
    // Search Now with the method kind, FreeFormulation or KeywordList (over keywordLine, the
    // text of the keyword selector).
    SearchStep searchNow(SearchKind kind, const QString& keywordLine = {}) const;
    // The keyword list window, asked for by Edit... or a double click on the keyword option.
    SearchStep editKeywords() const;
};

} // namespace tavlino
