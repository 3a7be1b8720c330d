#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace tavlino {

namespace platform {
class ComboSelector;
class ListSelector;
class VPComboBox;
class VPListBox;
} // namespace platform

// Both members of one selector pair, and the member bound at loading.
struct ComboPair
{
    QComboBox* member0 = nullptr;
    platform::VPComboBox* member1 = nullptr;
};

struct ListPair
{
    QListWidget* member0 = nullptr;
    platform::VPListBox* member1 = nullptr;
};

// The tabs of the main window, in their order.
enum MainTab {
    TabDirect = 0,
    TabTopicTree = 1,
    TabShulchanAroch = 2,
    TabBookTopic = 3,
    TabTextual = 4
};
inline constexpr int MainTabCount = 5;

// The entries of the options menu, in their order.
enum MainOption {
    OptionToolbar = 0,
    OptionEnhancedColors,
    OptionBeepingMessages,
    OptionConfirmExit,
    OptionHebrew,
    OptionShowTopics
};
inline constexpr int MainOptionCount = 6;

// Every control of the main search window. The widgets belong to the window; the bound
// selectors (cmbQuery ...) are set at loading and belong to their bound control.
struct MainWindowControls
{
    QWidget* window = nullptr;
    // Everything below the menu bar; positions of the design are relative to it.
    QWidget* body = nullptr;

    QMenuBar* menuBar = nullptr;
    QMenu* mnuAction = nullptr;
    std::array<QAction*, MainTabCount> mnuTab {};
    QAction* mnuSearchNow = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    std::array<QAction*, MainOptionCount> mnuOption {};
    QAction* mnuSaveOptions = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuInstructions = nullptr;
    QAction* mnuTopics = nullptr;
    QAction* mnuAbout = nullptr;

    QTabWidget* tabSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkHebrewKeypad = nullptr;
    QCheckBox* chkPushMode = nullptr;
    QLabel* lblSys = nullptr;

    // Tab 0.
    QRadioButton* optQuery = nullptr;
    QRadioButton* optKeyword = nullptr;
    QRadioButton* optConcept = nullptr;
    QPushButton* cmdEditKeyword = nullptr;
    QLabel* lblConcept = nullptr;
    ComboPair cmbQueryPair, cmbKeywordsPair, cmbConceptPair;
    // Tab 1.
    QLabel* lblTopicPath = nullptr;
    QTreeWidget* tvwTopics = nullptr;
    ListPair lstTopicsPair;
    // Tab 2.
    ComboPair cmbShuaPair, cmbTopicPair, cmbSimanPair, cmbSeifPair, cmbSeifkPair, cmbOtPair;
    QLabel* lblShua = nullptr;
    QLabel* lblTopic = nullptr;
    QLabel* lblSiman = nullptr;
    QLabel* lblSeif = nullptr;
    QLabel* lblSeifk = nullptr;
    QLabel* lblOt = nullptr;
    // Tab 3.
    QRadioButton* optRefTopics = nullptr;
    QRadioButton* optConceptTopics = nullptr;
    ComboPair cmbBookPair, cmbBookTopicPair;
    QLabel* lblBook = nullptr;
    QLabel* lblBookTopic = nullptr;
    // Tab 4.
    QLabel* lblText = nullptr;
    ComboPair cmbTextPair, cmbTextBookPair, cmbTextTopicPair;
    QLabel* lblTextBook = nullptr;
    QLabel* lblTextTopic = nullptr;

    // The bound members.
    platform::ComboSelector* cmbQuery = nullptr;
    platform::ComboSelector* cmbKeywords = nullptr;
    platform::ComboSelector* cmbConcept = nullptr;
    platform::ComboSelector* cmbShua = nullptr;
    platform::ComboSelector* cmbTopic = nullptr;
    platform::ComboSelector* cmbSiman = nullptr;
    platform::ComboSelector* cmbSeif = nullptr;
    platform::ComboSelector* cmbSeifk = nullptr;
    platform::ComboSelector* cmbOt = nullptr;
    platform::ComboSelector* cmbBook = nullptr;
    platform::ComboSelector* cmbBookTopic = nullptr;
    platform::ComboSelector* cmbText = nullptr;
    platform::ComboSelector* cmbTextBook = nullptr;
    platform::ComboSelector* cmbTextTopic = nullptr;
    platform::ListSelector* lstTopics = nullptr;
};

// Makes the menus and every control of the window at its designed place (twips converted for
// the screen), both members of every selector pair hidden until one is bound.
void CreateMainWindowControls(QWidget* window, MainWindowControls& controls);

// The design's height of the part below the menu bar, and the rows every combo box takes.
inline constexpr int MainBodyHeightTwips = 3855;
inline constexpr int ComboHeightTwips = 315;

} // namespace tavlino
