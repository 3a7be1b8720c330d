/*
 * Maps a direct search kind to the input it uses and to the step Search Now takes; the concept
 * number kind is left to ConceptNumberLogic.
 */
#include "search/direct_search_logic.h"

#include "search/search_texts.h"

namespace tavlino {

DirectMethodInputs DirectMethodInputsFor(SearchKind searchKind)
{
    // Exactly one flag is true for each of the three kinds; KeywordList, for example, gives
    // keywords only, and any other kind gives none.
    return {searchKind == SearchKind::FreeFormulation, searchKind == SearchKind::KeywordList,
            searchKind == SearchKind::ConceptNumber};
}

SearchStep DirectSearchLogic::searchNow(SearchKind kind, const QString& keywordLine) const
{
    if (kind == SearchKind::FreeFormulation)
        return SearchStep::of(SearchStep::Action::FreeFormulation);
    if (kind != SearchKind::KeywordList)
        return SearchStep::notAvailable();
    // A line of blanks counts as no keywords.
    if (keywordLine.trimmed().isEmpty())
        return SearchStep::refuse(texts::NoKeywordsSelected, SearchStep::Entry::EditKeyword,
                                  false);
    return SearchStep::of(SearchStep::Action::KeywordSearch);
}

SearchStep DirectSearchLogic::editKeywords() const
{
    return SearchStep::of(SearchStep::Action::EditKeywords);
}

} // namespace tavlino
