#pragma once

#include "core/hebrew.h"
#include "platform/display/visual_text.h"

class QCheckBox;
class QLineEdit;
class QObject;
class QTextEdit;

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The Hebrew keypad and the right-to-left wrap over the widgets that use them.

// KeypadCheckBoxes over two QCheckBox: a change emits the box's clicked() signal, to which the
// window connects its click handling.
class CheckBoxKeypadSwitches : public KeypadCheckBoxes
{
public:
    CheckBoxKeypadSwitches(QCheckBox* keypad, QCheckBox* pushMode);
    bool keypadChecked() const override;
    void setKeypadChecked(bool checked) override;
    bool pushModeChecked() const override;
    void setPushModeChecked(bool checked) override;

private:
    QCheckBox* keypad;
    QCheckBox* pushMode;
};

// KeypadTextControl over a QLineEdit. With visualOrder the line holds its text with the painted
// prefix of visual-order text, which the readers here leave out.
class LineEditKeypadControl : public KeypadTextControl
{
public:
    explicit LineEditKeypadControl(QLineEdit* line, bool visualOrder = false);
    QString text() const override;
    void setText(const QString& text) override;
    qsizetype selectionLength() const override;
    void insert(QChar c) override;

private:
    QLineEdit* line;
    bool visualOrder;
};

// The keypad's view of a combo selector of either member, so that a window's key-press handler
// can hand its character to TranslateKey.
class SelectorKeypadControl : public KeypadTextControl
{
public:
    explicit SelectorKeypadControl(platform::ComboSelector& selector);
    QString text() const override;
    void setText(const QString& text) override;
    qsizetype selectionLength() const override;
    void insert(QChar c) override;

private:
    platform::ComboSelector& selector;
};

// The keypad keys of a selector that is typed into: its F8 and F9 go to ToggleKeypadKeys over
// boxes, its typed characters to TranslateKey. Both rules look at HebrewDisplay, HebrewKeypad and
// PushMode themselves, as each key comes. The connections last as long as context, which must
// not outlive boxes.
void ConnectKeypadKeys(platform::ComboSelector& selector, KeypadCheckBoxes& boxes,
                       QObject* context);

// Fills box with text wrapped by WrapRightToLeft, measured in the box's font, right aligned and
// painted in stored order. Returns the map between the wrapped text and what the box holds, for
// selections and match positions.
platform::VisualTextMap WrapRightToLeft(QTextEdit* box, const QString& text);

} // namespace tavlino
