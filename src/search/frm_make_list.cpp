/*
 * A modal window for building the keyword line of the Direct Search tab. Its left side lists every
 * keyword of the index, and its right side lists the keywords chosen so far. Loading reads the
 * keyword table and takes the selector's current text as the starting choice. Loading also binds
 * one member of each native/VP control pair and wires keys, clicks and double-clicks. The buttons
 * change a KeywordChoice and mirror it in the chosen list; OK writes the joined line back to the
 * selector and closes. For the native combo, a separate list view is kept under the edit line,
 * sharing the combo's model, so the whole list stays visible while the user types.
 */
#include "search/frm_make_list.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/controls/key_notifications.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"
#include "platform/db/db_error.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/windows/modal_runner.h"
#include "search/search_texts.h"
#include "shell/hebrew_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tavlino {

using platform::setGeometryTwips;

namespace {

// Keys as the key-down notification gives them.
const int KeyCodeUp = platform::oldKeyCodeOf(Qt::Key_Up);
const int KeyCodeDown = platform::oldKeyCodeOf(Qt::Key_Down);
const int KeyCodeF7 = platform::oldKeyCodeOf(Qt::Key_F7);

// A combo whose list is always shown below it: no button to drop the list down, and the edit
// line takes the whole box.
class SimpleComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // Left empty so the drop-down never opens; the list is shown instead by the view that
    // showListAlways places beneath the combo.
    void showPopup() override { }

protected:
    // Draws only the frame and the edit field, so no arrow button appears.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
    }

    // Runs the base handling first, because that is what places the edit line, and only then
    // stretches the edit line over the whole box.
    bool event(QEvent* event) override
    {
        const bool handled = QComboBox::event(event);
        // QComboBox places its edit line beside the button on these.
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            if (QLineEdit* line = lineEdit()) {
                const int frame
                    = style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, this);
                // The edit line gets the box minus the frame, plus one extra pixel at each side.
                // For example, with a 2-pixel frame on a 100×20 box, the edit line lands at (3,2)
                // with a size of 94×16.
                line->setGeometry(rect().adjusted(frame + 1, frame, -frame - 1, -frame));
            }
            break;
        default:
            break;
        }
        return handled;
    }
};

} // namespace

// Both members of each entry/selected pair are built here with identical geometry. load later
// binds just one member of each pair, according to the display mode.
MakeList::MakeList(platform::ComboSelector& cmbKeywords, QWidget* parent)
    : WindowBase(parent)
    , cmbKeywords(cmbKeywords)
{
    setObjectName(QStringLiteral("MakeList"));
    setFrame(platform::WindowFrame::fixedDialog());
    EntryList0 = new SimpleComboBox(this);
    EntryList0->setObjectName(QStringLiteral("EntryList0"));
    EntryList0->setEditable(true);
    EntryList0->setMaxVisibleItems(20);
    EntryList1 = new platform::VPComboBox(this);
    EntryList1->setObjectName(QStringLiteral("EntryList1"));
    EntryList1->setEditable(true);
    SelList0 = new QListWidget(this);
    SelList0->setObjectName(QStringLiteral("SelList0"));
    SelList1 = new platform::VPListBox(this);
    SelList1->setObjectName(QStringLiteral("SelList1"));
    // Auto-default is off on every button, so focus moving among them never changes the default
    // button; setDefault alone decides which button Enter presses.
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    CmdAdd = button("CmdAdd");
    CmdRemove = button("CmdRemove");
    CmdClear = button("CmdClear");
    CmdOk = button("CmdOk");
    CmdCancel = button("CmdCancel");
    lblAvail = new QLabel(this);
    lblSel = new QLabel(this);
    // The two keypad boxes stay hidden unless load finds a non-Hebrew display.
    chkHebrewKeypad = new QCheckBox(QStringLiteral("(F8) Hebrew Keypad"), this);
    chkPushMode = new QCheckBox(QStringLiteral("(F9) Hebrew Push Mode"), this);
    chkHebrewKeypad->hide();
    chkPushMode->hide();

    setGeometryTwips(lblAvail, 120, 120, 3600, 255);
    setGeometryTwips(EntryList0, 120, 420, 3600, 375);
    setGeometryTwips(EntryList1, 120, 420, 3600, 375);
    setGeometryTwips(lblSel, 5520, 120, 3600, 255);
    setGeometryTwips(SelList0, 5520, 420, 3600, 3600);
    setGeometryTwips(SelList1, 5520, 420, 3600, 3600);
    setGeometryTwips(CmdAdd, 3840, 420, 1560, 375);
    setGeometryTwips(CmdRemove, 3840, 900, 1560, 375);
    setGeometryTwips(CmdClear, 3840, 1380, 1560, 375);
    setGeometryTwips(CmdOk, 3840, 3165, 1560, 375);
    setGeometryTwips(CmdCancel, 3840, 3645, 1560, 375);
    setGeometryTwips(chkHebrewKeypad, 120, 3405, 3600, 255);
    setGeometryTwips(chkPushMode, 120, 3705, 3600, 255);
    setFixedSize(platform::twipsToPixelsX(9240), platform::twipsToPixelsY(4200));
    connect(CmdAdd, &QPushButton::clicked, this, &MakeList::addClicked);
    connect(CmdRemove, &QPushButton::clicked, this, &MakeList::removeClicked);
    connect(CmdClear, &QPushButton::clicked, this, &MakeList::clearClicked);
    connect(CmdOk, &QPushButton::clicked, this, &MakeList::okClicked);
    connect(CmdCancel, &QPushButton::clicked, this, &MakeList::unload);
    connect(chkHebrewKeypad, &QCheckBox::clicked, this,
            [this](bool checked) { appState().HebrewKeypad = checked; });
    // Push mode drives the keypad box and setting with it, so turning push mode on or off turns
    // the Hebrew keypad on or off too.
    connect(chkPushMode, &QCheckBox::clicked, this, [this](bool checked) {
        appState().PushMode = checked;
        chkHebrewKeypad->setChecked(checked);
        appState().HebrewKeypad = checked;
    });
}

