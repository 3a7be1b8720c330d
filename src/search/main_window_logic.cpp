/*
 * Turns the main search window's events into application state and actions. Loading runs prepare,
 * which sets check marks from appState, binds the selector pairs and wires their signals. A search
 * runs SearchNow: RefreshSearchKind reads the current tab and option buttons through
 * SearchMethodFor into appState, stepFor asks that tab's logic for a SearchStep, and carryOut
 * performs it through the SearchActions callbacks. The Topic Tree tab mirrors the TopicTree nodes
 * as QTreeWidgetItems stored in topicItems, indexed by node, so tree items, list rows and nodes
 * map to one another. BuildTopicTree must run before the topic handlers do anything.
 */
#include "search/main_window_logic.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/options_files.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/db/db_error.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "results/concept_references.h"
#include "search/free_formulation.h"
#include "search/frm_make_list.h"
#include "search/frm_topics.h"
#include "search/search_texts.h"
#include "search/selector_history.h"
#include "shell/frm_opener.h"
#include "shell/hebrew_widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <stdexcept>

namespace tavlino {

// On the Direct tab the query button wins over the keyword button, and the concept-number method
// is the fallback when neither is checked. refTopics counts only on tab 3: for example, tab 3 with
// refTopics false gives BookConceptTopics with point code 4001.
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
        // Any index outside TabDirect..TabTextual, such as -1 from a tab widget with no current
        // page, throws here instead of returning SearchKind::None.
        throw std::out_of_range("no such tab of the main window");
    }
}

// Each default callback goes to the program's own function; showReferences wraps
// OpenReferencesWindow in a lambda. systemLost stays empty, so carryOut skips it unless the owner
// assigns one.
SearchActions::SearchActions()
    : freeFormulationQuery(&FreeFormulationQuery)
    , openConceptList(&OpenConceptList)
    , showConceptReferences(&ShowConceptReferences)
    , showReferences([](QWidget* opener) { OpenReferencesWindow(opener); })
    , editKeywords(&ShowMakeList)
    , notAvailable(&TellSearchNotAvailable)
    , showTopicsWindow(&ShowTopicsWindow)
    , showAbout(&ShowAboutBox)
{ }

namespace {

// A failed check during a drop-down closes it, once the list has finished opening.
void CloseDropDown(QWidget* picker)
{
    // The queued call runs only after the current event handler returns. With picker as the
    // context object, the call is dropped if the picker is destroyed first.
    QMetaObject::invokeMethod(
        picker,
        [picker] {
            // Only the two picker types are handled: a plain QComboBox closes through hidePopup
            // and a VPComboBox through hideDropDown. Any other widget stays open.
            if (auto* combo = qobject_cast<QComboBox*>(picker))
                combo->hidePopup();
            else if (auto* list = qobject_cast<platform::VPComboBox*>(picker))
                list->hideDropDown();
        },
        Qt::QueuedConnection);
}

} // namespace

void TellSearchNotAvailable()
{
    ShowNormal();
    ShowInformation(PickByLanguage(texts::Tavlino), PickByLanguage(texts::SearchNotAvailable));
}

// c is a reference, so the controls must outlive this object. The keypad helper works over the
// Hebrew keypad and push-mode check boxes.
MainWindowLogic::MainWindowLogic(MainWindowControls& controls, SearchActions actions)
    : c(controls)
    , view_(controls)
    , actions(std::move(actions))
    , keypad(std::make_unique<CheckBoxKeypadSwitches>(c.chkHebrewKeypad, c.chkPushMode))
{ }

MainWindowLogic::~MainWindowLogic() = default;

void MainWindowLogic::prepare()
{
    const AppState& s = appState();
    // The keypad check boxes appear only when the display is not Hebrew, and only then is the
    // Hebrew menu entry hidden.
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
    // The menu entry shows the inverse of SkipTopicsScreen; optionMenuClicked inverts it back.
    c.mnuOption[OptionShowTopics]->setChecked(!s.SkipTopicsScreen);
    bindSelectors();
    SetMainCaptions();
    // The starting width is never below the minimum, even if the window is narrower.
    applyLayout(std::max(MainWindowMinimumWidthTwips, platform::widthTwips(c.window)));
    c.optQuery->setChecked(true);
    // QRadioButton::setChecked does not emit clicked, so the handler is called directly to set
    // SearchKind and enable the Direct inputs.
    directOptionClicked(SearchKind::FreeFormulation);
    // The Sefer & Topic tab starts on the references of the books' Teshuva summaries; its
    // option buttons stand on a page of their own, apart from those of the Direct Search tab.
    c.optRefTopics->setChecked(true);
}

