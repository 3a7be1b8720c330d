#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QWidget>

#include <functional>
#include <stdexcept>

// Header-only: how both members of a pair keep their entries, shared by the control libraries
// and the adapters of the native controls, which are built into different binaries.

namespace tavlino::platform::entry_rules {

inline void checkIndex(int index, int count, const char* what)
{
    if (index < 0 || index >= count)
        throw std::out_of_range(what);
}

// Runs change with the combo box quiet, and gives the edit line back its text and caret, which
// QComboBox replaces whenever the picked entry changes.
inline void keepingText(QComboBox* combo, const std::function<void()>& change)
{
    QLineEdit* line = combo->lineEdit();
    const QString text = line ? line->text() : QString();
    const int cursor = line ? line->cursorPosition() : 0;
    {
        const QSignalBlocker block(combo);
        change();
    }
    if (line && line->text() != text) {
        const QSignalBlocker block(line);
        line->setText(text);
        line->setCursorPosition(cursor);
    }
}

// Typing leaves no entry picked, as the old controls did.
inline void typed(QComboBox* combo)
{
    if (combo->currentIndex() != -1)
        keepingText(combo, [combo] { combo->setCurrentIndex(-1); });
}

// A click on a list's arrow moves the focus to the list before the list sees the click. When
// the control the focus left refused to let it go (its check on leaving showed a message and
// took the focus back), that click has done its work: the list stays closed, and no second
// message about the same entry follows from the list's own check.
inline bool focusTakenBack(const QComboBox* combo)
{
    if (!(combo->focusPolicy() & Qt::ClickFocus))
        return false;
    // The window's own focus: a click on a window not yet active moves it there too.
    const QWidget* focus = combo->window()->focusWidget();
    return focus && focus != combo && !combo->isAncestorOf(focus);
}

// Tells that the focus left a box only once the box has handled its own leaving: its edit line
// drops its selection as it loses the focus, which would otherwise undo a handler that takes
// the focus back and selects the text to be corrected. For a focus-out event in an event
// filter of the box; returns true, the event being handled then.
inline bool leaveBeforeTelling(QWidget* box, QEvent* event, const std::function<void()>& tell)
{
    static QWidget* leaving = nullptr;
    if (leaving == box)
        return false; // the event sent again below, for the box itself
    QWidget* const outer = leaving;
    leaving = box;
    QCoreApplication::sendEvent(box, event);
    leaving = outer;
    tell();
    return true;
}

// QComboBox picks the first entry added to an empty list; the old controls picked none.
// Returns the index the entry went to.
inline int addEntry(QComboBox* combo, const QString& text, int index, const char* what)
{
    if (index < -1 || index > combo->count())
        throw std::out_of_range(what);
    const int at = index == -1 ? combo->count() : index;
    const bool nonePicked = combo->currentIndex() == -1;
    keepingText(combo, [&] {
        combo->insertItem(at, text);
        if (nonePicked)
            combo->setCurrentIndex(-1);
    });
    return at;
}

// Removing the picked entry picks no other one and keeps the edit line's text.
inline void removeEntry(QComboBox* combo, int index, const char* what)
{
    checkIndex(index, combo->count(), what);
    keepingText(combo, [&] {
        if (index == combo->currentIndex())
            combo->setCurrentIndex(-1);
        combo->removeItem(index);
    });
}

// Picks an entry (-1 for none); true when the picked entry changed.
inline bool pickEntry(QComboBox* combo, int index, const char* what)
{
    if (index != -1)
        checkIndex(index, combo->count(), what);
    if (index == combo->currentIndex())
        return false;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
    return true;
}

inline int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

// Takes the focus-in event of a list with no entry selected, true when taken. The view makes
// its first entry current on focus, drawn as if chosen, and the first Down then skips it; as
// in a list box of the old platform, such a list has none current: nothing looks chosen, and
// Down selects the first entry.
inline bool focusWithoutChoosing(QListWidget* list, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || selectedRow(list) >= 0)
        return false;
    static_cast<QObject*>(list)->event(event);
    list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return true;
}

inline void selectRow(QListWidget* list, int index, const char* what)
{
    if (index == -1) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    checkIndex(index, list->count(), what);
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

inline int addRow(QListWidget* list, const QString& text, int index, const char* what)
{
    if (index < -1 || index > list->count())
        throw std::out_of_range(what);
    const int at = index == -1 ? list->count() : index;
    list->insertItem(at, text);
    return at;
}

// Removing the selected entry selects no other one, and is no click.
inline void removeRow(QListWidget* list, int index, const char* what)
{
    checkIndex(index, list->count(), what);
    const bool wasSelected = selectedRow(list) == index;
    {
        const QSignalBlocker block(list);
        delete list->takeItem(index);
        if (wasSelected) {
            list->clearSelection();
            list->setCurrentRow(-1);
        }
    }
    list->viewport()->update();
}

inline void clearRows(QListWidget* list)
{
    const QSignalBlocker block(list);
    list->clear();
}

inline qint32 rowData(const QListWidget* list, int index)
{
    const QListWidgetItem* item = list->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

inline void setRowData(QListWidget* list, int index, qint32 data, const char* what)
{
    checkIndex(index, list->count(), what);
    list->item(index)->setData(Qt::UserRole, data);
}

inline int findRow(const QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found
        = list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.isEmpty() ? -1 : list->row(found.first());
}

} // namespace tavlino::platform::entry_rules