MakeList::~MakeList() = default;

// Keeps a fixed order. The choice is built before the lists are bound and filled, and the lists
// are filled before the chosen list is shown. The event filters are installed after every child
// exists. A keystroke left pending from the opener is applied last, once the window is visible.
void MakeList::load()
{
    AppState& s = appState();
    const bool member1 = platform::usesLeftToRightMember(s.HebrewDisplay, s.IsNtPlatform);
    QStringList keywords;
    // If the keyword table cannot be read, the user is told, and the window still opens with an
    // empty keyword list.
    try {
        keywords = ReadKeywordList(*s.MainDb);
    } catch (const db::DbError& e) {
        ShowExclamation(ErrorTitle(), e.message());
    }
    // The starting choice is the selector's current line, split into its words.
    choice = std::make_unique<KeywordChoice>(std::move(keywords), cmbKeywords.text());
    entryList = platform::bindSelector(EntryList0, EntryList1, member1);
    selList = platform::bindSelector(SelList0, SelList1, member1);
    if (!s.HebrewDisplay) {
        chkHebrewKeypad->setChecked(s.HebrewKeypad);
        chkPushMode->setChecked(s.PushMode);
        chkHebrewKeypad->show();
        chkPushMode->show();
    }
    entryList->setFont(CustomFontOf(0, 10));
    selList->setFont(CustomFontOf(0, 10));
    // The whole list at once: tens of thousands of keywords are added in one step.
    if (member1) {
        for (const QString& k : choice->keywords())
            entryList->addItem(k);
    } else {
        EntryList0->addItems(choice->keywords());
        // An editable QComboBox selects its first item when items are added to an empty box.
        // Clearing the index and the edit text leaves nothing picked, so the first keyword is not
        // added by mistake.
        EntryList0->setCurrentIndex(-1);
        EntryList0->setEditText(QString());
    }
    if (!member1)
        showListAlways();
    showChosen();
    setWindowTitle(PickByLanguage(texts::MakeListTitle));
    CmdAdd->setText(PickByLanguage(texts::AddToListCaption));
    CmdRemove->setText(PickByLanguage(texts::RemoveFromListCaption));
    CmdClear->setText(PickByLanguage(texts::ClearListCaption));
    CmdOk->setText(PickByLanguage(texts::MakeListOkCaption));
    CmdCancel->setText(PickByLanguage(texts::MakeListCancelCaption));
    lblAvail->setText(PickByLanguage(texts::AvailableKeywords));
    lblSel->setText(PickByLanguage(texts::SelectedKeywords));
    const int alignment = s.HebrewInterface ? 1 : 0;
    platform::setDesignAlignment(lblAvail, alignment);
    platform::setDesignAlignment(lblSel, alignment);
    if (s.HebrewDisplay) {
        const bool rtl = s.HebrewInterface;
        // In Hebrew display, only the window itself, the buttons and the labels follow the
        // interface direction; the lists keep their own settings.
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(CmdAdd),
                           static_cast<QWidget*>(CmdRemove), static_cast<QWidget*>(CmdClear),
                           static_cast<QWidget*>(CmdOk), static_cast<QWidget*>(CmdCancel),
                           static_cast<QWidget*>(lblAvail), static_cast<QWidget*>(lblSel)})
            platform::setRightToLeft(w, rtl);
        StripAccessKeys(this);
    }
    for (QPushButton* b : findChildren<QPushButton*>())
        platform::fitCaption(b);
    // Key preview: F1 reaches the window from whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    keypad = std::make_unique<CheckBoxKeypadSwitches>(chkHebrewKeypad, chkPushMode);
    ConnectKeypadKeys(*entryList, *keypad, this);
    connect(entryList, &platform::SelectorControl::keyDown, this, [this](int& keyCode, int) {
        // F7 runs the prefix search only outside Hebrew display. Setting keyCode to 0 consumes the
        // key so the control does not handle it as well.
        if (keyCode == KeyCodeF7 && !appState().HebrewDisplay) {
            findPrefix();
            keyCode = 0;
        }
        // An arrow after typing takes the keyword the list moved to.
        if ((keyCode == KeyCodeUp || keyCode == KeyCodeDown) && EntryView0
            && entryList->listIndex() < 0 && EntryView0->selectionModel()->hasSelection()) {
            entryList->setListIndex(EntryView0->currentIndex().row());
            keyCode = 0;
        }
    });
    // Typing in or clicking the entry list makes Add the default button, so Enter adds the
    // keyword.
    connect(entryList, &platform::SelectorControl::changed, this, [this] { setDefault(CmdAdd); });
    connect(entryList, &platform::SelectorControl::clicked, this, [this] { setDefault(CmdAdd); });
    // For the native member, double-clicking the entry list adds the keyword. The VP member gets
    // no such connection.
    if (!member1)
        connect(entryList, &platform::SelectorControl::doubleClicked, this, &MakeList::addClicked);
    connect(selList, &platform::SelectorControl::clicked, this, [this] { setDefault(CmdRemove); });
    connect(selList, &platform::SelectorControl::doubleClicked, this, [this] {
        // A double-click removes the chosen keyword and refills the whole chosen list from the
        // choice. OK then becomes the default button.
        if (choice->remove(selList->listIndex()))
            showChosen();
        setDefault(CmdOk);
    });
    setDefault(CmdOk);
    CenterForm(*this);
    ShowNormal();
    // Set only after the window has been shown.
    s.CurrentPointCode = 1201;
    // A key that was pressed before the window opened becomes the first letter of the entry line.
    // The key is cleared so that it is applied only once, and the view is scrolled to the first
    // keyword beginning with that letter.
    if (s.PendingKeywordKey >= 1) {
        entryList->setSelText(QString(QChar(char16_t(s.PendingKeywordKey))));
        s.PendingKeywordKey = 0;
        if (EntryView0)
            showInView(choice->findTyped(entryList->text()), true);
    }
}

