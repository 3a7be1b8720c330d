#include "search/main_window_controls.h"

#include "core/fonts.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"
#include "platform/display/twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace tavlino {

using platform::setGeometryTwips;
using platform::twipsToPixelsY;

namespace {

// The picker labels reach the tab page's right edge: their texts come from the help database
// and are often wider than the old 555 twips in the desktop's fonts.
constexpr int PickerLabelWidth = 675;

// A combo box is as high as its font needs, and at least as high as the old one.
int comboHeightTwips(QWidget* combo)
{
    return std::max(ComboHeightTwips, platform::pixelsToTwipsY(combo->sizeHint().height()));
}

// Far beyond any text a search takes, so that an over-long one reaches it whole.
constexpr int kEditorMaxLength = 1 << 20;

ComboPair makeCombo(QWidget* page, const char* name, bool editable, int left, int top, int width)
{
    ComboPair pair;
    pair.member0 = new platform::NativeComboBox(page);
    pair.member0->setObjectName(QString::fromLatin1(name) + QLatin1Char('0'));
    pair.member0->setEditable(editable);
    pair.member0->setInsertPolicy(QComboBox::NoInsert);
    pair.member1 = new platform::VPComboBox(page);
    pair.member1->setObjectName(QString::fromLatin1(name) + QLatin1Char('1'));
    pair.member1->setEditable(editable);
    // An editor cuts what is typed or pasted at its maximum length without a word; the
    // searches take a text longer than they can use whole and say so.
    for (QWidget* member :
         {static_cast<QWidget*>(pair.member0), static_cast<QWidget*>(pair.member1)}) {
        for (QLineEdit* line : member->findChildren<QLineEdit*>())
            line->setMaxLength(kEditorMaxLength);
    }
    // Placed in the font the window gives them, so that their text is never cut.
    const QFont font = CustomFontOf(0, 10);
    for (QWidget* member :
         {static_cast<QWidget*>(pair.member0), static_cast<QWidget*>(pair.member1)}) {
        member->setFont(font);
        setGeometryTwips(member, left, top, width, comboHeightTwips(member));
        member->hide();
    }
    return pair;
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  bool boxed = false)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (boxed)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    setGeometryTwips(label, left, top, width, height);
    return label;
}

QRadioButton* makeOption(QWidget* page, const char* name, int left, int top)
{
    auto* option = new QRadioButton(page);
    option->setObjectName(QString::fromLatin1(name));
    setGeometryTwips(option, left, top, 6915, 255);
    return option;
}

QPushButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    setGeometryTwips(button, left, top, width, height);
    return button;
}

QAction* makeAction(QMenu* menu, const char* name, bool checkable = false)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    return action;
}

void createMenus(QWidget* window, MainWindowControls& c)
{
    c.menuBar = new QMenuBar(window);
    c.menuBar->setObjectName(QStringLiteral("menuBar"));
    c.mnuAction = c.menuBar->addMenu(QString());
    static const char* const tabNames[MainTabCount]
        = {"mnuDirect", "mnuTopicTree", "mnuShulchanAroch", "mnuBookTopic", "mnuTextual"};
    for (int i = 0; i < MainTabCount; ++i)
        c.mnuTab[i] = makeAction(c.mnuAction, tabNames[i], true);
    c.mnuAction->addSeparator();
    c.mnuSearchNow = makeAction(c.mnuAction, "mnuSearchNow");
    c.mnuAction->addSeparator();
    c.mnuExit = makeAction(c.mnuAction, "mnuExit");

    c.mnuOptions = c.menuBar->addMenu(QString());
    static const char* const optionNames[MainOptionCount]
        = {"mnuToolbar",     "mnuEnhancedColors", "mnuBeepingMessages",
           "mnuConfirmExit", "mnuHebrew",         "mnuShowTopics"};
    for (int i = 0; i < MainOptionCount; ++i)
        c.mnuOption[i] = makeAction(c.mnuOptions, optionNames[i], true);
    // Neither option changes anything in this program: there is no toolbar, and the colours
    // are the desktop's.
    c.mnuOption[OptionToolbar]->setVisible(false);
    c.mnuOption[OptionEnhancedColors]->setVisible(false);
    c.mnuOptions->addSeparator();
    c.mnuSaveOptions = makeAction(c.mnuOptions, "mnuSaveOptions");

    c.mnuHelp = c.menuBar->addMenu(QString());
    c.mnuInstructions = makeAction(c.mnuHelp, "mnuInstructions");
    c.mnuInstructions->setShortcut(QKeySequence(Qt::Key_F1));
    c.mnuTopics = makeAction(c.mnuHelp, "mnuTopics");
    c.mnuHelp->addSeparator();
    c.mnuAbout = makeAction(c.mnuHelp, "mnuAbout");
}

