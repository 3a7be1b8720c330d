#pragma once

#include "platform/controls/control_export.h"

#include <QWidget>

#include <memory>

namespace tavlino::platform {

// The left-to-right combo box of a selector pair. Its entries and its text hold visual-order
// Hebrew (stored reversed), which it draws in stored order; everything it hands back (text,
// entries, selection start and length) is the stored text, without the marks it paints with.
//
// Notifications: changed when the text changes by typing or by setText or clear (not when an
// entry is picked); clicked when an entry is picked or listIndex is set; doubleClicked;
// droppedDown just before the list opens; lostFocus (not when its own list takes the focus);
// keyDown and keyPress as KeyNotifications describes.
//
// The entry list keeps no entry selected unless one is picked: adding entries, typing and
// removing the picked entry leave listIndex at -1 and the text as it was.
class TAVLINO_CONTROL_EXPORT VPComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit VPComboBox(QWidget* parent = nullptr);
    ~VPComboBox() override;

    // Editable (an edit line above the list, the default) or a drop-down list only.
    bool isEditable() const;
    void setEditable(bool editable);

    QString text() const;
    void setText(const QString& text);
    // The edit line's selection in stored positions; with no selection, the start is the caret.
    int selStart() const;
    // Moves the caret and clears the selection.
    void setSelStart(int start);
    int selLength() const;
    // Selects length characters from selStart.
    void setSelLength(int length);
    QString selText() const;
    // Replaces the selection (or inserts at the caret) as typing would.
    void setSelText(const QString& text);

    int count() const;
    // The entry at index; an empty text outside the list.
    QString itemText(int index) const;
    // The picked entry, -1 when none.
    int listIndex() const;
    void setListIndex(int index);
    // A number kept with each entry; 0 outside the list. Throws std::out_of_range when set
    // outside the list.
    qint32 itemData(int index) const;
    void setItemData(int index, qint32 data);
    // The index of the entry added last; -1 after a removal or a clear.
    int newIndex() const;
    // Adds an entry at index, or at the end when index is -1 or past the end.
    void addItem(const QString& text, int index = -1);
    // Throws std::out_of_range outside the list.
    void removeItem(int index);
    // Empties the list and the text.
    void clear();

    void showDropDown();
    void hideDropDown();

Q_SIGNALS:
    void changed();
    void clicked();
    void doubleClicked();
    void droppedDown();
    void lostFocus();
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace tavlino::platform
