#include "search/main_window_logic.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/frm_envelope.h"
#include "core/frm_opener.h"
#include "core/hebrew.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/options_files.h"
#include "core/selector_keypad.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/windows/window_base.h"
#include "search/free_formulation.h"
#include "search/selector_history.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <limits>

namespace tavlino {

using namespace Qt::StringLiterals;
using platform::setRightToLeft;

namespace {

const TextPair SearchNotAvailable {
    u"This search method is not part of this version of WTavlino yet."_s,
    u"שיטת חיפוש זו אינה חלק מגרסה זו של WTavlino עדיין."_s};

const TextPair NoConceptNumber {
    u"You have not entered a concept number! Please the desired number, and then press the "
    u"Search Now button again."_s,
    u"לא היקשת מספר מושג! אנא הקש את המספר המבוקש, ואח\"כ לחץ שוב על כפתור \"חפש כעת\"."_s};

const TextPair NoSuchConcept {u"Specified concept does not exist"_s, u"המושג שציינת אינו קיים"_s};

// Captions of the menus, tabs and controls.
const TextPair ActionMenu {u"&Action"_s, u"&פעולה"_s};
const TextPair TabEntries[MainTabCount] = {
    {u"&Direct Search"_s, u"חיפוש &ישיר"_s},
    {u"Via T&opics and Sub-Topics (Topic Tree)"_s, u"לפי &נושאים ותת-נושאים (עץ נושאים)"_s},
    {u"Via \"Sh&ulchan Aroch\" Chapters"_s, u"לפי סימני &שו\"ע"_s},
    {u"Via &Responsa Name and Topic"_s, u"לפי &ספר ונושא"_s},
    {u"&Textual Search"_s, u"חיפוש &טקסטואלי"_s},
};
const TextPair SearchNowCaption {u"&Search Now"_s, u"&חפש כעת"_s};
const TextPair ExitCaption {u"E&xit"_s, u"י&ציאה"_s};
const TextPair OptionsMenu {u"&Options"_s, u"&אפשרויות"_s};
const TextPair OptionEntries[MainOptionCount] = {
    {u"&Toolbar"_s, u"&סרגל כלים"_s},
    {u"&Enhanced Colors"_s, u"&צבע משופר"_s},
    {u"&Beeping Messages"_s, u"&הודעות מצפצפות"_s},
    {u"&Confirm before Exit"_s, u"&אישור לפני יציאה"_s},
    {u"&Hebrew"_s, u"&עברית"_s},
    {u"Sh&ow Topics At Startup"_s, u"הצ&ג נושאים בפתיחה"_s},
};
const TextPair SaveOptionsCaption {u"&Save Options"_s, u"&שמירת אפשרויות"_s};
const TextPair HelpMenu {u"&Help"_s, u"&עזרה"_s};
const TextPair InstructionsCaption {u"&Instructions..."_s, u"&הנחיות..."_s};
const TextPair TopicsCaption {u"&Topics..."_s, u"&נושאים..."_s};
const TextPair AboutCaption {u"&About..."_s, u"&אודות..."_s};
const TextPair TabCaptions[MainTabCount] = {
    {u"Direct Search"_s, u"חיפוש ישיר"_s},      {u"Topic Tree"_s, u"עץ נושאים"_s},
    {u"Shulchan Aroch"_s, u"סי' שו\"ע"_s},      {u"Sefer && Topic"_s, u"ספר ונושא"_s},
    {u"Textual Search"_s, u"חיפוש טקסטואלי"_s},
};
const TextPair QueryOption {u"&Free Formulation of Query: Formulate a Query or Halachic Concept"_s,
                            u"&ניסוח חופשי של שאילתא: נסח שאלה או מושג הלכתי"_s};
const TextPair KeywordOption {u"Formulation of Query by Use of &Keywords"_s,
                              u"ניסוח שאילתא ע\"י &מילות מפתח"_s};
const TextPair ConceptOption {u"Search by Use of &Concept Number"_s, u"חיפוש לפי מ&ספר מושג"_s};
const TextPair EditKeywordCaption {u"&Edit..."_s, u"&עריכה..."_s};
const TextPair TextLabel {u"Search for Text:"_s, u"טקסט לחיפוש:"_s};
const TextPair RefTopicsOption {u"Retrieve References of Existing \"Teshuvas\""_s,
                                u"מראי-מקומות של תמצית"_s};
const TextPair ConceptTopicsOption {u"Retrieve References of Existing Concepts"_s,
                                    u"מראי-מקומות של מושג"_s};

bool visualMode()
{
    return !appState().HebrewDisplay;
}

void setLabel(QLabel* label, const QString& text)
{
    platform::setLabelText(label, text, visualMode());
}

// Custom font 0 at size, the control keeping its own boldness.
void setBodyFont(QWidget* control, qreal size)
{
    QFont font = CustomFontOf(0, size);
    font.setBold(control->font().bold());
    control->setFont(font);
}

void setBodyFont(platform::SelectorControl* selector, qreal size)
{
    QFont font = CustomFontOf(0, size);
    font.setBold(selector->font().bold());
    selector->setFont(font);
}

// A picker label's text shrinks, down to 7 points, rather than be cut at the tab's edge.
void fitLabelText(QLabel* label)
{
    QFont font = label->font();
    const QString text = platform::labelText(label);
    while (font.pointSizeF() > 7
           && QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

// An enabled selector shows the window background, a disabled one the button face.
void enableSelector(platform::SelectorControl* selector, bool enabled)
{
    QWidget* w = selector->widget();
    w->setEnabled(enabled);
    QPalette palette = w->palette();
    const QPalette system = QApplication::palette();
    palette.setColor(QPalette::Base,
                     enabled ? system.color(QPalette::Base) : system.color(QPalette::Button));
    w->setPalette(palette);
}

} // namespace

SearchMethod SearchMethodFor(int tab, const MethodOptions& options)
{
    switch (tab) {
    case TabDirect:
        if (options.query)
            return {SearchKind::FreeFormulation, 1001};
        if (options.keyword)
            return {SearchKind::KeywordList, 1001};
        return {SearchKind::ConceptNumber, 1001};
    case TabTopicTree:
        return {SearchKind::TopicTree, 2001};
    case TabShulchanAroch:
        return {SearchKind::ShulchanAroch, 3001};
    case TabBookTopic:
        return {options.refTopics ? SearchKind::BookReferenceTopics : SearchKind::BookConceptTopics,
                4001};
    case TabTextual:
        return {SearchKind::Textual, 5001};
    default:
        throw std::out_of_range("no such tab of the main window");
    }
}

DirectMethodInputs DirectMethodInputsFor(SearchKind searchKind)
{
    return {searchKind == SearchKind::FreeFormulation, searchKind == SearchKind::KeywordList,
            searchKind == SearchKind::ConceptNumber};
}

std::optional<int32_t> ConceptNumberOf(const QString& text)
{
    const double value = LeadingValue(text);
    if (value != std::floor(value) || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

QString ConceptNameOf(const QString& text)
{
    const std::optional<int32_t> number = ConceptNumberOf(text);
    db::Recordset* concepts = appState().ConceptTable.get();
    if (!number || !concepts)
        return QString();
    try {
        concepts->seek(u"="_s, *number);
        if (concepts->noMatch())
            return QString();
        return NullToEmpty(concepts->value(FieldForm(u"MS_Musag"_s)));
    } catch (const db::DbError&) {
        // A concept that cannot be read is a concept the search cannot offer.
        return QString();
    }
}

MainWindowLayout MainWindowLayoutFor(int widthTwips, bool hebrewInterface)
{
    MainWindowLayout l;
    l.width = widthTwips;
    l.tabWidth = widthTwips - 1650;
    const int t = l.tabWidth;
    l.optionWidth = t - 360;
    l.queryWidth = t - 960;
    l.keywordsWidth = t - 2040;
    l.conceptLabelWidth = t - 960;
    l.editKeywordLeft = hebrewInterface ? t - 1515 : 480;
    l.keywordsLeft = hebrewInterface ? 420 : 1560;
    l.conceptLeft = hebrewInterface ? t - 4035 : 3240;
    l.buttonsLeft = widthTwips - 1305;
    return l;
}

SearchActions::SearchActions()
    : freeFormulationQuery(&FreeFormulationQuery)
    , openConceptList(&OpenConceptList)
    , showConceptReferences(&ShowConceptReferences)
    , notAvailable(&TellSearchNotAvailable)
    // The topics window comes with a later version: until then it closes at once.
    , showTopicsWindow([](bool) {})
    , showAbout(&ShowAboutBox)
{ }

void TellSearchNotAvailable()
{
    ShowNormal();
    ShowInformation(PickByLanguage(texts::Tavlino), PickByLanguage(SearchNotAvailable));
}

MainWindowLogic::MainWindowLogic(MainWindowControls& controls, SearchActions actions)
    : c(controls)
    , actions(std::move(actions))
    , keypad(std::make_unique<CheckBoxKeypadSwitches>(c.chkHebrewKeypad, c.chkPushMode))
{ }

MainWindowLogic::~MainWindowLogic() = default;

void MainWindowLogic::prepare()
{
    const AppState& s = appState();
    if (!s.HebrewDisplay) {
        c.mnuOption[OptionHebrew]->setVisible(false);
        c.chkHebrewKeypad->setChecked(s.HebrewKeypad);
        c.chkHebrewKeypad->show();
        c.chkPushMode->setChecked(s.PushMode);
        c.chkPushMode->show();
    }
    c.mnuOption[OptionToolbar]->setChecked(s.ShowToolbar);
    c.mnuOption[OptionEnhancedColors]->setChecked(s.EnhancedColors);
    c.mnuOption[OptionBeepingMessages]->setChecked(s.BeepingMessages);
    c.mnuOption[OptionConfirmExit]->setChecked(s.ConfirmExit);
    c.mnuOption[OptionHebrew]->setChecked(s.HebrewInterface);
    c.mnuOption[OptionShowTopics]->setChecked(!s.SkipTopicsScreen);
    bindSelectors();
    SetMainCaptions();
    applyLayout(std::max(MainWindowMinimumWidthTwips, platform::widthTwips(c.window)));
    c.optQuery->setChecked(true);
    directOptionClicked(SearchKind::FreeFormulation);
}

void MainWindowLogic::bindSelectors()
{
    const bool member1
        = platform::usesLeftToRightMember(appState().HebrewDisplay, appState().IsNtPlatform);
    auto bind = [member1](ComboPair& pair) {
        return platform::bindSelector(pair.member0, pair.member1, member1);
    };
    c.cmbQuery = bind(c.cmbQueryPair);
    c.cmbKeywords = bind(c.cmbKeywordsPair);
    c.cmbConcept = bind(c.cmbConceptPair);
    c.cmbShua = bind(c.cmbShuaPair);
    c.cmbTopic = bind(c.cmbTopicPair);
    c.cmbSiman = bind(c.cmbSimanPair);
    c.cmbSeif = bind(c.cmbSeifPair);
    c.cmbSeifk = bind(c.cmbSeifkPair);
    c.cmbOt = bind(c.cmbOtPair);
    c.cmbBook = bind(c.cmbBookPair);
    c.cmbBookTopic = bind(c.cmbBookTopicPair);
    c.cmbText = bind(c.cmbTextPair);
    c.cmbTextBook = bind(c.cmbTextBookPair);
    c.cmbTextTopic = bind(c.cmbTextTopicPair);
    c.lstTopics = platform::bindSelector(c.lstTopicsPair.member0, c.lstTopicsPair.member1, member1);
    connectSelectors();
}

void MainWindowLogic::connectSelectors()
{
    QObject* context = c.window;
    QObject::connect(c.cmbConcept, &platform::SelectorControl::changed, context,
                     [this] { showConceptName(); });
    QObject::connect(c.cmbConcept, &platform::SelectorControl::clicked, context,
                     [this] { showConceptName(); });
    for (platform::ComboSelector* typed : {c.cmbQuery, c.cmbText}) {
        // The keypad's view of the selector lives as long as the selector.
        auto keys = std::make_shared<SelectorKeypadControl>(*typed);
        QObject::connect(typed, &platform::SelectorControl::keyDown, context,
                         [this](int& keyCode, int) {
                             if (ToggleKeypadKeys(*keypad, keyCode))
                                 keyCode = 0;
                         });
        QObject::connect(typed, &platform::SelectorControl::keyPress, context,
                         [keys](int& key) { TranslateKey(*keys, key); });
    }
}

void MainWindowLogic::setFonts()
{
    const CustomFont& header = appState().CustomFonts[1];
    for (auto [label, size] : {std::pair {c.lblSys, 14}, std::pair {c.lblConcept, 10}}) {
        QFont font = CustomFontOf(1, size);
        font.setBold(header.bold);
        label->setFont(font);
    }
    for (platform::SelectorControl* selector :
         {c.cmbTextTopic, c.cmbTextBook, c.cmbText, c.cmbBook, c.cmbBookTopic, c.cmbOt, c.cmbSeifk,
          c.cmbSeif, c.cmbSiman, c.cmbTopic, c.cmbShua, c.cmbQuery, c.cmbKeywords})
        setBodyFont(selector, 10);
    for (QLabel* label : {c.lblTopicPath, c.lblShua, c.lblTopic, c.lblSiman, c.lblSeif, c.lblSeifk,
                          c.lblOt, c.lblBook, c.lblBookTopic, c.lblTextBook, c.lblTextTopic})
        setBodyFont(label, 10);
    setBodyFont(c.lstTopics, 9);
    setBodyFont(c.tvwTopics, 9);
    for (QRadioButton* option :
         {c.optQuery, c.optKeyword, c.optConcept, c.optRefTopics, c.optConceptTopics}) {
        QFont font = option->font();
        font.setFamily(FontFamilyFor(u"MS Sans Serif"_s));
        option->setFont(font);
    }
}

void MainWindowLogic::setCaptions()
{
    c.window->setWindowTitle(PickByLanguage(texts::Tavlino));
    c.mnuAction->setTitle(PickByLanguage(ActionMenu));
    for (int i = 0; i < MainTabCount; ++i) {
        c.mnuTab[i]->setText(PickByLanguage(TabEntries[i]));
        c.tabSearch->setTabText(i, PickByLanguage(TabCaptions[i]));
    }
    c.mnuSearchNow->setText(PickByLanguage(SearchNowCaption));
    c.cmdSearch->setText(PickByLanguage(SearchNowCaption));
    c.mnuExit->setText(PickByLanguage(ExitCaption));
    c.cmdExit->setText(PickByLanguage(ExitCaption));
    c.mnuOptions->setTitle(PickByLanguage(OptionsMenu));
    for (int i = 0; i < MainOptionCount; ++i)
        c.mnuOption[i]->setText(PickByLanguage(OptionEntries[i]));
    c.mnuSaveOptions->setText(PickByLanguage(SaveOptionsCaption));
    c.mnuHelp->setTitle(PickByLanguage(HelpMenu));
    c.mnuInstructions->setText(PickByLanguage(InstructionsCaption));
    c.mnuTopics->setText(PickByLanguage(TopicsCaption));
    c.mnuAbout->setText(PickByLanguage(AboutCaption));
    c.optQuery->setText(PickByLanguage(QueryOption));
    c.optKeyword->setText(PickByLanguage(KeywordOption));
    c.optConcept->setText(PickByLanguage(ConceptOption));
    c.cmdEditKeyword->setText(PickByLanguage(EditKeywordCaption));
    c.lblText->setText(PickByLanguage(TextLabel));
    c.optRefTopics->setText(PickByLanguage(RefTopicsOption));
    c.optConceptTopics->setText(PickByLanguage(ConceptTopicsOption));

    const std::pair<QLabel*, int16_t> pickerLabels[]
        = {{c.lblShua, -1},     {c.lblTopic, -2},    {c.lblSiman, -3}, {c.lblSeif, -4},
           {c.lblSeifk, -5},    {c.lblOt, -6},       {c.lblBook, -7},  {c.lblBookTopic, -2},
           {c.lblTextBook, -7}, {c.lblTextTopic, -2}};
    for (auto [label, number] : pickerLabels)
        setLabel(label, LookupLabelText(number));
}

void MainWindowLogic::setDirections()
{
    const AppState& s = appState();
    // Only where Hebrew is shown right to left does anything turn; elsewhere every control
    // keeps the left-to-right reading its visual-order texts are stored for.
    const bool rightToLeft = s.HebrewDisplay && s.HebrewInterface;
    setRightToLeft(c.window, rightToLeft);
    if (QWidget* envelope = LoadedEnvelope(); envelope && s.HebrewDisplay)
        setRightToLeft(envelope, rightToLeft);
    for (QWidget* w :
         std::initializer_list<QWidget*> {c.cmdSearch, c.cmdExit, c.cmdEditKeyword, c.lblText})
        setRightToLeft(w, rightToLeft);
    for (QRadioButton* option :
         {c.optQuery, c.optKeyword, c.optConcept, c.optRefTopics, c.optConceptTopics})
        setRightToLeft(option, rightToLeft);
    platform::setDesignAlignment(c.lblText, rightToLeft ? 1 : 0);
    // Texts of the data read right to left wherever the system shows Hebrew so; the tab bar
    // and the menus follow the window.
    for (QWidget* w : std::initializer_list<QWidget*> {
             c.lblSys, c.lblConcept, c.lblTopicPath, c.tvwTopics, c.lblShua, c.lblTopic, c.lblSiman,
             c.lblSeif, c.lblSeifk, c.lblOt, c.lblBook, c.lblBookTopic, c.lblTextBook,
             c.lblTextTopic})
        setRightToLeft(w, s.HebrewDisplay);
    setRightToLeft(c.chkHebrewKeypad, false);
    setRightToLeft(c.chkPushMode, false);
    platform::setDesignAlignment(c.lblConcept, 2);
    platform::setDesignAlignment(c.lblTopicPath, 1);
    c.lblSys->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
    StripAccessKeys(c.window);
}

void MainWindowLogic::SetMainCaptions()
{
    setCaptions();
    setFonts();
    setDirections();
    for (QLabel* label : {c.lblShua, c.lblTopic, c.lblSiman, c.lblSeif, c.lblSeifk, c.lblOt,
                          c.lblBook, c.lblBookTopic, c.lblTextBook, c.lblTextTopic})
        fitLabelText(label);
    if (QWidget* envelope = LoadedEnvelope())
        envelope->setWindowTitle(c.window->windowTitle());
}

void MainWindowLogic::showSystemCaption()
{
    setLabel(c.lblSys, appState().SystemCaption);
}

void MainWindowLogic::applyLayout(int widthTwips)
{
    using platform::heightTwips;
    using platform::leftTwips;
    using platform::setGeometryTwips;
    using platform::topTwips;
    const MainWindowLayout l = MainWindowLayoutFor(widthTwips, appState().HebrewInterface);
    auto setWidth = [](QWidget* w, int width) {
        setGeometryTwips(w, leftTwips(w), topTwips(w), width, heightTwips(w));
    };
    auto setLeft = [](QWidget* w, int left) {
        setGeometryTwips(w, left, topTwips(w), platform::widthTwips(w), heightTwips(w));
    };
    auto bothMembers = [](const ComboPair& pair) {
        return std::array<QWidget*, 2> {pair.member0, pair.member1};
    };
    setWidth(c.tabSearch, l.tabWidth);
    for (QWidget* option : {c.optQuery, c.optKeyword, c.optConcept})
        setWidth(option, l.optionWidth);
    for (QWidget* member : bothMembers(c.cmbQueryPair))
        setWidth(member, l.queryWidth);
    for (QWidget* member : bothMembers(c.cmbKeywordsPair)) {
        setWidth(member, l.keywordsWidth);
        setLeft(member, l.keywordsLeft);
    }
    setWidth(c.lblConcept, l.conceptLabelWidth);
    setLeft(c.cmdEditKeyword, l.editKeywordLeft);
    for (QWidget* member : bothMembers(c.cmbConceptPair))
        setLeft(member, l.conceptLeft);
    setLeft(c.cmdSearch, l.buttonsLeft);
    setLeft(c.cmdExit, l.buttonsLeft);

    // The tree and the list beside it end above the tab page's lower edge, however high the
    // tab bar is drawn.
    const int pageBottom = heightTwips(c.tabSearch)
        - platform::pixelsToTwipsY(c.tabSearch->tabBar()->sizeHint().height()) - 120;
    const int listHeight = std::min(2400, pageBottom - 720);
    setGeometryTwips(c.tvwTopics, 120, 720, 4155, listHeight);
    setGeometryTwips(c.lstTopicsPair.member0, 4320, 720, 2835, listHeight);
    setGeometryTwips(c.lstTopicsPair.member1, 4320, 720, 2835, listHeight);
}

QSize MainWindowLogic::resize(QSize windowTwips)
{
    if (resizing)
        return windowTwips;
    resizing = true;
    const int width = std::max(MainWindowMinimumWidthTwips, windowTwips.width());
    applyLayout(width);
    resizing = false;
    return {width, windowTwips.height()};
}

void MainWindowLogic::firstActivation()
{
    if (QTreeWidgetItem* first = c.tvwTopics->topLevelItem(0))
        c.tvwTopics->setCurrentItem(first);
    c.tabSearch->setCurrentIndex(TabDirect);
    FocusAndSelect(*c.cmbQuery);
}

void MainWindowLogic::RefreshSearchKind()
{
    const MethodOptions options {c.optQuery->isChecked(), c.optKeyword->isChecked(),
                                 c.optRefTopics->isChecked()};
    const SearchMethod method = SearchMethodFor(c.tabSearch->currentIndex(), options);
    appState().SearchKind = method.searchKind;
    appState().CurrentPointCode = method.pointCode;
}

void MainWindowLogic::SearchNow()
{
    RefreshSearchKind();
    switch (appState().SearchKind) {
    case SearchKind::FreeFormulation:
        actions.freeFormulationQuery(*c.cmbQuery, [this] { openConceptList(); });
        break;
    case SearchKind::ConceptNumber:
        searchConceptNumber();
        break;
    default:
        actions.notAvailable();
        break;
    }
}

void MainWindowLogic::openConceptList()
{
    actions.openConceptList(c.window,
                            MainWindowTexts {platform::labelText(c.lblTopicPath),
                                             c.cmbQuery->text(), c.cmbKeywords->text()});
}

void MainWindowLogic::searchConceptNumber()
{
    AppState& s = appState();
    if (IsBlank(c.cmbConcept->text())) {
        ShowExclamation(ErrorTitle(), PickByLanguage(NoConceptNumber));
        c.cmbConcept->widget()->setFocus();
        return;
    }
    if (conceptName.isEmpty()) {
        ShowExclamation(ErrorTitle(), PickByLanguage(NoSuchConcept));
        FocusAndSelect(*c.cmbConcept);
        return;
    }
    ShowBusy();
    RememberEntry(*c.cmbConcept);
    s.SelectedConceptNumber = ConceptNumberOf(c.cmbConcept->text()).value_or(0);
    s.SelectedConceptName = conceptName;
    actions.showConceptReferences(c.window, this);
    ShowNormal();
}

void MainWindowLogic::EnableDirectMethod()
{
    const DirectMethodInputs inputs = DirectMethodInputsFor(appState().SearchKind);
    enableSelector(c.cmbQuery, inputs.query);
    enableSelector(c.cmbKeywords, inputs.keywords);
    c.cmdEditKeyword->setEnabled(inputs.keywords);
    enableSelector(c.cmbConcept, inputs.conceptNumber);
    c.lblConcept->setEnabled(inputs.conceptNumber);
}

void MainWindowLogic::directOptionClicked(SearchKind searchKind)
{
    appState().SearchKind = searchKind;
    EnableDirectMethod();
}

void MainWindowLogic::keywordOptionDoubleClicked()
{
    actions.notAvailable();
}

void MainWindowLogic::conceptOptionDoubleClicked()
{
    FocusAndSelect(*c.cmbConcept);
}

void MainWindowLogic::editKeywordClicked()
{
    actions.notAvailable();
}

void MainWindowLogic::tabChanged(int tab)
{
    if (checkedTab >= 0 && checkedTab < MainTabCount)
        c.mnuTab[checkedTab]->setChecked(false);
    c.mnuTab[tab]->setChecked(true);
    checkedTab = tab;
    RefreshSearchKind();
}

void MainWindowLogic::actionTabChosen(int tab)
{
    if (c.tabSearch->currentIndex() == tab)
        tabChanged(tab); // the check mark the menu took off by itself goes back
    else
        c.tabSearch->setCurrentIndex(tab);
}

void MainWindowLogic::tabDoubleClicked()
{
    switch (c.tabSearch->currentIndex()) {
    case TabDirect:
        if (c.optQuery->isChecked())
            FocusAndSelect(*c.cmbQuery);
        else if (c.optKeyword->isChecked())
            c.cmdEditKeyword->setFocus();
        else
            FocusAndSelect(*c.cmbConcept);
        break;
    case TabTopicTree:
        c.lstTopics->widget()->setFocus();
        break;
    case TabShulchanAroch:
        FocusAndSelect(*c.cmbShua);
        break;
    case TabBookTopic:
        FocusAndSelect(*c.cmbBook);
        break;
    case TabTextual:
        FocusAndSelect(*c.cmbText);
        break;
    }
}

void MainWindowLogic::optionMenuClicked(int option)
{
    AppState& s = appState();
    const bool checked = c.mnuOption[option]->isChecked();
    switch (option) {
    case OptionToolbar:
        s.ShowToolbar = checked;
        break;
    case OptionEnhancedColors:
        s.EnhancedColors = checked;
        break;
    case OptionBeepingMessages:
        s.BeepingMessages = checked;
        break;
    case OptionConfirmExit:
        s.ConfirmExit = checked;
        break;
    case OptionHebrew:
        s.HebrewInterface = checked;
        SetMainCaptions();
        applyLayout(platform::widthTwips(c.window));
        break;
    case OptionShowTopics:
        s.SkipTopicsScreen = !checked;
        break;
    }
}

void MainWindowLogic::saveOptionsClicked()
{
    SaveOptions();
}

void MainWindowLogic::keypadClicked()
{
    appState().HebrewKeypad = c.chkHebrewKeypad->isChecked();
}

void MainWindowLogic::pushModeClicked()
{
    appState().PushMode = c.chkPushMode->isChecked();
    keypad->setKeypadChecked(c.chkPushMode->isChecked());
}

void MainWindowLogic::showConceptName()
{
    setConceptLabel(ConceptNameOf(c.cmbConcept->text()));
}

void MainWindowLogic::instructionsClicked()
{
    ShowHelpOnF1(KeyF1, 0);
}

void MainWindowLogic::topicsClicked()
{
    ShowNormal();
    actions.showTopicsWindow(false);
}

void MainWindowLogic::aboutClicked()
{
    ShowNormal();
    actions.showAbout();
}

void MainWindowLogic::showTopicsAtStartup()
{
    actions.showTopicsWindow(true);
}

void MainWindowLogic::setConceptNumberText(const QString& text)
{
    c.cmbConcept->setText(text);
    showConceptName();
}

void MainWindowLogic::setConceptLabel(const QString& name)
{
    conceptName = name;
    setLabel(c.lblConcept, name);
}

QString MainWindowLogic::conceptLabel() const
{
    return conceptName;
}

} // namespace tavlino