void createDirectTab(QWidget* page, MainWindowControls& c)
{
    c.optQuery = makeOption(page, "optQuery", 120, 180);
    c.cmbQueryPair = makeCombo(page, "cmbQuery", true, 420, 540, 6315);
    c.optKeyword = makeOption(page, "optKeyword", 120, 1140);
    c.cmdEditKeyword = makeButton(page, "cmdEditKeyword", 420, 1500, 975, 315);
    c.cmbKeywordsPair = makeCombo(page, "cmbKeywords", true, 1500, 1500, 5235);
    c.optConcept = makeOption(page, "optConcept", 120, 2040);
    c.cmbConceptPair = makeCombo(page, "cmbConcept", true, 3180, 1980, 1515);
    c.lblConcept = makeLabel(page, "lblConcept", 420, 2400, 6315, 315, true);
}

void createTopicTreeTab(QWidget* page, MainWindowControls& c)
{
    c.lblTopicPath = makeLabel(page, "lblTopicPath", 120, 420, 7035, 255, true);
    c.tvwTopics = new QTreeWidget(page);
    c.tvwTopics->setObjectName(QStringLiteral("tvwTopics"));
    c.tvwTopics->setHeaderHidden(true);
    // Deep topics keep their whole names: the column takes the width they need and the tree
    // scrolls sideways to them.
    c.tvwTopics->header()->setStretchLastSection(false);
    c.tvwTopics->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setGeometryTwips(c.tvwTopics, 120, 720, 4155, 2400);
    c.lstTopicsPair.member0 = new QListWidget(page);
    c.lstTopicsPair.member0->setObjectName(QStringLiteral("lstTopics0"));
    c.lstTopicsPair.member1 = new platform::VPListBox(page);
    c.lstTopicsPair.member1->setObjectName(QStringLiteral("lstTopics1"));
    for (QWidget* member : {static_cast<QWidget*>(c.lstTopicsPair.member0),
                            static_cast<QWidget*>(c.lstTopicsPair.member1)}) {
        setGeometryTwips(member, 4320, 720, 2835, 2400);
        member->hide();
    }
}

// The place, book and topic pickers take typed entries too, which their checks then find in
// their lists.
void createShulchanAruchTab(QWidget* page, MainWindowControls& c)
{
    c.cmbShuaPair = makeCombo(page, "cmbShua", true, 3660, 240, 2655);
    c.lblShua = makeLabel(page, "lblShua", 6480, 300, PickerLabelWidth, 315);
    struct Picker
    {
        const char* combo;
        const char* label;
        ComboPair MainWindowControls::*pair;
        QLabel* MainWindowControls::*lbl;
        int top;
    };
    const Picker pickers[] = {
        {"cmbTopic", "lblTopic", &MainWindowControls::cmbTopicPair, &MainWindowControls::lblTopic,
         660},
        {"cmbSiman", "lblSiman", &MainWindowControls::cmbSimanPair, &MainWindowControls::lblSiman,
         1080},
        {"cmbSeif", "lblSeif", &MainWindowControls::cmbSeifPair, &MainWindowControls::lblSeif,
         1500},
        {"cmbSeifk", "lblSeifk", &MainWindowControls::cmbSeifkPair, &MainWindowControls::lblSeifk,
         1920},
        {"cmbOt", "lblOt", &MainWindowControls::cmbOtPair, &MainWindowControls::lblOt, 2340},
    };
    for (const Picker& p : pickers) {
        c.*p.pair = makeCombo(page, p.combo, true, 60, p.top, 6255);
        c.*p.lbl = makeLabel(page, p.label, 6480, p.top + 60, PickerLabelWidth, 315);
    }
}

