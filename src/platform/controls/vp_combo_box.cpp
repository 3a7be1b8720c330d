/*
 * Provides a left-to-right combo box built on an inner StoredOrderComboBox, which fills it through
 * a margin-free layout and receives its focus. When the box is editable, its line begins with a
 * painted prefix of Prefix characters. The validator puts the prefix back after every entry, and
 * each text and selection method subtracts it, so callers see only the stored text. The widget
 * filters the events of the inner combo and its line. Through KeyNotifications it raises key
 * notifications, and it sends the clipboard keys and the line's context menu through copy and
 * paste, which turn text between visual and logical order. Private holds the inner combo, the key
 * notifications and the last added index.
 */
#include "platform/controls/vp_combo_box.h"

#include "platform/controls/entry_rules.h"
#include "platform/controls/key_notifications.h"
#include "platform/display/visual_text.h"
#include "platform/display/visual_widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <memory>

namespace tavlino::platform {

namespace {

// The characters the validator removes from anything entered, before it puts the prefix back at
// the front.
bool isMark(QChar c)
{
    return c == LeftToRightMark || c == LeftToRightOverride;
}

// Keeps the painted prefix at the start of the edit line and nowhere else, whatever is typed,
// pasted or set: marks that come in are dropped and the caret keeps its place among the
// characters.
class VisualPrefixValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        // Builds the text without marks and counts the kept characters before the caret. With "a",
        // a mark and "b" entered and the caret after "b", plain is "ab" and the caret moves to
        // Prefix + 2. The input is always accepted, after it has been rewritten.
        QString plain;
        plain.reserve(input.size());
        int plainPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (isMark(input.at(i)))
                continue;
            if (i < pos)
                ++plainPos;
            plain.append(input.at(i));
        }
        input = visualPrefix() + plain;
        pos = plainPos + int(VisualPrefixLength);
        return Acceptable;
    }
};

// The inner combo box: its face shows the picked entry in stored order (the pop-up has the
// delegate for its entries), and the owner hears of the list opening before it opens.
class StoredOrderComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Called before the list opens; VPComboBox uses it to raise droppedDown while the owner can
    // still fill the entries.
    std::function<void()> beforePopup;

    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!entry_rules::focusTakenBack(this))
            QComboBox::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        // The frame is drawn first, then the label. Only a box without an edit line converts its
        // label through toPaintedText, since an edit line paints its own text.
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (!isEditable())
            option.currentText = toPaintedText(option.currentText);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// An int copy, for arithmetic with the line's int positions.
constexpr int Prefix = int(VisualPrefixLength);

} // namespace

class VPComboBox::Private
{
public:
    explicit Private(VPComboBox* q)
        : q(q)
        , combo(new StoredOrderComboBox(q))
        , keys([q](int& keyCode, int shift) { Q_EMIT q->keyDown(keyCode, shift); },
               [q](int& keyAscii) { Q_EMIT q->keyPress(keyAscii); })
    { }

    QLineEdit* line() const { return combo->lineEdit(); }