// Rebuilds the chosen list from the choice, so the list's rows keep the same indices as the
// choice's rows. removeClicked relies on that.
void MakeList::showChosen()
{
    selList->clear();
    for (const QString& k : choice->chosen())
        selList->addItem(k);
}

// The native entry list is a combo whose list is always shown: a view below the edit line over
// the combo's own entries, that follows its pick and moves to the first keyword that begins as
// the typed text does. Typing picks nothing, so that a partial word is never added for the
// keyword it begins.
void MakeList::showListAlways()
{
    // The view shares the combo's model, so the keywords are held once and the view's rows are the
    // combo's indices.
    EntryView0 = new QListView(this);
    EntryView0->setObjectName(QStringLiteral("EntryView0"));
    EntryView0->setModel(EntryList0->model());
    // Tens of thousands of one-line entries: their heights need not be measured one by one.
    EntryView0->setUniformItemSizes(true);
    EntryView0->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The edit line keeps the focus, as it does in a combo; arrows there move the pick.
    EntryView0->setFocusPolicy(Qt::NoFocus);
    EntryView0->setLayoutDirection(Qt::RightToLeft);
    EntryView0->setFont(EntryList0->font());
    // Top 795 equals 420 + 375, which puts the view right under the edit line. A height of 3225
    // puts its bottom at 4020, level with the bottom of the chosen list (420 + 3600).
    setGeometryTwips(EntryView0, 120, 795, 3600, 3225);
    // When the user picks with the arrows or a click, the view's mark follows the pick and is
    // scrolled only into view.
    connect(EntryList0, &QComboBox::currentIndexChanged, EntryView0,
            [this](int row) { showInView(row, false); });
    // Only textEdited, which fires for user typing, moves the view; text set by code does not move
    // it. A match is shown at the top of the view but is not picked.
    connect(EntryList0->lineEdit(), &QLineEdit::textEdited, EntryView0,
            [this](const QString& text) { showInView(choice->findTyped(text), true); });
    connect(EntryView0, &QListView::clicked, this, [this](const QModelIndex& index) {
        entryList->setListIndex(index.row());
        // Focus goes back to the edit line, because the view never takes focus.
        EntryList0->setFocus();
    });
    connect(EntryView0, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        entryList->setListIndex(index.row());
        addClicked();
    });
    EntryView0->show();
}

