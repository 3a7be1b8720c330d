/*
 * A window showing the subject areas of the open data system in two columns of labels under a
 * title, with an Info button that reports how much data the system holds. It is built and laid out
 * once in twips. load fills in the texts, directions and lines, and marks the window as open in
 * the application state. Every way of closing goes through okClicked, which keeps the "skip at
 * start-up" choice. Both done and the destructor clear the open flag. ShowTopicsWindow creates the
 * window on the heap, so it can outlive its caller when shown without waiting.
 */
#include "search/frm_topics.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "platform/db/db_error.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/windows/modal_runner.h"
#include "search/search_texts.h"
#include "search/topics_overview.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tavlino {

using platform::setGeometryTwips;

namespace {

constexpr int RowsPerColumn = 17;
constexpr int RowStepTwips = 255;
constexpr int ColumnWidthTwips = 4500;
constexpr int RightColumnLeftTwips = 4680;
constexpr int LeftColumnLeftTwips = 60;
constexpr int PanelTopTwips = 600;
constexpr int PanelWidthTwips = 9240;
// 17 × 255 + 120 = 4455 twips: room for one column of rows plus a margin.
constexpr int PanelHeightTwips = RowsPerColumn * RowStepTwips + 120;

} // namespace

frmTopics::frmTopics(bool atStartup, QWidget* parent)
    : WindowBase(parent)
    , atStartup(atStartup)
{
    setObjectName(QStringLiteral("frmTopics"));
    setFrame(platform::WindowFrame::fixedDialog());
    lblTopics = new QLabel(this);
    lblTopics->setObjectName(QStringLiteral("lblTopics"));
    pnlTopics = new QFrame(this);
    pnlTopics->setObjectName(QStringLiteral("pnlTopics"));
    pnlTopics->setFrameShape(QFrame::Panel);
    pnlTopics->setFrameShadow(QFrame::Sunken);
    // All TopicLineCount labels are children of the panel, so their positions are measured from
    // the panel and not from the window.
    for (int i = 0; i < TopicLineCount; ++i) {
        auto* label = new QLabel(pnlTopics);
        label->setObjectName(QStringLiteral("lblTopic%1").arg(i));
        lblTopic.append(label);
    }
    cmdInfo = new QPushButton(this);
    cmdInfo->setObjectName(QStringLiteral("cmdInfo"));
    cmdInfo->setAutoDefault(false);
    cmdExit = new QPushButton(this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Exit is the default button and the only one with auto-default, so Enter closes the window.
    cmdExit->setDefault(true);
    chkNoMore = new QCheckBox(this);
    chkNoMore->setObjectName(QStringLiteral("chkNoMore"));
    chkNoMore->hide();
    connect(cmdInfo, &QPushButton::clicked, this, &frmTopics::infoClicked);
    connect(cmdExit, &QPushButton::clicked, this, &frmTopics::okClicked);
    placeControls();
    // Key preview: F1 reaches the window from whichever control has the focus.
    for (QWidget* w : {static_cast<QWidget*>(cmdInfo), static_cast<QWidget*>(cmdExit),
                       static_cast<QWidget*>(chkNoMore)})
        w->installEventFilter(this);
}

frmTopics::~frmTopics()
{
    // Covers a loaded window destroyed without passing through done. A window that was never
    // loaded never set the flag, so it is left alone.
    if (isLoaded())
        appState().TopicsWindowOpen = false;
}

void frmTopics::placeControls()
{
    // The window is 9480 twips wide: the panel plus 120 twips of margin on each side.
    const int windowWidth = PanelWidthTwips + 240;
    setGeometryTwips(lblTopics, 120, 120, PanelWidthTwips, 420);
    setGeometryTwips(pnlTopics, 120, PanelTopTwips, PanelWidthTwips, PanelHeightTwips);
    // The right-hand column holds lines 0 to 16 from the top, the left-hand one 17 to 33.
    for (int i = 0; i < TopicLineCount; ++i) {
        const int row = i < RowsPerColumn ? i : i - RowsPerColumn;
        const int left = i < RowsPerColumn ? RightColumnLeftTwips : LeftColumnLeftTwips;
        setGeometryTwips(lblTopic[i], left, 60 + row * RowStepTwips, ColumnWidthTwips,
                         RowStepTwips);
    }
    // Buttons start at 600 + 4455 + 120 = 5175 twips. Exit's left edge is at 9480 − 1335 = 8145
    // and Info's at 9480 − 2670 = 6810, leaving 120 twips between them. The window is 5175 + 375 +
    // 120 = 5670 twips high.
    const int buttonsTop = PanelTopTwips + PanelHeightTwips + 120;
    setGeometryTwips(cmdExit, windowWidth - 120 - 1215, buttonsTop, 1215, 375);
    setGeometryTwips(cmdInfo, windowWidth - 2 * (120 + 1215), buttonsTop, 1215, 375);
    setGeometryTwips(chkNoMore, 120, buttonsTop + 60, 5400, 255);
    setFixedSize(platform::twipsToPixelsX(windowWidth),
                 platform::twipsToPixelsY(buttonsTop + 375 + 120));
}

void frmTopics::load()
{
    const AppState& s = appState();
    // Visual order applies outside Hebrew display: Hebrew text is drawn in the order it is stored.
    const bool visualOrder = !s.HebrewDisplay;
    for (QLabel* label : lblTopic) {
        label->setFont(CustomFontOf(0, 12));
        label->setAlignment(platform::absoluteAlignment(1) | Qt::AlignVCenter);
        // Each label starts out right-to-left. The else branch below turns labels back to
        // left-to-right in visual mode.
        platform::setRightToLeft(label, true);
        label->show();
    }
    lblTopics->setFont(CustomFontOf(2, 16));
    lblTopics->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    platform::setRightToLeft(lblTopics, true);
    setWindowTitle(PickByLanguage(texts::TopicsWindowTitle));
    cmdInfo->setText(PickByLanguage(texts::TopicsInfoCaption));
    cmdExit->setText(PickByLanguage(texts::TopicsOkCaption));
    chkNoMore->setText(PickByLanguage(texts::SkipTopicsCaption));
    chkNoMore->setChecked(s.SkipTopicsScreen);
    // The skip box is shown only at start-up. okClicked saves its state only when the box is
    // visible.
    chkNoMore->setVisible(atStartup);
    platform::setLabelText(lblTopics, PickByLanguage(texts::TopicsListTitle) + s.SystemCaption,
                           visualOrder);
    if (s.HebrewDisplay) {
        const bool rtl = s.HebrewInterface;
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(cmdInfo),
                           static_cast<QWidget*>(cmdExit)})
            platform::setRightToLeft(w, rtl);
        platform::setRightToLeft(chkNoMore, PickByLanguage(false, true));
        StripAccessKeys(this);
    } else {
        // Visual mode: the window reads left to right; stored Hebrew is drawn as stored.
        platform::setRightToLeft(this, false);
        platform::setRightToLeft(lblTopics, false);
        for (QLabel* label : lblTopic)
            platform::setRightToLeft(label, false);
    }
    // Each of the first TopicLineCount lines is indexed directly, so ReadTopicLines must return at
    // least that many.
    const QStringList lines = ReadTopicLines();
    for (int i = 0; i < TopicLineCount; ++i)
        platform::setLabelText(lblTopic[i], lines[i], visualOrder);
    appState().TopicsWindowOpen = true;
    CenterForm(*this);
}

