#pragma once

#include <QString>

class QWidget;

namespace tavlino {

// The three texts of the main window a concept list takes its header line from.
struct MainWindowTexts
{
    QString topicPath; // caption of the topic path label
    QString query; // text of the query selector
    QString keywords; // text of the keyword selector
};

// The concept number tab of the main window, as the references of a concept hand their outcome
// back to it when the search started there (search kind 13).
class ConceptNumberTab
{
public:
    virtual ~ConceptNumberTab() = default;
    // The concept number selector's text becomes text; its name follows as typing would show it.
    virtual void setConceptNumberText(const QString& text) = 0;
    virtual void setConceptLabel(const QString& name) = 0;
};

// Opens the concept list window over ConceptListSql above opener by the result-window rule:
// loaded, and shown modally unless its loading found nothing to show. Returns when it closed.
void OpenConceptList(QWidget* opener, const MainWindowTexts& mainTexts);

// The one way into the references of SelectedConceptNumber / SelectedConceptName, offering the
// similar concept for a concept without references of its own. tab is null unless the search
// started on the concept number tab.
void ShowConceptReferences(QWidget* opener, ConceptNumberTab* tab);

} // namespace tavlino
