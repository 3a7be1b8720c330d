/*
 * Reads a concept number from typed text and looks up its name in the shared ConceptTable. It then
 * turns the typed number and the name shown for it into a step that either refuses the search or
 * opens that concept's references.
 */
#include "search/concept_number_logic.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/utilities.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "search/search_texts.h"

namespace tavlino {

std::optional<int32_t> ConceptNumberOf(const QString& text)
{
    return LeadingWholeNumber(text);
}

// Seeking moves the current row of the shared ConceptTable. No table, no number, no match or a
// read error each give the empty text.
QString ConceptNameOf(const QString& text)
{
    const std::optional<int32_t> number = ConceptNumberOf(text);
    db::Recordset* concepts = appState().ConceptTable.get();
    if (!number || !concepts)
        return QString();
    try {
        concepts->seek(QStringLiteral("="), *number);
        if (concepts->noMatch())
            return QString();
        return NullToEmpty(concepts->value(FieldForm(QStringLiteral("MS_Musag"))));
    } catch (const db::DbError&) {
        // A concept that cannot be read is a concept the search cannot offer.
        return QString();
    }
}

SearchStep ConceptNumberLogic::searchNow(const QString& numberText, const QString& shownName) const
{
    using Entry = SearchStep::Entry;
    if (IsBlank(numberText))
        return SearchStep::refuse(texts::NoConceptNumber, Entry::ConceptNumber, false);
    if (shownName.isEmpty())
        return SearchStep::refuse(texts::NoSuchConcept, Entry::ConceptNumber, true);
    SearchStep step;
    step.action = SearchStep::Action::ConceptReferences;
    // conceptNumber falls to 0 when numberText holds no whole number.
    step.conceptNumber = ConceptNumberOf(numberText).value_or(0);
    step.conceptName = shownName;
    return step;
}

} // namespace tavlino