void MainWindowLogic::bindSelectors()
{
    view_.bindSelectors();
    // This binding and connectSelectors use the selector pointers in c, so they follow the view's
    // binding.
    shulchanAroch.bind({c.cmbShua, c.cmbTopic, c.cmbSiman, c.cmbSeif, c.cmbSeifk, c.cmbOt});
    connectSelectors();
    // The pickers below the part wait for a part.
    shulchanAroch.pickers().changed(ShuaLevel::Part);
}

void MainWindowLogic::connectSelectors()
{
    // Using the window as context ends every connection when the window is destroyed.
    QObject* context = c.window;
    // A key in the keyword selector goes on to the keyword window's entry line; Escape stays.
    QObject::connect(c.cmbKeywords, &platform::SelectorControl::keyPress, context,
                     [this](int& keyAscii) {
                         if (keyAscii == 27)
                             return;
                         // The key is kept in PendingKeywordKey for the keyword window to pick up.
                         // Setting keyAscii to 0 through the reference stops the selector from
                         // taking it itself.
                         appState().PendingKeywordKey = int16_t(keyAscii);
                         keyAscii = 0;
                         editKeywordClicked();
                     });
    QObject::connect(c.lstTopics, &platform::SelectorControl::clicked, context,
                     [this] { topicListClicked(); });
    QObject::connect(c.lstTopics, &platform::SelectorControl::doubleClicked, context,
                     [this] { topicDoubleClicked(); });
    // places lists the pickers in the order of the ShuaLevel values, so ShuaLevel(i) names the
    // level of places[i]; reordering either breaks the mapping.
    const platform::ComboSelector* places[]
        = {c.cmbShua, c.cmbTopic, c.cmbSiman, c.cmbSeif, c.cmbSeifk, c.cmbOt};
    for (int i = 0; i < 6; ++i) {
        const auto level = ShuaLevel(i);
        for (auto signal :
             {&platform::SelectorControl::changed, &platform::SelectorControl::clicked})
            QObject::connect(places[i], signal, context,
                             [this, level] { shulchanAroch.pickers().changed(level); });
        QObject::connect(places[i], &platform::SelectorControl::lostFocus, context,
                         [this, level] { shulchanAroch.pickers().left(level); });
        // The part picker gets no fill-on-drop handler; only the lower levels fill their list when
        // dropped down.
        if (level == ShuaLevel::Part)
            continue;
        QObject::connect(places[i], &platform::SelectorControl::droppedDown, context,
                         [this, level, picker = places[i]] {
                             // When the level's list cannot be filled, the open drop-down is
                             // closed rather than shown.
                             if (!shulchanAroch.pickers().FillLevelList(level))
                                 CloseDropDown(picker->widget());
                         });
    }
    QObject::connect(c.cmbConcept, &platform::SelectorControl::changed, context,
                     [this] { showConceptName(); });
    QObject::connect(c.cmbConcept, &platform::SelectorControl::clicked, context,
                     [this] { showConceptName(); });
    // Only the query and text selectors take keys from the keypad.
    for (platform::ComboSelector* typed : {c.cmbQuery, c.cmbText})
        ConnectKeypadKeys(*typed, *keypad, context);
}

void MainWindowLogic::SetMainCaptions()
{
    view_.SetMainCaptions();
}

void MainWindowLogic::showSystemCaption()
{
    view_.showSystemCaption(appState().SystemCaption);
}

void MainWindowLogic::applyLayout(int widthTwips)
{
    view_.applyLayout(widthTwips);
}

QSize MainWindowLogic::resize(QSize windowTwips)
{
    // applyLayout can resize the window and re-enter here; the nested call returns the requested
    // size unchanged.
    if (resizing)
        return windowTwips;
    resizing = true;
    // A width below MainWindowMinimumWidthTwips is raised to it; the height passes through as
    // asked.
    const int width = std::max(MainWindowMinimumWidthTwips, windowTwips.width());
    applyLayout(width);
    resizing = false;
    return {width, windowTwips.height()};
}

void MainWindowLogic::firstActivation()
{
    if (QTreeWidgetItem* first = c.tvwTopics->topLevelItem(0))
        c.tvwTopics->setCurrentItem(first);
    // Called directly so the topic list fills for node 0. It returns at once while the tree is
    // empty.
    topicNodeClicked(0);
    c.tabSearch->setCurrentIndex(TabDirect);
    // Already visible, the tab raised no change: its Action entry still takes the check mark.
    if (checkedTab != TabDirect)
        tabChanged(TabDirect);
    FocusAndSelect(*c.cmbQuery);
}

void MainWindowLogic::RefreshSearchKind()
{
    // The buttons are read live, so SearchKind and CurrentPointCode always match what is on screen
    // at search time.
    const MethodOptions options {c.optQuery->isChecked(), c.optKeyword->isChecked(),
                                 c.optRefTopics->isChecked()};
    const SearchMethod method = SearchMethodFor(c.tabSearch->currentIndex(), options);
    appState().SearchKind = method.searchKind;
    appState().CurrentPointCode = method.pointCode;
}

