#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace tavlino {

// Settles HebrewDisplay from the system's right-to-left support, turns HebrewInterface off
// where Hebrew cannot be shown, and sets IsNtPlatform (always true here: there is no Windows 95
// family).
void DetectHebrewSupport();

// The Hebrew keypad on the Latin keyboard: a code page 1255 character for each key code from
// 39 to 122, 0 for a key that is not translated.
struct KeypadTable
{
    static constexpr int First = 39;
    static constexpr int Last = 122;
    std::array<std::uint8_t, Last - First + 1> bytes {};

    // The entry for key, 0 outside the table.
    std::uint8_t at(int key) const;
};

KeypadTable& KeypadMap();
// Fills KeypadMap with the keypad layout.
void InitKeypadMap();
// The Unicode character of a code page 1255 code of the keypad (letters 224..250 are alef to
// tav; below 128 it is ASCII).
char16_t KeypadCharacter(int code);

// The two keypad check boxes of a window. Setting a box runs its click handling as a click
// would (which copies its state into HebrewKeypad or PushMode); setting it to the state it
// already has does nothing.
class KeypadCheckBoxes
{
public:
    virtual ~KeypadCheckBoxes() = default;
    virtual bool keypadChecked() const = 0;
    virtual void setKeypadChecked(bool checked) = 0;
    virtual bool pushModeChecked() const = 0;
    virtual void setPushModeChecked(bool checked) = 0;
};

// Key codes of F8 and F9 as the key-down handling receives them. Qt's own codes for these keys
// (Qt::Key_F8, Qt::Key_F9) are accepted as well.
inline constexpr int KeyCodeF8 = 119;
inline constexpr int KeyCodeF9 = 120;

// Key-down handling of F8 (keypad on or off) and F9 (push mode on or off, the keypad following
// it), only while HebrewDisplay is clear. True when the key was one of the two.
bool ToggleKeypadKeys(KeypadCheckBoxes& boxes, int keyCode);

// The text control that TranslateKey types into, without its visual-order marks.
class KeypadTextControl
{
public:
    virtual ~KeypadTextControl() = default;
    virtual QString text() const = 0;
    // Replaces the text; the caret goes to its start, where push mode puts the next character.
    virtual void setText(const QString& text) = 0;
    virtual qsizetype selectionLength() const = 0;
    // Inserts a typed character at the caret, replacing the selection, as typing does.
    virtual void insert(QChar c) = 0;
};

// Key-press handling of the keypad and push mode, only while HebrewDisplay is clear and
// HebrewKeypad or PushMode is set. key is the typed character's code (8 for backspace) and is
// changed in place: the translated character, or 0 when push mode has already changed the text.
// Control characters other than backspace pass unchanged.
void TranslateKey(KeypadTextControl& control, int& key);

// TranslateKey for a key press with its typed text and Qt key code; when the key was translated
// or consumed, the control has been changed accordingly and the result is true (the window
// then swallows the key event).
bool HandleKeypadKeyPress(KeypadTextControl& control, int qtKey, const QString& typed);

// Visual-order text laid out into lines from right to left for a right-aligned box: the first
// line shows the end of the stored text, every line keeps the stored order of its characters,
// blank lines and paragraph starts are kept. A part fits when measureTwips gives less than
// boxWidthTwips - 420. A word wider than that is cut into pieces of its own lines, the piece
// with its last characters first, so that nothing is lost or repeated. Lines end with CR LF.
QString WrapRightToLeft(const QString& text, double boxWidthTwips,
                        const std::function<double(const QString&)>& measureTwips);

} // namespace tavlino
