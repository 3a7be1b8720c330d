/*
 * Implements the selector operations over both members of each pair. The left-to-right selectors
 * pass every operation straight to the VPComboBox or VPListBox and relay the notifications it
 * raises itself. The native selectors wrap a plain QComboBox or QListWidget. They set it right to
 * left and raise the notifications themselves from an event filter installed on the control, and
 * also on its line, viewport or list frame, with KeyNotifications turning key presses into keyDown
 * and keyPress. Each selector is constructed with its control as QObject parent, so it lives and
 * dies with that control. bind hides the member not used, creates the selector over the other and
 * shows it.
 */
#include "platform/controls/selector.h"

#include "platform/controls/entry_rules.h"
#include "platform/controls/key_notifications.h"
#include "platform/controls/vp_combo_box.h"
#include "platform/controls/vp_list_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace tavlino::platform {

SelectorControl::SelectorControl(QObject* parent)
    : QObject(parent)
{ }

QFont SelectorControl::font() const
{
    return widget()->font();
}

void SelectorControl::setFont(const QFont& font)
{
    widget()->setFont(font);
}

bool SelectorControl::isVisible() const
{
    // Asks for visibility relative to the parent, so a control set visible reads as visible even
    // while its window is still hidden.
    return widget()->isVisibleTo(widget()->parentWidget());
}

void SelectorControl::setVisible(bool visible)
{
    widget()->setVisible(visible);
}

void NativeComboBox::mousePressEvent(QMouseEvent* event)
{
    // Checked before the base handler, because the base press is what opens the list.
    if (!entry_rules::focusTakenBack(this))
        QComboBox::mousePressEvent(event);
}

void NativeComboBox::showPopup()
{
    // Raised before the base opens the list, so the owner can fill an empty list in time for it to
    // open.
    Q_EMIT aboutToDropDown();
    QComboBox::showPopup();
}

namespace {

// Connects the notifications of one of our controls to its selector's.
template<typename Control, typename Selector> void forwardNotifications(Control* c, Selector* s)
{
    // The selector's signals are raised from the control's own signals, so a handler connected to
    // the selector hears the member as it is.
    QObject::connect(c, &Control::changed, s, &Selector::changed);
    QObject::connect(c, &Control::clicked, s, &Selector::clicked);
    QObject::connect(c, &Control::doubleClicked, s, &Selector::doubleClicked);
    QObject::connect(c, &Control::droppedDown, s, &Selector::droppedDown);
    QObject::connect(c, &Control::lostFocus, s, &Selector::lostFocus);
    // Re-emitted from lambdas that take the reference, so a key code or character the selector's
    // handler changes is the control's own variable.
    QObject::connect(c, &Control::keyDown, s,
                     [s](int& keyCode, int shift) { Q_EMIT s->keyDown(keyCode, shift); });
    QObject::connect(c, &Control::keyPress, s,
                     [s](int& keyAscii) { Q_EMIT s->keyPress(keyAscii); });
}

// Pure delegation: the VPComboBox keeps its own state and raises its own notifications.
class LeftToRightComboSelector : public ComboSelector
{
public:
    explicit LeftToRightComboSelector(VPComboBox* combo)
        : ComboSelector(combo)
        , combo(combo)
    {
        forwardNotifications(combo, this);
    }

    QWidget* widget() const override { return combo; }
    QString text() const override { return combo->text(); }
    void setText(const QString& text) override { combo->setText(text); }
    int count() const override { return combo->count(); }
    QString itemText(int index) const override { return combo->itemText(index); }
    int listIndex() const override { return combo->listIndex(); }
    void setListIndex(int index) override { combo->setListIndex(index); }
    qint32 itemData(int index) const override { return combo->itemData(index); }
    void setItemData(int index, qint32 data) override { combo->setItemData(index, data); }
    int newIndex() const override { return combo->newIndex(); }
    void addItem(const QString& text, int index) override { combo->addItem(text, index); }
    void removeItem(int index) override { combo->removeItem(index); }
    void clear() override { combo->clear(); }
    int selStart() const override { return combo->selStart(); }
    void setSelStart(int start) override { combo->setSelStart(start); }
    int selLength() const override { return combo->selLength(); }
    void setSelLength(int length) override { combo->setSelLength(length); }
    QString selText() const override { return combo->selText(); }
    void setSelText(const QString& text) override { combo->setSelText(text); }

private:
    VPComboBox* combo;
};

// Pure delegation to the VPListBox, like the combo selector above; a list has no edit line, so
// there are no selection operations.
class LeftToRightListSelector : public ListSelector
{
public:
    explicit LeftToRightListSelector(VPListBox* list)
        : ListSelector(list)
        , list(list)
    {
        forwardNotifications(list, this);
    }

