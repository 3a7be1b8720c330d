#include "results/result_windows.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/window_utilities.h"

namespace tavlino {

namespace {

const TextPair ResultsNotAvailable {
    QStringLiteral("The result windows are not part of this version of WTavlino yet."),
    QStringLiteral("חלונות התוצאות אינם חלק מגרסה זו של WTavlino עדיין.")};

void tellNotAvailable()
{
    ShowNormal();
    ShowInformation(PickByLanguage(texts::Tavlino), PickByLanguage(ResultsNotAvailable));
}

} // namespace

void OpenConceptList(QWidget*, const MainWindowTexts&)
{
    tellNotAvailable();
}

void ShowConceptReferences(QWidget*, ConceptNumberTab*)
{
    tellNotAvailable();
}

} // namespace tavlino
