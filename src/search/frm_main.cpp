/*
 * Builds the main search window. It creates the controls, hands them with the search actions to a
 * MainWindowLogic that holds the window's behaviour, and forwards every control signal and two
 * double clicks to it. load runs the start-up in order: banner, databases with the topic tree,
 * caption, the optional topics screen, tables with the picker lists, placement, then a wait while
 * the topics window is open. The window has a fixed size, and its menu bar and body are laid out
 * again on each resize.
 */
#include "search/frm_main.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/display/twips.h"
#include "platform/system/system_services.h"
#include "search/book_text_search.h"
#include "search/shua_pickers.h"
#include "shell/frm_banner.h"
#include "shell/frm_opener.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace tavlino {

using platform::twipsToPixelsY;

// Fills the Shua, book and topic pickers; load passes this to OpenSystemTables, which runs it once
// the tables are open.
void FillPickerLists(MainWindowControls& controls)
{
    FillShuaList(*controls.cmbShua);
    FillBookLists(*controls.cmbBook, *controls.cmbTextBook);
    FillBookTopicLists(*controls.cmbBookTopic, *controls.cmbTextTopic);
}

frmMain::frmMain(SearchActions actions, QWidget* parent)
    : WindowBase(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // A fixed single border without minimize and maximize buttons.
    setFrame(platform::WindowFrame::fixedDialog());
    // The old windows' own font was an 8-point sans serif; the designed places leave room for
    // no more.
    QFont font(FontFamilyFor(QStringLiteral("MS Sans Serif")));
    font.setPointSize(8);
    setFont(font);
    // The controls must exist before MainWindowLogic, which is built over c.
    CreateMainWindowControls(this, c);
    // Without a handler from the caller, losing the data system unloads this window.
    if (!actions.systemLost) {
        actions.systemLost = [this] {
            // The user has been told; the system choice follows.
            unload();
        };
    }
    windowLogic = std::make_unique<MainWindowLogic>(c, std::move(actions));
    // The fixed border lets the user change neither the width nor the height.
    setFixedSize(platform::twipsToPixelsX(8925),
                 menuBarHeight() + twipsToPixelsY(MainBodyHeightTwips));
    placeMenuAndBody();
    // The connections need windowLogic, so they come last.
    connectControls();
}

frmMain::~frmMain() = default;

void frmMain::connectControls()
{
    // Every connection uses this as its context, so it ends with the window.
    MainWindowLogic* l = windowLogic.get();
    connect(c.cmdSearch, &QPushButton::clicked, this, [l] { l->SearchNow(); });
    connect(c.mnuSearchNow, &QAction::triggered, this, [l] { l->SearchNow(); });
    connect(c.cmdExit, &QPushButton::clicked, this, &frmMain::reject);
    connect(c.mnuExit, &QAction::triggered, this, &frmMain::reject);
    connect(c.optQuery, &QRadioButton::clicked, this,
            [l] { l->directOptionClicked(SearchKind::FreeFormulation); });
    connect(c.optKeyword, &QRadioButton::clicked, this,
            [l] { l->directOptionClicked(SearchKind::KeywordList); });
    connect(c.optConcept, &QRadioButton::clicked, this,
            [l] { l->directOptionClicked(SearchKind::ConceptNumber); });
    connect(c.cmdEditKeyword, &QPushButton::clicked, this, [l] { l->editKeywordClicked(); });
    connect(c.tabSearch, &QTabWidget::currentChanged, this, [l](int tab) { l->tabChanged(tab); });
    connect(c.tabSearch, &QTabWidget::tabBarDoubleClicked, this, [l] { l->tabDoubleClicked(); });
    // Each tab and option menu item passes its own index, captured by value.
    for (int i = 0; i < MainTabCount; ++i)
        connect(c.mnuTab[i], &QAction::triggered, this, [l, i] { l->actionTabChosen(i); });
    for (int i = 0; i < MainOptionCount; ++i)
        connect(c.mnuOption[i], &QAction::triggered, this, [l, i] { l->optionMenuClicked(i); });
    connect(c.mnuSaveOptions, &QAction::triggered, this, [l] { l->saveOptionsClicked(); });
    connect(c.mnuInstructions, &QAction::triggered, this, [l] { l->instructionsClicked(); });
    connect(c.mnuTopics, &QAction::triggered, this, [l] { l->topicsClicked(); });
    connect(c.mnuAbout, &QAction::triggered, this, [l] { l->aboutClicked(); });
    connect(c.chkHebrewKeypad, &QCheckBox::clicked, this, [l] { l->keypadClicked(); });
    connect(c.chkPushMode, &QCheckBox::clicked, this, [l] { l->pushModeClicked(); });
    // The current item can become null, for example when the tree is cleared; the node number is
    // kept in the item's user-role data.
    connect(c.tvwTopics, &QTreeWidget::currentItemChanged, this, [l](QTreeWidgetItem* item) {
        if (item)
            l->topicNodeClicked(item->data(0, Qt::UserRole).toInt());
    });
    connect(c.tvwTopics, &QTreeWidget::itemDoubleClicked, this, [l] { l->topicDoubleClicked(); });
    // Double clicks on option buttons reach the window through an event filter.
    c.optKeyword->installEventFilter(this);
    c.optConcept->installEventFilter(this);
}