    QWidget* widget() const override { return list; }
    QString text() const override { return list->text(); }
    void setText(const QString& text) override { list->setText(text); }
    int count() const override { return list->count(); }
    QString itemText(int index) const override { return list->itemText(index); }
    int listIndex() const override { return list->listIndex(); }
    void setListIndex(int index) override { list->setListIndex(index); }
    qint32 itemData(int index) const override { return list->itemData(index); }
    void setItemData(int index, qint32 data) override { list->setItemData(index, data); }
    int newIndex() const override { return list->newIndex(); }
    void addItem(const QString& text, int index) override { list->addItem(text, index); }
    void removeItem(int index) override { list->removeItem(index); }
    void clear() override { list->clear(); }

private:
    VPListBox* list;
};

// The native combo box. Its editable state is the one it has when it is bound.
class NativeComboSelector : public ComboSelector
{
public:
    // Raises this selector's keyDown and keyPress through KeyNotifications.
    explicit NativeComboSelector(QComboBox* combo)
        : ComboSelector(combo)
        , combo(combo)
        , keys([this](int& keyCode, int shift) { Q_EMIT keyDown(keyCode, shift); },
               [this](int& keyAscii) { Q_EMIT keyPress(keyAscii); })
    {
        combo->setLayoutDirection(Qt::RightToLeft);
        // NoInsert keeps Enter in the edit line from adding the typed text as a new entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The filter on the combo itself yields key presses, focus loss and double-clicks.
        combo->installEventFilter(this);
        if (auto* native = qobject_cast<NativeComboBox*>(combo)) {
            // NativeComboBox signals before its popup opens, so the owner can still fill the list.
            connect(native, &NativeComboBox::aboutToDropDown, this, &SelectorControl::droppedDown);
        } else {
            // A plain combo box drops down only with entries; its list's frame is shown just
            // before the list, which is the moment of the drop-down then.
            combo->view()->parentWidget()->installEventFilter(this);
        }
        // activated is raised only for a pick the user makes; setListIndex raises clicked itself.
        connect(combo, &QComboBox::activated, this, &SelectorControl::clicked);
        if (QLineEdit* line = combo->lineEdit()) {
            // Without a completer, typing is not completed to a matching entry.
            combo->setCompleter(nullptr);
            // An empty line takes its direction from the keyboard, mostly left to right: the
            // caret then waited at the left of a box that reads from the right.
            line->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            line->installEventFilter(this);
            // textEdited is not raised by setText, so only user typing arrives here; setText and
            // clear raise changed themselves.
            connect(line, &QLineEdit::textEdited, this, [this] {
                entry_rules::typed(this->combo);
                Q_EMIT changed();
            });
        }
    }

    QWidget* widget() const override { return combo; }

    // Without an edit line, the text is the picked entry's, and it is empty while currentIndex is
    // -1.
    QString text() const override
    {
        if (combo->lineEdit())
            return combo->lineEdit()->text();
        return combo->currentIndex() >= 0 ? combo->currentText() : QString();
    }

    // changed is raised only when the visible text differs. For example, setting "abc" on a box
    // without an edit line and with no such entry picks none (findText gives -1). The text becomes
    // empty, so changed follows only if an entry was picked before.
    void setText(const QString& text) override
    {
        const QString before = this->text();
        if (QLineEdit* line = combo->lineEdit()) {
            // The edit line first leaves any picked entry, so the new text never appears to belong
            // to an entry.
            entry_rules::pickEntry(combo, -1, "setText");
            line->setText(text);
        } else {
            entry_rules::pickEntry(combo, combo->findText(text), "setText");
        }
        if (this->text() != before)
            Q_EMIT changed();
    }

    int count() const override { return combo->count(); }
    QString itemText(int index) const override { return combo->itemText(index); }
    int listIndex() const override { return combo->currentIndex(); }

    // Raises clicked as a user's pick would, but only when pickEntry returns true.
    void setListIndex(int index) override
    {
        if (entry_rules::pickEntry(combo, index, "setListIndex"))
            Q_EMIT clicked();
    }

    qint32 itemData(int index) const override
    {
        // An index outside the list gives an invalid variant, which toInt turns into 0.
        return combo->itemData(index, Qt::UserRole).toInt();
    }

