#include "search/direct_search_logic.h"

namespace tavlino {

DirectMethodInputs DirectMethodInputsFor(SearchKind searchKind)
{
    return {searchKind == SearchKind::FreeFormulation, searchKind == SearchKind::KeywordList,
            searchKind == SearchKind::ConceptNumber};
}

SearchStep DirectSearchLogic::searchNow(SearchKind kind) const
{
    if (kind == SearchKind::FreeFormulation) {
        SearchStep step;
        step.action = SearchStep::Action::FreeFormulation;
        return step;
    }
    // The keyword list search is not part of this version yet.
    return SearchStep::notAvailable();
}

SearchStep DirectSearchLogic::editKeywords() const
{
    // The keyword list window is not part of this version yet.
    return SearchStep::notAvailable();
}

} // namespace tavlino