void frmMain::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button: Escape leaves it open, as a stray key must not end the
    // use of the data system.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    WindowBase::keyPressEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == c.optKeyword)
            windowLogic->keywordOptionDoubleClicked();
        else if (watched == c.optConcept)
            windowLogic->conceptOptionDoubleClicked();
    }
    // The base class still gets the event, so the double click also reaches the button.
    return WindowBase::eventFilter(watched, event);
}

void frmMain::load()
{
    AppState& s = appState();
    // The moment is taken before the banner shows, and WaitSince counts from it.
    const double moment = platform::systemServices().secondsSinceMidnight();
    banner = ShowBanner();
    windowLogic->prepare();
    // A failed opening ends the start-up; closeAfterFailedOpening closes the banner and unloads
    // the window.
    if (!OpenSystemDatabases([this] { windowLogic->BuildTopicTree(); })) {
        closeAfterFailedOpening();
        return;
    }
    windowLogic->showSystemCaption();
    WaitSince(moment, 3);
    if (!s.SkipTopicsScreen) {
        ShowNormal();
        windowLogic->showTopicsAtStartup();
    }
    if (!OpenSystemTables([this] { FillPickerLists(c); })) {
        closeAfterFailedOpening();
        return;
    }
    // The first activate call then runs firstActivation, once.
    FirstActivation = true;
    // Screens at least 12000 twips wide get a left margin of 60 twips; the top margin is always 60
    // twips.
    move(platform::twipsToPixelsX(platform::screenWidthTwips() >= 12000 ? 60 : 0),
         twipsToPixelsY(60));
    // Start-up waits here, handling events, until the topics window closes.
    while (s.TopicsWindowOpen)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    closeBanner();
    // The layout follows the window's width in twips.
    windowLogic->applyLayout(platform::widthTwips(this));
}

void frmMain::closeBanner()
{
    // The user may have closed it already.
    if (banner)
        banner->unload();
}

void frmMain::closeAfterFailedOpening()
{
    // The user has been told why; the window closes unshown and the system choice follows.
    closeBanner();
    ShowNormal();
    unload();
}

void frmMain::activate()
{
    // FirstActivation set by load makes the logic's first-activation step run on the first
    // activation only.
    if (FirstActivation) {
        windowLogic->firstActivation();
        FirstActivation = false;
    }
    windowLogic->RefreshSearchKind();
    if (appState().OpenerOpen)
        CloseOpenerAndMaximizeEnvelope();
    ShowNormal();
}

int frmMain::menuBarHeight() const
{
    return c.menuBar->sizeHint().height();
}

void frmMain::placeMenuAndBody()
{
    // The menu bar knows its height only once its fonts are settled.
    const int menuHeight = menuBarHeight();
    const int fixedHeight = menuHeight + twipsToPixelsY(MainBodyHeightTwips);
    // setFixedHeight is called only when the height differs, so the resize it causes does not call
    // it again.
    if (minimumHeight() != fixedHeight || maximumHeight() != fixedHeight)
        setFixedHeight(fixedHeight);
    c.menuBar->setGeometry(0, 0, width(), menuHeight);
    c.body->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    WindowBase::resizeEvent(event);
    // A minimized window keeps its layout.
    if (isMinimized())
        return;
    placeMenuAndBody();
    // The logic gets the new size in twips.
    windowLogic->resize(QSize(platform::widthTwips(this), platform::heightTwips(this)));
}

} // namespace tavlino