void MainWindowLogic::SearchNow()
{
    RefreshSearchKind();
    carryOut(stepFor(appState().SearchKind));
}

SearchStep MainWindowLogic::stepFor(SearchKind kind)
{
    switch (kind) {
    case SearchKind::FreeFormulation:
    case SearchKind::KeywordList:
        // Both direct kinds go to the direct logic with the keyword text. The concept-number logic
        // also gets the name last shown under its entry.
        return direct.searchNow(kind, c.cmbKeywords->text());
    case SearchKind::ConceptNumber:
        return conceptNumber.searchNow(c.cmbConcept->text(), conceptName);
    case SearchKind::TopicTree:
        return topicTree.searchNow();
    case SearchKind::ShulchanAroch:
        return shulchanAroch.searchNow();
    case SearchKind::BookReferenceTopics:
    case SearchKind::BookConceptTopics:
        return bookTopic.searchNow(*c.cmbBook, *c.cmbBookTopic);
    case SearchKind::Textual:
        return textual.searchNow(*c.cmbText, *c.cmbTextBook, *c.cmbTextTopic);
    case SearchKind::None:
        break;
    }
    // SearchKind::None and any step the switch leaves end as the not-available message.
    return SearchStep::notAvailable();
}

void MainWindowLogic::carryOut(const SearchStep& step)
{
    AppState& s = appState();
    switch (step.action) {
    case SearchStep::Action::NotAvailable:
        actions.notAvailable();
        break;
    case SearchStep::Action::Refuse: {
        ShowExclamation(ErrorTitle(), PickByLanguage(step.message));
        platform::ComboSelector* entry = nullptr;
        // Only the concept-number entry gets focus, and selection when selectEntry is set.
        // EditKeyword focuses the button, and None leaves focus where it was.
        switch (step.entry) {
        case SearchStep::Entry::ConceptNumber:
            entry = c.cmbConcept;
            break;
        case SearchStep::Entry::EditKeyword:
            c.cmdEditKeyword->setFocus();
            break;
        case SearchStep::Entry::None:
            break;
        }
        if (entry && step.selectEntry)
            FocusAndSelect(*entry);
        else if (entry)
            entry->widget()->setFocus();
        break;
    }
    case SearchStep::Action::FreeFormulation:
        actions.freeFormulationQuery(*c.cmbQuery, [this] { openConceptList(); });
        break;
    case SearchStep::Action::KeywordSearch:
        ShowBusy();
        RememberEntry(*c.cmbKeywords);
        s.QueryWords = SplitIntoWords(c.cmbKeywords->text());
        try {
            BuildConceptQuery();
        } catch (const db::DbError& e) {
            ShowNormal();
            ShowExclamation(ErrorTitle(), e.message());
            break;
        }
        openConceptList();
        ShowNormal();
        break;
    case SearchStep::Action::EditKeywords:
        ShowBusy();
        actions.editKeywords(*c.cmbKeywords, c.window);
        ShowNormal();
        // Focus moves to the keyword option only if the keyword window left non-blank text.
        if (!c.cmbKeywords->text().trimmed().isEmpty())
            c.optKeyword->setFocus();
        break;
    case SearchStep::Action::ExpandTopic:
        if (QTreeWidgetItem* item = topicItem(topicTree.selectedNode()))
            item->setExpanded(true);
        c.tvwTopics->setFocus();
        break;
    case SearchStep::Action::ConceptReferences:
        ShowBusy();
        RememberEntry(*c.cmbConcept);
        s.SelectedConceptNumber = step.conceptNumber;
        s.SelectedConceptName = step.conceptName;
        actions.showConceptReferences(c.window, this);
        ShowNormal();
        break;
    case SearchStep::Action::Stop:
        break;
    case SearchStep::Action::ConceptList:
        // An empty SQL keeps the ConceptListSql already in appState.
        if (!step.conceptListSql.isEmpty())
            s.ConceptListSql = step.conceptListSql;
        openConceptList();
        break;
    case SearchStep::Action::References:
        actions.showReferences(c.window);
        ShowNormal();
        break;
    }
    // Runs after every step, Stop included, so a data system lost during any search reaches
    // systemLost when one is set.
    if (DataSystemLost() && actions.systemLost)
        actions.systemLost();
}

void MainWindowLogic::openConceptList()
{
    // The concept list gets the topic path label, the query text and the keyword text.
    actions.openConceptList(c.window,
                            MainWindowTexts {platform::labelText(c.lblTopicPath),
                                             c.cmbQuery->text(), c.cmbKeywords->text()});
}

void MainWindowLogic::EnableDirectMethod()
{
    view_.enableDirectInputs(DirectMethodInputsFor(appState().SearchKind));
}