    // Runs after every change to editability, so any new line gets the setup. Without a line there
    // is nothing to do.
    void setUpLine()
    {
        QLineEdit* edit = line();
        if (!edit)
            return;
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        // The validator is a child of the line and goes with it.
        edit->setValidator(new VisualPrefixValidator(edit));
        // Even an empty line starts with the prefix.
        edit->setText(visualPrefix());
        edit->installEventFilter(q);
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit](int, int now) {
            // Keeps the caret out of the prefix. A selection may span it, as select-all does.
            if (now < Prefix && !edit->hasSelectedText())
                edit->setCursorPosition(Prefix);
        });
        QObject::connect(edit, &QLineEdit::textEdited, q, [this] {
            entry_rules::typed(combo);
            Q_EMIT q->changed();
        });
    }

    // The clipboard gets the selection without the painted marks and in logical order, as
    // every other program reads it. False when nothing is selected.
    bool copy(bool cut)
    {
        QLineEdit* edit = line();
        if (!edit || !edit->hasSelectedText())
            return false;
        // selText has already dropped the prefix; turnHebrewFields gives the clipboard logical
        // order.
        QApplication::clipboard()->setText(turnHebrewFields(q->selText()));
        // A cut on a read-only line copies and still reports success.
        if (cut && !edit->isReadOnly())
            edit->del();
        return true;
    }

    // Text from the clipboard is in logical order; here it is stored in visual order, so that it
    // searches as if it had been typed.
    void paste()
    {
        QLineEdit* edit = line();
        if (!edit || edit->isReadOnly())
            return;
        const QString text = withoutVisualPrefixes(QApplication::clipboard()->text());
        // Goes through setSelText, which also moves the caret out of the prefix before inserting.
        if (!text.isEmpty())
            q->setSelText(turnHebrewFields(text));
    }

    // The edit line's own menu, its clipboard entries going through copy and paste above.
    void showContextMenu(const QPoint& at)
    {
        QLineEdit* edit = line();
        // unique_ptr deletes the menu after exec returns, which also ends the connections made
        // with it as context.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            const QString name = action->objectName();
            std::function<void()> instead;
            if (name == QLatin1String("edit-copy"))
                instead = [this] {
                    copy(false);
                };
            else if (name == QLatin1String("edit-cut"))
                instead = [this] {
                    copy(true);
                };
            else if (name == QLatin1String("edit-paste"))
                instead = [this] {
                    paste();
                };
            if (instead) {
                // The standard action's own connections are removed, so only the replacement runs.
                // Actions not matched by name keep their behaviour.
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QObject::connect(action, &QAction::triggered, menu.get(), instead);
            }
        }
        menu->exec(at);
    }

    VPComboBox* q;
    StoredOrderComboBox* combo;
    KeyNotifications keys;
    int added = -1;
};

VPComboBox::VPComboBox(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // Left to right, whatever direction the parent has.
    setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->combo);
    // Focusing this widget focuses the inner combo, whose events the filter watches.
    setFocusProxy(d->combo);
    setSizePolicy(d->combo->sizePolicy());

    paintInVisualOrder(d->combo);
    d->combo->installEventFilter(this);
    d->combo->beforePopup = [this] {
        Q_EMIT droppedDown();
    };
    connect(d->combo, &QComboBox::activated, this, [this] { Q_EMIT clicked(); });
    // Last, after the filter is installed. The inner combo starts without an edit line, so the
    // check in setEditable passes and setUpLine runs.
    setEditable(true);
}

VPComboBox::~VPComboBox() = default;

bool VPComboBox::isEditable() const
{
    return d->combo->isEditable();
}

void VPComboBox::setEditable(bool editable)
{
    // Stops setUpLine from running twice on the same line, which would add a second validator and
    // connect textEdited twice, raising changed twice per edit.
    if (editable == isEditable())
        return;
    d->combo->setEditable(editable);
    d->setUpLine();
}

QString VPComboBox::text() const
{
    if (QLineEdit* line = d->line())
        return withoutVisualPrefixes(line->text());
    return d->combo->currentIndex() >= 0 ? d->combo->currentText() : QString();
}

void VPComboBox::setText(const QString& text)
{
    const QString before = this->text();
    if (QLineEdit* line = d->line()) {
        {
            const QSignalBlocker block(d->combo);
            // Unpicked with the combo's signals blocked; only the single changed below is raised.
            d->combo->setCurrentIndex(-1);
        }
        line->setText(text);
    } else {
        const QSignalBlocker block(d->combo);
        // findText gives -1 for a text with no entry, so nothing is picked.
        d->combo->setCurrentIndex(d->combo->findText(text));
    }
    if (this->text() != before)
        Q_EMIT changed();
}

int VPComboBox::selStart() const
{
    const QLineEdit* line = d->line();
    if (!line)
        return 0;
    const int painted = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    // Positions count from the end of the prefix. A selection starting inside the prefix, as
    // select-all does, reads as 0.
    return std::max(painted - Prefix, 0);
}

void VPComboBox::setSelStart(int start)
{
    if (QLineEdit* line = d->line())
        line->setCursorPosition(std::clamp(start, 0, int(text().size())) + Prefix);
}

int VPComboBox::selLength() const
{
    const QLineEdit* line = d->line();
    // Counts the selected characters without the prefix, so select-all on "abc" gives 3.
    return line ? int(withoutVisualPrefixes(line->selectedText()).size()) : 0;
}

