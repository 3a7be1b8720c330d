/*
 * Turns the verdict of BookAndTopicSearch into a step: open the references window when the checks
 * pass, stop otherwise.
 */
#include "search/book_topic_logic.h"

#include "search/book_text_search.h"

namespace tavlino {

SearchStep BookTopicLogic::searchNow(platform::ComboSelector& book,
                                     platform::ComboSelector& topic) const
{
    return SearchStep::of(BookAndTopicSearch(book, topic) ? SearchStep::Action::References
                                                          : SearchStep::Action::Stop);
}

} // namespace tavlino
