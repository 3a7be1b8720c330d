/*
 * Table-driven checks of the search logic that need no window or database. They cover which
 * SearchMethod each tab and option set gives, how a concept number is read from typed text, and
 * which SearchStep action Search Now yields for each way of asking. Every test loops over a local
 * Case array and names the case on failure, by streaming it or through SCOPED_TRACE. Only the last
 * test sets appState, choosing the English interface before it compares English messages.
 */
#include "core/app_state.h"
#include "search/book_topic_logic.h"
#include "search/concept_number_logic.h"
#include "search/direct_search_logic.h"
#include "search/main_window_logic.h"
#include "search/shulchan_aroch_logic.h"
#include "search/textual_search_logic.h"
#include "search/topic_tree_logic.h"

#include <functional>
#include <gtest/gtest.h>

namespace tavlino {
namespace {

using Action = SearchStep::Action;

TEST(SearchMethod, EachTabAndOptionGivesItsKindAndPointCode)
{
    struct Case
    {
        int tab;
        MethodOptions options;
        SearchMethod method;
    };
    // On the Direct tab the first flag wins even when the second is also set. The point code
    // follows the tab alone, so both book kinds give 4001 and all three direct kinds give 1001.
    const Case cases[] = {
        // optQuery is asked first.
        {TabDirect, {true, true, false}, {SearchKind::FreeFormulation, 1001}},
        {TabDirect, {false, true, false}, {SearchKind::KeywordList, 1001}},
        {TabDirect, {false, false, false}, {SearchKind::ConceptNumber, 1001}},
        {TabTopicTree, {true, false, true}, {SearchKind::TopicTree, 2001}},
        {TabShulchanAroch, {}, {SearchKind::ShulchanAroch, 3001}},
        {TabBookTopic, {false, false, true}, {SearchKind::BookReferenceTopics, 4001}},
        {TabBookTopic, {true, false, false}, {SearchKind::BookConceptTopics, 4001}},
        {TabTextual, {}, {SearchKind::Textual, 5001}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(SearchMethodFor(k.tab, k.options), k.method) << "tab " << k.tab;
    }
}

TEST(ConceptNumber, ReadsTheNumberAtTheStartOfTheText)
{
    struct Case
    {
        QString text;
        std::optional<int32_t> number;
    };
    // Blank or non-numeric text gives 0, which differs from nullopt. Leading and embedded spaces
    // are skipped, so "1 23" gives 123, and reading stops at trailing letters. A fraction gives
    // nothing unless it is zero, and numbers past the 32-bit range give nothing in either sign.
    const Case cases[] = {
        {QStringLiteral(""), 0},        {QStringLiteral("12"), 12},
        {QStringLiteral("   12"), 12},  {QStringLiteral("12 "), 12},
        {QStringLiteral("12abc"), 12},  {QStringLiteral("12.5"), std::nullopt},
        {QStringLiteral("12.0"), 12},   {QStringLiteral("abc"), 0},
        {QStringLiteral("1 23"), 123},  {QStringLiteral("99999999999"), std::nullopt},
        {QStringLiteral("1 2 3"), 123}, {QStringLiteral("-99999999999"), std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ConceptNumberOf(k.text), k.number) << k.text.toStdString();
}

// Search Now decided by the logic of each way of asking, from the values of its controls.
TEST(TabLogic, EachWayOfAskingDecidesWhatSearchNowDoes)
{
    // Both logic objects are const, so searchNow and editKeywords are called here on const
    // instances.
    const DirectSearchLogic direct;
    const ConceptNumberLogic numberLogic;
    struct Case
    {
        const char* name;
        // A std::function lets each case call a different method with its own arguments.
        std::function<SearchStep()> searchNow;
        Action action;
    };
    const Case cases[] = {
        {"free formulation", [&] { return direct.searchNow(SearchKind::FreeFormulation); },
         Action::FreeFormulation},
        {"keyword list, nothing chosen",
         [&] { return direct.searchNow(SearchKind::KeywordList, QStringLiteral("  ")); },
         Action::Refuse},
        {"keyword list",
         [&] { return direct.searchNow(SearchKind::KeywordList, QStringLiteral("a b")); },
         Action::KeywordSearch},
        {"keyword list window", [&] { return direct.editKeywords(); }, Action::EditKeywords},
        {"concept number",
         [&] { return numberLogic.searchNow(QStringLiteral("12abc"), QStringLiteral("name")); },
         Action::ConceptReferences},
        // A system without topics: the root has no children to expand.
        {"topic tree", [] { return TopicTreeLogic().searchNow(); }, Action::ConceptList},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.searchNow().action, k.action) << k.name;
}

TEST(TabLogic, ConceptNumberRefusesABlankOrUnknownNumberAndHandsOnAKnownOne)
{
    appState().HebrewInterface = false;
    const QString noNumber
        = QStringLiteral("You have not entered a concept number! Please enter the desired number, "
                         "and then press the Search Now button again.");
    const QString noConcept = QStringLiteral("Specified concept does not exist");
    struct Case
    {
        QString text;
        QString shownName;
        Action action;
        QString message;
        bool selectEntry;
        int32_t number;
    };
    // A blank number is refused without selecting the entry. An unknown number is refused and
    // selects it, and a refusal leaves the concept number at 0. "12abc" goes through as 12, and
    // the shown name is passed on only then.
    const Case cases[] = {
        {QStringLiteral(""), QStringLiteral("name"), Action::Refuse, noNumber, false, 0},
        {QStringLiteral("   "), QString(), Action::Refuse, noNumber, false, 0},
        {QStringLiteral("99999"), QString(), Action::Refuse, noConcept, true, 0},
        {QStringLiteral("12abc"), QStringLiteral("name"), Action::ConceptReferences, QString(),
         false, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.toStdString());
        const SearchStep step = ConceptNumberLogic().searchNow(k.text, k.shownName);
        EXPECT_EQ(step.action, k.action);
        EXPECT_EQ(step.message.english, k.message);
        if (step.action == Action::Refuse) {
            // Every refusal points back at the concept-number entry.
            EXPECT_EQ(step.entry, SearchStep::Entry::ConceptNumber);
        }
        EXPECT_EQ(step.selectEntry, k.selectEntry);
        EXPECT_EQ(step.conceptNumber, k.number);
        EXPECT_EQ(step.conceptName,
                  k.action == Action::ConceptReferences ? k.shownName : QString());
    }
}

} // namespace
} // namespace tavlino
