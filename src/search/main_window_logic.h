#pragma once

#include "core/search_codes.h"
#include "results/result_windows.h"
#include "search/book_topic_logic.h"
#include "search/concept_number_logic.h"
#include "search/direct_search_logic.h"
#include "search/main_window_controls.h"
#include "search/main_window_view.h"
#include "search/shulchan_aroch_logic.h"
#include "search/textual_search_logic.h"
#include "search/topic_tree_logic.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTreeWidgetItem;

namespace tavlino {

class KeypadCheckBoxes;

namespace platform {
class ComboSelector;
}

// The method a tab searches with and its help point code.
struct SearchMethod
{
    SearchKind searchKind = SearchKind::None;
    int16_t pointCode = 0;
    bool operator==(const SearchMethod&) const = default;
};

// The selected option buttons that choose between the methods of tabs 0 and 3.
struct MethodOptions
{
    bool query = false;
    bool keyword = false;
    bool refTopics = false;
};

SearchMethod SearchMethodFor(int tab, const MethodOptions& options);

// What the searches open: the program's own, of which a test replaces those it watches.
struct SearchActions
{
    SearchActions();

    // The free-formulation query of cmbQuery; it calls openConceptList when it has a statement.
    std::function<void(platform::ComboSelector& cmbQuery,
                       const std::function<void()>& openConceptList)>
        freeFormulationQuery;
    // The result windows, above opener.
    std::function<void(QWidget* opener, const MainWindowTexts&)> openConceptList;
    std::function<void(QWidget* opener, ConceptNumberTab*)> showConceptReferences;
    // The references window of ReferenceListKind (a book and topic, or a text), above opener.
    std::function<void(QWidget* opener)> showReferences;
    // The keyword window over the keyword selector.
    std::function<void(platform::ComboSelector& cmbKeywords, QWidget* opener)> editKeywords;
    // A search method or window that a later version brings.
    std::function<void()> notAvailable;
    // Help > Topics... and the topics window at loading (shown without waiting there).
    std::function<void(bool atStartup)> showTopicsWindow;
    // Help > About...
    std::function<void()> showAbout;
    // The system's files broke under a search (DataSystemLost): the window closes, for the system
    // choice.
    std::function<void()> systemLost;
};

// The search method or window is not part of this version yet: an information message.
void TellSearchNotAvailable();

// The main search window's behaviour over its controls: menus and options, tab switching, the
// search dispatch to the logic of each tab and carrying out what it decides, and the resizing
// rules. How the window looks is its view's; the window wires its widgets' signals here.
class MainWindowLogic : public ConceptNumberTab
{
public:
    MainWindowLogic(MainWindowControls& controls, SearchActions actions);
    ~MainWindowLogic() override;

    // Loading steps 2 to 6: keypad boxes, option check marks, selector pairs bound, captions,
    // optQuery selected.
    void prepare();
    void bindSelectors();
    void SetMainCaptions();
    // Shows the system's caption in lblSys and the picker labels.
    void showSystemCaption();
    // The resizing rules; the window's size in twips is returned as it must become.
    QSize resize(QSize windowTwips);
    void applyLayout(int widthTwips);

    void firstActivation();
    void RefreshSearchKind();
    void SearchNow();
    void EnableDirectMethod();
    void directOptionClicked(SearchKind searchKind);
    void keywordOptionDoubleClicked();
    void conceptOptionDoubleClicked();
    void editKeywordClicked();
    void tabChanged(int tab);
    void actionTabChosen(int tab);
    void tabDoubleClicked();
    void optionMenuClicked(int option);
    void saveOptionsClicked();
    void keypadClicked();
    void pushModeClicked();
    void showConceptName();
    void instructionsClicked();
    void topicsClicked();
    void aboutClicked();
    void showTopicsAtStartup();

    // The Topic Tree tab: the tree of the open system, a node chosen in the tree (by its
    // index), a row clicked in the topic list, double clicks on either.
    void BuildTopicTree();
    void topicNodeClicked(int node);
    void topicListClicked();
    void topicDoubleClicked();
    const TopicTreeLogic& topicTreeLogic() const { return topicTree; }

    // ConceptNumberTab.
    void setConceptNumberText(const QString& text) override;
    void setConceptLabel(const QString& name) override;
    QString conceptLabel() const;

    KeypadCheckBoxes& keypadBoxes() { return *keypad; }
    MainWindowControls& controls() { return c; }
    MainWindowView& view() { return view_; }

private:
    void connectSelectors();
    // What the tab of kind decides from its controls' values.
    SearchStep stepFor(SearchKind kind);
    void carryOut(const SearchStep& step);
    void openConceptList();
    QTreeWidgetItem* topicItem(int node) const;

    MainWindowControls& c;
    MainWindowView view_;
    SearchActions actions;
    std::unique_ptr<KeypadCheckBoxes> keypad;
    // The logic of each way of asking.
    DirectSearchLogic direct;
    ConceptNumberLogic conceptNumber;
    TopicTreeLogic topicTree;
    ShulchanArochLogic shulchanAroch;
    BookTopicLogic bookTopic;
    TextualSearchLogic textual;
    std::vector<QTreeWidgetItem*> topicItems;
    // Set while the program itself selects a row of the topic list.
    bool SuppressTopicListClick = false;
    int checkedTab = -1;
    bool resizing = false;
    QString conceptName;
};

} // namespace tavlino