    void setItemData(int index, qint32 data) override
    {
        // Checked first, so an index outside the list does not pass silently into the combo box.
        entry_rules::checkIndex(index, combo->count(), "setItemData");
        combo->setItemData(index, data, Qt::UserRole);
    }

    int newIndex() const override { return added; }

    void addItem(const QString& text, int index) override
    {
        // addEntry returns the index where the text went, which newIndex then reports.
        added = entry_rules::addEntry(combo, text, index, "addItem");
    }

    void removeItem(int index) override
    {
        entry_rules::removeEntry(combo, index, "removeItem");
        // Forgotten on any removal, because indices after the removed entry shift down by one.
        added = -1;
    }

    void clear() override
    {
        const QString before = text();
        {
            // The combo box's signals are blocked while it empties, so only the single changed
            // below is raised. The line is cleared as well, so text() reads empty afterwards.
            const QSignalBlocker block(combo);
            combo->clear();
            if (QLineEdit* line = combo->lineEdit())
                line->clear();
        }
        added = -1;
        // No changed when the box was already empty.
        if (!before.isEmpty())
            Q_EMIT changed();
    }

    int selStart() const override
    {
        const QLineEdit* line = combo->lineEdit();
        if (!line)
            return 0;
        // Without a selection the start is the caret; without an edit line it is 0.
        return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    }

    void setSelStart(int start) override
    {
        // Setting the cursor position also drops any selection.
        if (QLineEdit* line = combo->lineEdit())
            line->setCursorPosition(start);
    }

    int selLength() const override
    {
        return combo->lineEdit() ? combo->lineEdit()->selectionLength() : 0;
    }

    void setSelLength(int length) override
    {
        if (QLineEdit* line = combo->lineEdit()) {
            // The start is the selection's start, or the caret. The length is clamped to the
            // characters after it. With "hello" and the caret at 2, a length of 10 selects 3
            // characters.
            const int start = selStart();
            line->setSelection(start, std::clamp(length, 0, int(line->text().size()) - start));
        }
    }

    QString selText() const override
    {
        return combo->lineEdit() ? combo->lineEdit()->selectedText() : QString();
    }

    void setSelText(const QString& text) override
    {
        // insert replaces the selection, or inserts at the caret.
        if (QLineEdit* line = combo->lineEdit())
            line->insert(text);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Keys are read only where they reach the combo itself, so one press raises the
            // notifications once even though the line has this filter too.
            if (watched == combo && keys.filter(combo, event))
                return true;
            break;
        case QEvent::FocusOut:
            // A focus loss to the popup, or while the list is open, is part of dropping down and
            // is not reported. Any other loss goes through leaveBeforeTelling, whose result
            // becomes the filter's.
            if (watched == combo
                && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
                && !combo->view()->isVisible())
                return entry_rules::leaveBeforeTelling(combo, event,
                                                       [this] { Q_EMIT lostFocus(); });
            break;
        case QEvent::Show:
            // The only other object watched is the list's frame, installed for a plain combo box,
            // so its Show is the drop-down. NativeComboBox never installs it, so the drop-down is
            // not reported twice.
            if (watched != combo && watched != combo->lineEdit())
                Q_EMIT droppedDown();
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == combo || watched == combo->lineEdit())
                Q_EMIT doubleClicked();
            break;
        default:
            break;
        }
        // Every event also reaches the base filter, including ones handled above that were not
        // taken.
        return ComboSelector::eventFilter(watched, event);
    }

private:
    QComboBox* combo;
    KeyNotifications keys;
    int added = -1;
};

class NativeListSelector : public ListSelector
{
public:
    // SingleSelection keeps at most one entry selected. The viewport is watched because
    // double-clicks arrive there and not at the list.
    explicit NativeListSelector(QListWidget* list)
        : ListSelector(list)
        , list(list)
        , keys([this](int& keyCode, int shift) { Q_EMIT keyDown(keyCode, shift); },
               [this](int& keyAscii) { Q_EMIT keyPress(keyAscii); })
    {
        list->setLayoutDirection(Qt::RightToLeft);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // reportedRow is the row last reported by clicked. itemSelectionChanged can fire without
        // the selected row changing, for example when the selected row is clicked again, and such
        // signals raise nothing.
        reportedRow = entry_rules::selectedRow(list);
        connect(list, &QListWidget::itemSelectionChanged, this, [this] {
            const int row = entry_rules::selectedRow(this->list);
            if (row == reportedRow)
                return;
            reportedRow = row;
            Q_EMIT clicked();
        });
    }