void MainWindowLogic::directOptionClicked(SearchKind searchKind)
{
    appState().SearchKind = searchKind;
    EnableDirectMethod();
}

void MainWindowLogic::keywordOptionDoubleClicked()
{
    // A double click on the keyword option and the edit button both take this same path.
    carryOut(direct.editKeywords());
}

void MainWindowLogic::conceptOptionDoubleClicked()
{
    FocusAndSelect(*c.cmbConcept);
}

void MainWindowLogic::editKeywordClicked()
{
    carryOut(direct.editKeywords());
}

void MainWindowLogic::tabChanged(int tab)
{
    // checkedTab is -1 until the first change. Unchecking the previous entry keeps the check mark
    // on the current tab's menu entry alone.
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
    // The entry's check state is copied into AppState as it stands when the handler runs.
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
        // Switching the interface language re-captions and relays out at the current width,
        // without the minimum-width clamp.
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
    // Push mode also goes to the keypad helper, not only to appState.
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
    // Ends any busy cursor before the topics window opens.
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

void MainWindowLogic::BuildTopicTree()
{
    c.tvwTopics->clear();
    topicItems.clear();
    // Without an open main database the tree and topicItems stay empty.
    if (!appState().MainDb)
        return;
    topicTree.build(*appState().MainDb);
    // The visual-order delegate is installed once; the cast check avoids installing it again on a
    // rebuild.
    if (!appState().HebrewDisplay
        && !qobject_cast<platform::VisualOrderDelegate*>(c.tvwTopics->itemDelegate()))
        platform::paintInVisualOrder(c.tvwTopics);
    const TopicTree& tree = topicTree.tree();
    topicItems.reserve(size_t(tree.size()));
    // Parents come before their children in the tree's order, so each item's parent exists.
    for (int i = 0; i < tree.size(); ++i) {
        const TopicNode& node = tree.node(i);
        auto* item = node.parent < 0 ? new QTreeWidgetItem(c.tvwTopics)
                                     : new QTreeWidgetItem(topicItems[size_t(node.parent)]);
        item->setText(0, node.text);
        // Each item carries its node index both as its place in topicItems and as UserRole data;
        // topicItem and topicListClicked rely on both matching.
        item->setData(0, Qt::UserRole, i);
        topicItems.push_back(item);
    }
    topicItems.front()->setExpanded(true);
}

QTreeWidgetItem* MainWindowLogic::topicItem(int node) const
{
    // Out-of-range nodes, such as -1 for no selection, give nullptr.
    return node >= 0 && node < int(topicItems.size()) ? topicItems[size_t(node)] : nullptr;
}

void MainWindowLogic::topicNodeClicked(int node)
{
    if (topicItems.empty())
        return;
    const TopicList list = topicTree.selectNode(node);
    platform::setLabelText(c.lblTopicPath, topicTree.pathCaption(), !appState().HebrewDisplay);
    platform::ListSelector& topics = *c.lstTopics;
    topics.clear();
    for (const TopicListRow& row : list.rows) {
        topics.addItem(row.text);
        // Each list row keeps its tree node index as item data, which topicListClicked maps back
        // to a tree item.
        topics.setItemData(topics.newIndex(), row.node);
    }
    // The selection the program makes raises the list's click; that click does nothing.
    SuppressTopicListClick = true;
    topics.setListIndex(list.selectedRow);
    SuppressTopicListClick = false;
}

void MainWindowLogic::topicListClicked()
{
    if (SuppressTopicListClick) {
        // The flag is cleared here as well, in case the program's click arrives after
        // topicNodeClicked has reset it.
        SuppressTopicListClick = false;
        return;
    }
    const int row = c.lstTopics->listIndex();
    if (row < 0)
        return;
    QTreeWidgetItem* item = topicItem(c.lstTopics->itemData(row));
    if (!item)
        return;
    item->setExpanded(true);
    // The tree's own notification of its new current node runs the node's click.
    if (c.tvwTopics->currentItem() == item)
        topicNodeClicked(item->data(0, Qt::UserRole).toInt());
    else
        c.tvwTopics->setCurrentItem(item);
}

void MainWindowLogic::topicDoubleClicked()
{
    // Only a leaf starts a search; a node with children, or an empty tree, does nothing.
    if (topicItems.empty() || topicTree.selectedHasChildren())
        return;
    SearchNow();
}

void MainWindowLogic::setConceptNumberText(const QString& text)
{
    c.cmbConcept->setText(text);
    // Setting the number text also refreshes the name label under it.
    showConceptName();
}

void MainWindowLogic::setConceptLabel(const QString& name)
{
    // The name is kept for stepFor's concept-number search and for conceptLabel.
    conceptName = name;
    view_.showConceptName(name);
}

QString MainWindowLogic::conceptLabel() const
{
    return conceptName;
}

} // namespace tavlino