void VPComboBox::setSelLength(int length)
{
    QLineEdit* line = d->line();
    if (!line)
        return;
    const int start = selStart();
    // The plain start is shifted past the prefix, and the length is clamped to the characters
    // after it.
    line->setSelection(start + Prefix, std::clamp(length, 0, int(text().size()) - start));
}

QString VPComboBox::selText() const
{
    const QLineEdit* line = d->line();
    return line ? withoutVisualPrefixes(line->selectedText()) : QString();
}

void VPComboBox::setSelText(const QString& text)
{
    QLineEdit* line = d->line();
    if (!line)
        return;
    // With no selection, a caret inside the prefix is moved to its end, so the inserted text
    // follows the prefix.
    if (!line->hasSelectedText() && line->cursorPosition() < Prefix)
        line->setCursorPosition(Prefix);
    line->insert(text);
}

int VPComboBox::count() const
{
    return d->combo->count();
}

QString VPComboBox::itemText(int index) const
{
    return d->combo->itemText(index);
}

int VPComboBox::listIndex() const
{
    return d->combo->currentIndex();
}

void VPComboBox::setListIndex(int index)
{
    // clicked follows only when pickEntry returns true, as for the native selector.
    if (entry_rules::pickEntry(d->combo, index, "VPComboBox::setListIndex"))
        Q_EMIT clicked();
}

qint32 VPComboBox::itemData(int index) const
{
    return d->combo->itemData(index, Qt::UserRole).toInt();
}

void VPComboBox::setItemData(int index, qint32 data)
{
    // Checked before use, as for the native selector.
    entry_rules::checkIndex(index, count(), "VPComboBox::setItemData");
    d->combo->setItemData(index, data, Qt::UserRole);
}

int VPComboBox::newIndex() const
{
    return d->added;
}

void VPComboBox::addItem(const QString& text, int index)
{
    // Kept for newIndex until the next removal or clear.
    d->added = entry_rules::addEntry(d->combo, text, index, "VPComboBox::addItem");
}

void VPComboBox::removeItem(int index)
{
    entry_rules::removeEntry(d->combo, index, "VPComboBox::removeItem");
    // Forgotten because the removal can shift the entry added last.
    d->added = -1;
}

void VPComboBox::clear()
{
    const QString before = text();
    {
        // Signals of the inner combo are blocked, so only one changed is raised, and only if there
        // was text.
        const QSignalBlocker block(d->combo);
        d->combo->clear();
        if (QLineEdit* line = d->line())
            line->setText(QString());
    }
    d->added = -1;
    if (!before.isEmpty())
        Q_EMIT changed();
}

void VPComboBox::showDropDown()
{
    // Goes through StoredOrderComboBox::showPopup, so droppedDown is raised here too.
    d->combo->showPopup();
}

void VPComboBox::hideDropDown()
{
    d->combo->hidePopup();
}

bool VPComboBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys are handled only as they reach the inner combo, so a press is seen once.
        if (watched != d->combo)
            break;
        // The key notifications come first, so a key-down handler that takes Ctrl+C also stops the
        // copy below.
        if (d->keys.filter(d->combo, event))
            return true;
        if (d->line()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy))
                return d->copy(false);
            if (key->matches(QKeySequence::Cut))
                return d->copy(true);
            if (key->matches(QKeySequence::Paste)) {
                // A paste is always taken, even when the line is read-only and nothing is
                // inserted.
                d->paste();
                return true;
            }
        }
        break;
    case QEvent::ContextMenu:
        // Only the line's menu is replaced, so its clipboard entries convert the text's order.
        if (watched == d->line()) {
            d->showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::FocusOut:
        // Same rule as the native combo: a focus loss to the list, or while it is open, is part of
        // dropping down.
        if (watched == d->combo
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason
            && !d->combo->view()->isVisible())
            return entry_rules::leaveBeforeTelling(d->combo, event, [this] { Q_EMIT lostFocus(); });
        break;
    case QEvent::MouseButtonDblClick:
        // This filter is installed only on the inner combo and its line, so a double-click on
        // either is reported.
        Q_EMIT doubleClicked();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavlino::platform