    QWidget* widget() const override { return list; }
    QString text() const override { return itemText(listIndex()); }
    // Goes through setListIndex, so finding no matching row is handled as that index is.
    void setText(const QString& text) override { setListIndex(entry_rules::findRow(list, text)); }
    int count() const override { return list->count(); }

    QString itemText(int index) const override
    {
        // item is null outside the list, which gives an empty text.
        const QListWidgetItem* item = list->item(index);
        return item ? item->text() : QString();
    }

    int listIndex() const override { return entry_rules::selectedRow(list); }
    void setListIndex(int index) override { entry_rules::selectRow(list, index, "setListIndex"); }
    qint32 itemData(int index) const override { return entry_rules::rowData(list, index); }

    void setItemData(int index, qint32 data) override
    {
        entry_rules::setRowData(list, index, data, "setItemData");
    }

    int newIndex() const override { return added; }

    void addItem(const QString& text, int index) override
    {
        added = entry_rules::addRow(list, text, index, "addItem");
        // Re-read because an insertion can move the selected row. With row 2 selected and an entry
        // inserted at 0, the row becomes 3; without the update, the next selection signal would
        // raise clicked for a pick nobody made.
        reportedRow = entry_rules::selectedRow(list);
    }

    void removeItem(int index) override
    {
        entry_rules::removeRow(list, index, "removeItem");
        added = -1;
        // The removal may move or drop the selected row, so the row is re-read for the same reason
        // as in addItem.
        reportedRow = entry_rules::selectedRow(list);
    }

    void clear() override
    {
        entry_rules::clearRows(list);
        added = -1;
        // After a clear no row is selected, so -1 is reported as the current state.
        reportedRow = -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == list && keys.filter(list, event))
                return true;
            break;
        case QEvent::FocusIn:
            // When focusWithoutChoosing returns true, the event is taken and the list's own focus
            // handling never runs.
            if (watched == list && entry_rules::focusWithoutChoosing(list, event))
                return true;
            break;
        case QEvent::FocusOut:
            // A list has no popup, so every focus loss is reported, without the combo's
            // exceptions.
            if (watched == list)
                Q_EMIT lostFocus();
            break;
        case QEvent::MouseButtonDblClick:
            if (watched == list->viewport())
                Q_EMIT doubleClicked();
            break;
        default:
            break;
        }
        return ListSelector::eventFilter(watched, event);
    }

private:
    QListWidget* list;
    KeyNotifications keys;
    int added = -1;
    int reportedRow = -1;
};

// Hides the member not used first, even when the chosen member is null. In that case nothing is
// created and null is returned: with useMember1 true and member1 null, member0 is hidden and the
// result is null. The cast gives both branches of the conditional a common type.
template<typename Member0, typename Member1, typename Selector>
Selector* bind(Member0* member0, Member1* member1, bool useMember1)
{
    QWidget* unused = useMember1 ? static_cast<QWidget*>(member0) : member1;
    if (unused)
        unused->setVisible(false);
    Selector* selector = nullptr;
    if (useMember1 && member1)
        selector = leftToRightSelector(member1);
    else if (!useMember1 && member0)
        selector = nativeSelector(member0);
    if (selector)
        selector->widget()->setVisible(true);
    return selector;
}

} // namespace

bool usesLeftToRightMember(bool hebrewDisplay, bool isNtPlatform)
{
    // True only for a display that is not Hebrew on an NT platform; in every other case the native
    // member serves.
    return !hebrewDisplay && isNtPlatform;
}

ComboSelector* bindSelector(QComboBox* member0, VPComboBox* member1, bool useMember1)
{
    // The selector type cannot be deduced from the arguments, so all template arguments are named.
    return bind<QComboBox, VPComboBox, ComboSelector>(member0, member1, useMember1);
}

ListSelector* bindSelector(QListWidget* member0, VPListBox* member1, bool useMember1)
{
    return bind<QListWidget, VPListBox, ListSelector>(member0, member1, useMember1);
}

ComboSelector* nativeSelector(QComboBox* combo)
{
    // Created with the control as parent; the caller never deletes it.
    return new NativeComboSelector(combo);
}

ListSelector* nativeSelector(QListWidget* list)
{
    return new NativeListSelector(list);
}

ComboSelector* leftToRightSelector(VPComboBox* combo)
{
    return new LeftToRightComboSelector(combo);
}

ListSelector* leftToRightSelector(VPListBox* list)
{
    return new LeftToRightListSelector(list);
}

} // namespace tavlino::platform