void MakeList::showInView(int row, bool atTop)
{
    // A negative row (no match, or empty text) only clears the mark; the scroll position stays
    // where it was.
    if (row < 0) {
        EntryView0->clearSelection();
        return;
    }
    const QModelIndex index = EntryView0->model()->index(row, 0);
    EntryView0->setCurrentIndex(index);
    EntryView0->scrollTo(
        index, atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void MakeList::setDefault(QPushButton* button)
{
    // Each button is updated, so at most one of them is the default. A button outside this set
    // would leave none as default.
    for (QPushButton* b : {CmdAdd, CmdRemove, CmdClear, CmdOk, CmdCancel})
        b->setDefault(b == button);
}

void MakeList::addClicked()
{
    const QString entry = entryList->text();
    const QString title = PickByLanguage(texts::AddToListTitle);
    // The choice checks the entry. Text picked from the list skips the checks for emptiness and
    // membership.
    switch (choice->add(entry, entryList->listIndex() >= 0)) {
    case KeywordChoice::Added::AlreadyChosen:
        // After a duplicate, control still falls through to select the entry line for retyping.
        // For an empty entry or a non-keyword, the function returns and the focus stays where it
        // was.
        ShowExclamation(title, QuotedOrEmptyItem(entry) + PickByLanguage(texts::AlreadyChosen));
        break;
    case KeywordChoice::Added::NoKeyword:
        ShowExclamation(title, PickByLanguage(texts::NoKeywordSpecified));
        return;
    case KeywordChoice::Added::NotAKeyword:
        ShowExclamation(title, PickByLanguage(texts::NotAKeyword));
        return;
    case KeywordChoice::Added::Added:
        // Only the new keyword is appended to the chosen list, since the choice also appended it
        // at its end.
        selList->addItem(entry);
        setDefault(CmdOk);
        break;
    }
    FocusAndSelect(*entryList);
}

void MakeList::removeClicked()
{
    // The choice is told first. The item is removed from the list only when the row was valid, and
    // it is removed at the same index, so the list and the choice stay in step.
    if (!choice->remove(selList->listIndex())) {
        ShowExclamation(PickByLanguage(texts::RemoveFromListTitle),
                        PickByLanguage(texts::NoListItemSelected));
        return;
    }
    selList->removeItem(selList->listIndex());
    setDefault(CmdOk);
}

void MakeList::clearClicked()
{
    choice->clear();
    selList->clear();
    FocusAndSelect(*entryList);
}

void MakeList::okClicked()
{
    // With nothing chosen, a message is shown and the window stays open, so the selector's text is
    // left unchanged.
    const auto line = choice->line();
    if (!line) {
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::NoKeywordChosen));
        return;
    }
    cmbKeywords.setText(*line);
    unload();
}

void MakeList::findPrefix()
{
    // When there is no match, found is -1, which clears the list's pick before the beep.
    const int found = choice->findPrefix(entryList->text());
    entryList->setListIndex(found);
    if (found < 0)
        BeepIfEnabled();
}

bool MakeList::eventFilter(QObject* watched, QEvent* event)
{
    // F1 in any child control shows help and is consumed there; every other event goes on to the
    // base class.
    if (event->type() == QEvent::KeyPress && ShowHelpOnF1(*static_cast<QKeyEvent*>(event)))
        return true;
    return WindowBase::eventFilter(watched, event);
}

void ShowMakeList(platform::ComboSelector& cmbKeywords, QWidget* opener)
{
    ShowBusy();
    // The window lives on the stack. runModal returns after it closes, and the window is destroyed
    // when this function returns. cmbKeywords only needs to outlive that call.
    MakeList window(cmbKeywords, opener);
    platform::modalRunner().runModal(window);
}

} // namespace tavlino
