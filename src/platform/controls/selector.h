#pragma once

#include <QComboBox>
#include <QFont>
#include <QObject>
#include <QString>

class QListWidget;
class QWidget;

namespace tavlino::platform {

class VPComboBox;
class VPListBox;

// Every selector of a window exists twice: a native right-to-left control (its "0" member) and
// a left-to-right control of the control libraries (its "1" member). A window binds one member
// when it loads and addresses it only through these operations, which both members offer.
//
// Entries are plain stored texts; marks either member paints with never come back through
// here. Notifications (the members say which of them they raise): changed, clicked,
// doubleClicked, droppedDown, lostFocus; keyDown with the old platform's key code and shift
// state (1 Shift, 2 Ctrl, 4 Alt), where setting the code to 0 takes the key from the control;
// keyPress with the typed character's code, where setting it to 0 swallows the character and
// changing it types the new character instead.
class SelectorControl : public QObject
{
    Q_OBJECT
public:
    // The control addressed, for placing it, focus and enabling.
    virtual QWidget* widget() const = 0;

    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;

    virtual int count() const = 0;
    // The entry at index; an empty text outside the list.
    virtual QString itemText(int index) const = 0;
    // The picked (combo) or selected (list) entry, -1 when none.
    virtual int listIndex() const = 0;
    virtual void setListIndex(int index) = 0;
    // 0 outside the list; setting it outside the list throws std::out_of_range.
    virtual qint32 itemData(int index) const = 0;
    virtual void setItemData(int index, qint32 data) = 0;
    // The index of the entry added last; -1 after a removal or a clear.
    virtual int newIndex() const = 0;
    // At the end when index is -1; outside 0..count() throws std::out_of_range.
    virtual void addItem(const QString& text, int index = -1) = 0;
    // Throws std::out_of_range outside the list.
    virtual void removeItem(int index) = 0;
    virtual void clear() = 0;

    QFont font() const;
    void setFont(const QFont& font);
    bool isVisible() const;
    void setVisible(bool visible);

Q_SIGNALS:
    void changed();
    void clicked();
    void doubleClicked();
    void droppedDown();
    void lostFocus();
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);

protected:
    explicit SelectorControl(QObject* parent);
};

// A combo box selector: an edit line (or a drop-down list only) and its entries.
class ComboSelector : public SelectorControl
{
    Q_OBJECT
public:
    // The edit line's selection in text positions; with no selection the start is the caret.
    virtual int selStart() const = 0;
    virtual void setSelStart(int start) = 0;
    virtual int selLength() const = 0;
    // Selects length characters from selStart.
    virtual void setSelLength(int length) = 0;
    virtual QString selText() const = 0;
    // Replaces the selection, or inserts at the caret, as typing would.
    virtual void setSelText(const QString& text) = 0;

protected:
    using SelectorControl::SelectorControl;
};

// A list box selector: one selected entry at most; its text is that entry's.
class ListSelector : public SelectorControl
{
    Q_OBJECT
protected:
    using SelectorControl::SelectorControl;
};

// The native member of a combo pair. A plain combo box opens no list while it has no entries,
// so a list filled when it drops down would never drop down at all: this one tells its selector
// first, and opens with what the selector's owner put in it. A click whose focus the control
// it left took back opens nothing (entry_rules::focusTakenBack).
class NativeComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;

Q_SIGNALS:
    void aboutToDropDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The rule of the pairs: the native member serves where Hebrew is shown right to left (or on a
// platform without the control libraries); otherwise the left-to-right member.
bool usesLeftToRightMember(bool hebrewDisplay, bool isNtPlatform);

// Binds one member of a pair: makes it visible, hides the other member, and returns the
// selector over it, owned by the bound control. Either member may be null if the window never
// binds it.
ComboSelector* bindSelector(QComboBox* member0, VPComboBox* member1, bool useMember1);
ListSelector* bindSelector(QListWidget* member0, VPListBox* member1, bool useMember1);

// The selectors over each kind of control, owned by their control. The native ones set the
// control right to left and give it the behaviour of the old controls: adding entries picks
// none, typing leaves no entry picked, removing the picked entry picks no other.
ComboSelector* nativeSelector(QComboBox* combo);
ListSelector* nativeSelector(QListWidget* list);
ComboSelector* leftToRightSelector(VPComboBox* combo);
ListSelector* leftToRightSelector(VPListBox* list);

} // namespace tavlino::platform
