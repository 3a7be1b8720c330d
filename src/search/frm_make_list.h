#pragma once

#include "platform/windows/window_base.h"
#include "search/keyword_choice.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;

namespace tavlino {

class KeypadCheckBoxes;

namespace platform {
class ComboSelector;
class ListSelector;
class VPComboBox;
class VPListBox;
} // namespace platform

// The keyword window: the keywords of the index, and those chosen for the keyword selector,
// which gets them back as one line when the user accepts.
class MakeList : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit MakeList(platform::ComboSelector& cmbKeywords, QWidget* parent = nullptr);
    ~MakeList() override;

    QComboBox* EntryList0 = nullptr;
    // The list of EntryList0, shown below its edit line at all times.
    QListView* EntryView0 = nullptr;
    platform::VPComboBox* EntryList1 = nullptr;
    QListWidget* SelList0 = nullptr;
    platform::VPListBox* SelList1 = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* CmdRemove = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* CmdOk = nullptr;
    QPushButton* CmdCancel = nullptr;
    QLabel* lblAvail = nullptr;
    QLabel* lblSel = nullptr;
    QCheckBox* chkHebrewKeypad = nullptr;
    QCheckBox* chkPushMode = nullptr;

    // The chosen members of the pairs, once loaded.
    platform::ComboSelector* entryList = nullptr;
    platform::ListSelector* selList = nullptr;

    void addClicked();
    void removeClicked();
    void clearClicked();
    void okClicked();
    // F7: the first keyword that begins as the entry line does.
    void findPrefix();

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChosen();
    void showListAlways();
    // Marks row in EntryView0 and scrolls to it: to the top of the view when it was found by
    // typing, only into view when it was picked.
    void showInView(int row, bool atTop);
    void setDefault(QPushButton* button);

    platform::ComboSelector& cmbKeywords;
    std::unique_ptr<KeywordChoice> choice;
    std::unique_ptr<KeypadCheckBoxes> keypad;
};

// Edit... on the Direct Search tab: the keyword window over cmbKeywords, shown modally.
void ShowMakeList(platform::ComboSelector& cmbKeywords, QWidget* opener);

} // namespace tavlino
