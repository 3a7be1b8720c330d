/*
 * Turns TextualSearch's result for the text, book and topic selectors into a search step: the
 * reference list when it succeeds, a stop otherwise.
 */
#include "search/textual_search_logic.h"

#include "search/book_text_search.h"

namespace tavlino {

SearchStep TextualSearchLogic::searchNow(platform::ComboSelector& text,
                                         platform::ComboSelector& book,
                                         platform::ComboSelector& topic) const
{
    return SearchStep::of(TextualSearch(text, book, topic) ? SearchStep::Action::References
                                                           : SearchStep::Action::Stop);
}

} // namespace tavlino
