#pragma once

#include "platform/controls/control_export.h"

#include <QWidget>

#include <memory>

namespace tavlino::platform {

// The left-to-right list box of a selector pair. Its entries hold visual-order Hebrew (stored
// reversed), which it draws in stored order; what it hands back is the stored text.
//
// One entry at most is selected. text is the selected entry's text; setting it selects the
// first entry equal to it, or none. Notifications: clicked whenever the selected entry changes,
// by the user or by setListIndex or setText; doubleClicked; lostFocus; keyDown and keyPress as
// KeyNotifications describes. A list has no text to edit and no list to drop down, so it never
// raises changed or droppedDown.
class TAVLINO_CONTROL_EXPORT VPListBox : public QWidget
{
    Q_OBJECT
public:
    explicit VPListBox(QWidget* parent = nullptr);
    ~VPListBox() override;

    QString text() const;
    void setText(const QString& text);

    int count() const;
    // The entry at index; an empty text outside the list.
    QString itemText(int index) const;
    // The selected entry, -1 when none.
    int listIndex() const;
    void setListIndex(int index);
    // A number kept with each entry; 0 outside the list. Throws std::out_of_range when set
    // outside the list.
    qint32 itemData(int index) const;
    void setItemData(int index, qint32 data);
    // The index of the entry added last; -1 after a removal or a clear.
    int newIndex() const;
    // Adds an entry at index, or at the end when index is -1.
    void addItem(const QString& text, int index = -1);
    // Throws std::out_of_range outside the list.
    void removeItem(int index);
    void clear();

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
