/*
 * Opens the concept list and the references of the selected concept, with a loop that offers a
 * similar concept when the selected one has an entry in the similar-concept table.
 * ShowConceptReferences reads and writes SelectedConceptNumber, SelectedConceptName, WindowResult
 * and the concept tables' cursors in the application state. AskSimilarConcept leaves ConceptTable
 * on the similar concept, which the loop then reads.
 */
#include "results/result_windows.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/windows/modal_runner.h"
#include "results/concept_references.h"
#include "results/frm_concepts.h"
#include "results/frm_refs.h"
#include "results/result_texts.h"

namespace tavlino {

namespace {

QString conceptName(const db::Recordset& concepts)
{
    return NullToEmpty(concepts.value(FieldForm(QStringLiteral("MS_Musag"))));
}

} // namespace

void OpenConceptList(QWidget* opener, const MainWindowTexts& mainTexts)
{
    frmConcepts window(opener, mainTexts);
    // A true return means loading ended with nothing to show, so the window is not run modally.
    if (LoadWindowUnlessAborted(window))
        return;
    ShowNormal();
    platform::modalRunner().runModal(window);
}

bool OpenReferencesWindow(QWidget* opener)
{
    // An installed references window takes precedence over OpenReferences.
    if (const auto& referencesWindow = services().referencesWindow)
        return referencesWindow(opener);
    return OpenReferences(opener);
}

bool AskSimilarConcept()
{
    AppState& s = appState();
    const QVariant similar = s.SimilarConceptTable->value(QStringLiteral("mn_main"));
    // On a match ConceptTable stays on the similar concept, so the caller reads its NUMBER and
    // name from it.
    s.ConceptTable->seek(QStringLiteral("="), similar.toInt());
    if (s.ConceptTable->noMatch()) {
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::NoReferencesOfConcept));
        return false;
    }
    const QString crlf = QStringLiteral("\r\n");
    const QString text = PickByLanguage(texts::SimilarConceptText) + crlf + crlf
        + conceptName(*s.ConceptTable) + crlf + crlf
        + PickByLanguage(texts::SimilarConceptQuestion);
    return AskYesNoHebrewSafe(PickByLanguage(texts::SimilarConceptTitle), text);
}

void ShowConceptReferences(QWidget* opener, ConceptNumberTab* tab)
{
    AppState& s = appState();
    const bool fromNumberTab = s.SearchKind == SearchKind::ConceptNumber && tab;
    // Loops until the references close without a new concept or a number is handed to the tab;
    // each chosen or accepted similar concept starts another round.
    for (;;) {
        s.SimilarConceptTable->seek(QStringLiteral("="), s.SelectedConceptNumber);
        if (s.SimilarConceptTable->noMatch()) {
            s.ReferenceListKind = ReferenceListKind::Concept;
            if (!OpenReferencesWindow(opener))
                return;
            if (s.WindowResult == WindowResult::Nothing)
                return;
            if (s.WindowResult == WindowResult::ConceptChosen && fromNumberTab) {
                tab->setConceptNumberText(QString::number(s.SelectedConceptNumber));
                tab->setConceptLabel(s.SelectedConceptName);
                return;
            }
            continue;
        }
        ShowNormal();
        if (!AskSimilarConcept())
            return;
        const int32_t similar = s.ConceptTable->value(QStringLiteral("NUMBER")).toInt();
        if (fromNumberTab) {
            tab->setConceptNumberText(QString::number(similar));
            return;
        }
        s.SelectedConceptNumber = similar;
        s.SelectedConceptName = conceptName(*s.ConceptTable);
    }
}

} // namespace tavlino