void createBookTopicTab(QWidget* page, MainWindowControls& c)
{
    c.optRefTopics = makeOption(page, "optRefTopics", 60, 300);
    c.optConceptTopics = makeOption(page, "optConceptTopics", 60, 720);
    c.cmbBookPair = makeCombo(page, "cmbBook", true, 120, 1560, 6255);
    c.lblBook = makeLabel(page, "lblBook", 6480, 1620, PickerLabelWidth, 315);
    c.cmbBookTopicPair = makeCombo(page, "cmbBookTopic", true, 120, 2100, 6255);
    c.lblBookTopic = makeLabel(page, "lblBookTopic", 6480, 2160, PickerLabelWidth, 315);
}

void createTextualTab(QWidget* page, MainWindowControls& c)
{
    c.lblText = makeLabel(page, "lblText", 120, 300, 6855, 315);
    c.cmbTextPair = makeCombo(page, "cmbText", true, 120, 720, 6855);
    c.cmbTextBookPair = makeCombo(page, "cmbTextBook", true, 120, 1620, 6255);
    c.lblTextBook = makeLabel(page, "lblTextBook", 6480, 1680, PickerLabelWidth, 315);
    c.cmbTextTopicPair = makeCombo(page, "cmbTextTopic", true, 120, 2160, 6255);
    c.lblTextTopic = makeLabel(page, "lblTextTopic", 6480, 2220, PickerLabelWidth, 315);
}

} // namespace

void CreateMainWindowControls(QWidget* window, MainWindowControls& c)
{
    c.window = window;
    createMenus(window, c);
    c.body = new QWidget(window);
    c.body->setObjectName(QStringLiteral("body"));

    c.tabSearch = new QTabWidget(c.body);
    c.tabSearch->setObjectName(QStringLiteral("tabSearch"));
    setGeometryTwips(c.tabSearch, 180, 60, 7275, 3255);
    // Five tabs side by side, as the old tab control drew them, never scrolled.
    c.tabSearch->setUsesScrollButtons(false);
    c.tabSearch->tabBar()->setExpanding(true);
    void (*const tabBuilders[MainTabCount])(QWidget*, MainWindowControls&)
        = {createDirectTab, createTopicTreeTab, createShulchanAruchTab, createBookTopicTab,
           createTextualTab};
    for (auto* build : tabBuilders) {
        auto* page = new QWidget;
        c.tabSearch->addTab(page, QString());
        build(page, c);
    }

    c.cmdSearch = makeButton(c.body, "cmdSearch", 7620, 300, 1155, 375);
    c.cmdSearch->setDefault(true);
    c.cmdExit = makeButton(c.body, "cmdExit", 7620, 840, 1155, 375);
    // The old check boxes wrapped their captions onto two lines; Qt's do not wrap by themselves.
    c.chkHebrewKeypad = new QCheckBox(QStringLiteral("(F8) Hebrew\nKeypad"), c.body);
    c.chkHebrewKeypad->setObjectName(QStringLiteral("chkHebrewKeypad"));
    setGeometryTwips(c.chkHebrewKeypad, 7620, 2220, 1215, 495);
    c.chkPushMode = new QCheckBox(QStringLiteral("(F9) Hebrew\nPush Mode"), c.body);
    c.chkPushMode->setObjectName(QStringLiteral("chkPushMode"));
    setGeometryTwips(c.chkPushMode, 7620, 2820, 1215, 495);
    for (QCheckBox* box : {c.chkHebrewKeypad, c.chkPushMode}) {
        // The desktop's sans serif is wider than the old one: a point smaller, the captions fit
        // the designed boxes.
        QFont font = box->font();
        font.setPointSize(7);
        box->setFont(font);
        box->hide();
    }
    c.lblSys = makeLabel(c.body, "lblSys", 180, 3420, 7275, 375, true);
    c.lblSys->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
}

} // namespace tavlino
