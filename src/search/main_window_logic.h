#pragma once

#include "core/search_codes.h"
#include "results/result_windows.h"
#include "search/main_window_controls.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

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

// Which input of the Direct Search tab a search kind uses.
struct DirectMethodInputs
{
    bool query = false;
    bool keywords = false;
    bool conceptNumber = false;
    bool operator==(const DirectMethodInputs&) const = default;
};

DirectMethodInputs DirectMethodInputsFor(SearchKind searchKind);

// The concept number a text names (LeadingValue: 12abc names 12, and a fraction after a point is
// read too, so that 12.5 never passes for 12): nullopt when it is not a whole 32-bit number.
std::optional<int32_t> ConceptNumberOf(const QString& text);
// The name of the concept with that number from ConceptTable (the form the system shows), or
// the empty text when there is no such concept.
QString ConceptNameOf(const QString& text);

// Where the resizing puts the controls that follow the window's width and the language. All
// values in twips; width is the window's inner width.
struct MainWindowLayout
{
    int width = 0;
    int tabWidth = 0;
    int optionWidth = 0;
    int queryWidth = 0;
    int keywordsWidth = 0;
    int conceptLabelWidth = 0;
    int editKeywordLeft = 0;
    int keywordsLeft = 0;
    int conceptLeft = 0;
    int buttonsLeft = 0;
};

inline constexpr int MainWindowMinimumWidthTwips = 8895;
MainWindowLayout MainWindowLayoutFor(int widthTwips, bool hebrewInterface);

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
    // A search method or window that a later version brings.
    std::function<void()> notAvailable;
    // Help > Topics... and the topics window at loading (shown without waiting there).
    std::function<void(bool atStartup)> showTopicsWindow;
    // Help > About...
    std::function<void()> showAbout;
};

// The search method or window is not part of this version yet: an information message.
void TellSearchNotAvailable();

// The main search window's behaviour over its controls: binding the selector pairs, captions in
// both languages, menus and options, tab switching, the search dispatch, the concept number tab
// and the resizing rules. The window wires its widgets' signals here.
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

    // ConceptNumberTab.
    void setConceptNumberText(const QString& text) override;
    void setConceptLabel(const QString& name) override;
    QString conceptLabel() const;

    KeypadCheckBoxes& keypadBoxes() { return *keypad; }
    MainWindowControls& controls() { return c; }

private:
    void connectSelectors();
    void setFonts();
    void setCaptions();
    void setDirections();
    void searchConceptNumber();
    void openConceptList();

    MainWindowControls& c;
    SearchActions actions;
    std::unique_ptr<KeypadCheckBoxes> keypad;
    int checkedTab = -1;
    bool resizing = false;
    QString conceptName;
};

} // namespace tavlino
