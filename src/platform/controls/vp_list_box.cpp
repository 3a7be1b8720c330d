/*
 * Implements VPListBox as one QListWidget that fills the widget and takes its focus. Entry
 * storage, selection and per-entry data go through the entry_rules helpers, and key events go
 * through KeyNotifications, which raises keyDown and keyPress. Private keeps the index of the last
 * added entry and the selection as last reported. Each method that adds, removes or clears rows
 * resyncs reportedRow afterwards, so the itemSelectionChanged handler emits clicked only when the
 * selected row really differs from the one last seen.
 */
#include "platform/controls/vp_list_box.h"

#include "platform/controls/entry_rules.h"
#include "platform/controls/key_notifications.h"
#include "platform/display/visual_widgets.h"

#include <QHBoxLayout>
#include <QListWidget>

namespace tavlino::platform {

class VPListBox::Private
{
public:
    // The lambdas capture the owner, so KeyNotifications can raise the owner's signals without
    // knowing the widget.
    explicit Private(VPListBox* q)
        : list(new QListWidget(q))
        , keys([q](int& keyCode, int shift) { Q_EMIT q->keyDown(keyCode, shift); },
               [q](int& keyAscii) { Q_EMIT q->keyPress(keyAscii); })
    { }

    QListWidget* list;
    KeyNotifications keys;
    // The row returned by the last addRow, read by newIndex; removeItem and clear set it back to
    // -1.
    int added = -1;
    // The selection as last reported, so that clicked fires once per change.
    int reportedRow = -1;
};

VPListBox::VPListBox(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // Kept left to right whatever the application's direction, because the entries are already
    // stored in visual order.
    setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->list);
    setFocusProxy(d->list);

    d->list->setSelectionMode(QAbstractItemView::SingleSelection);
    paintInVisualOrder(d->list);
    // The list itself gets key and focus events, but mouse events reach its viewport, so double
    // clicks are watched there.
    d->list->installEventFilter(this);
    d->list->viewport()->installEventFilter(this);
    // Fires for user picks and for setListIndex and setText alike. The comparison with reportedRow
    // drops repeats, so a signal that leaves the same row selected raises no clicked.
    connect(d->list, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = entry_rules::selectedRow(d->list);
        if (row == d->reportedRow)
            return;
        d->reportedRow = row;
        Q_EMIT clicked();
    });
}

VPListBox::~VPListBox() = default;

QString VPListBox::text() const
{
    // With nothing selected listIndex is -1, item(-1) is null and the text is empty.
    return itemText(listIndex());
}

void VPListBox::setText(const QString& text)
{
    setListIndex(entry_rules::findRow(d->list, text));
}

int VPListBox::count() const
{
    return d->list->count();
}

QString VPListBox::itemText(int index) const
{
    const QListWidgetItem* item = d->list->item(index);
    return item ? item->text() : QString();
}

int VPListBox::listIndex() const
{
    return entry_rules::selectedRow(d->list);
}

void VPListBox::setListIndex(int index)
{
    entry_rules::selectRow(d->list, index, "VPListBox::setListIndex");
}

qint32 VPListBox::itemData(int index) const
{
    return entry_rules::rowData(d->list, index);
}

void VPListBox::setItemData(int index, qint32 data)
{
    entry_rules::setRowData(d->list, index, data, "VPListBox::setItemData");
}

int VPListBox::newIndex() const
{
    return d->added;
}

void VPListBox::addItem(const QString& text, int index)
{
    d->added = entry_rules::addRow(d->list, text, index, "VPListBox::addItem");
    // Inserting a row can move the selected row's index; reportedRow is resynced so the next
    // selection change is compared with the current row, not a stale one.
    d->reportedRow = entry_rules::selectedRow(d->list);
}

void VPListBox::removeItem(int index)
{
    entry_rules::removeRow(d->list, index, "VPListBox::removeItem");
    d->added = -1;
    d->reportedRow = entry_rules::selectedRow(d->list);
}

void VPListBox::clear()
{
    entry_rules::clearRows(d->list);
    d->added = -1;
    d->reportedRow = -1;
}

bool VPListBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == d->list && d->keys.filter(d->list, event))
            return true;
        break;
    case QEvent::FocusIn:
        // FocusIn is handed to entry_rules::focusWithoutChoosing; when it reports the event
        // handled, the list never sees it.
        if (watched == d->list && entry_rules::focusWithoutChoosing(d->list, event))
            return true;
        break;
    case QEvent::FocusOut:
        if (watched == d->list)
            Q_EMIT lostFocus();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == d->list->viewport())
            Q_EMIT doubleClicked();
        break;
    default:
        break;
    }
    // Events not consumed above go on to the list as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavlino::platform