void frmTopics::activate()
{
    // Focus goes to Exit only when it can take it.
    if (cmdExit->isEnabled())
        cmdExit->setFocus();
    appState().CurrentPointCode = 4;
}

void frmTopics::infoClicked()
{
    try {
        ShowInformation(PickByLanguage(texts::DataAmountTitle),
                        DataAmountsText(CountSystemData()));
    } catch (const db::DbError& e) {
        ShowExclamation(ErrorTitle(), e.message());
    }
    cmdExit->setFocus();
}

void frmTopics::okClicked()
{
    // The first argument tells whether the box is visible, so a window opened from the menu does
    // not save the hidden box's state.
    KeepSkipTopicsChoice(!chkNoMore->isHidden(), chkNoMore->isChecked());
    unload();
}

void frmTopics::exitWindow()
{
    // OK is also the cancel button: Escape and the close box keep the choice too.
    okClicked();
}

void frmTopics::done(int result)
{
    // The flag is cleared before the base class finishes closing.
    appState().TopicsWindowOpen = false;
    WindowBase::done(result);
}

bool frmTopics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && ShowHelpOnF1(*static_cast<QKeyEvent*>(event)))
        return true;
    return WindowBase::eventFilter(watched, event);
}


void ShowTopicsWindow(bool atStartup)
{
    // The window is on the heap and deletes itself on close. A window shown modeless at start-up
    // outlives this call; a modal one is deleted once runModal returns.
    auto* topics = new frmTopics(atStartup);
    topics->setAttribute(Qt::WA_DeleteOnClose);
    if (atStartup)
        platform::modalRunner().showModeless(*topics);
    else
        platform::modalRunner().runModal(*topics);
}

} // namespace tavlino
