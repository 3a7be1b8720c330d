#pragma once

#include <QChar>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

// Header-only: the two control libraries and the adapters of the native controls all raise the
// same key notifications, and each of them is built into a different binary.

namespace tavlino::platform {

// Shift-state bits of the key-down notification: 1 Shift, 2 Ctrl, 4 Alt.
inline int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

// The old platform's key code of a key, which key-down handlers compare (112 is F1, 119 F8).
// Letters give their upper-case code and digits theirs; the punctuation keys give the old
// codes 186 to 222, so that no typed character can pass for an arrow or function key. Other
// keys get a code above that range: Qt's own, or for the rest of Latin-1 0x200000 plus it.
inline int oldKeyCodeOf(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        break;
    }
    if (qtKey < 0x100) // the remaining Latin-1 symbols
        return 0x200000 + qtKey;
    return qtKey;
}

// The character code the key-press notification receives (8 Backspace, 13 Enter, 27 Escape,
// otherwise the typed character), or 0 when the key types no character. A key held with Ctrl
// gives only a control character (Ctrl+A is 1), whatever text the keyboard layout attached to
// it; with Alt or the system key held nothing is typed: such keys are shortcuts and menu
// access keys, which a key-press handler must not take for text.
inline int typedCharacterOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (modifiers & Qt::ControlModifier) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return event.key() - Qt::Key_A + 1;
        const QString text = event.text();
        if (text.size() == 1 && text.at(0).unicode() < 32 && event.key() != Qt::Key_Backspace)
            return text.at(0).unicode();
        return 0;
    }
    switch (event.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const QChar c = text.at(0);
    if (c.isPrint() || c.unicode() < 32)
        return c.unicode();
    return 0;
}

// Enter presses a dialog's default button and Escape closes the dialog, as on the old platform,
// where the control with the focus then hears neither key: were the key-press notification
// raised, a handler that builds the text itself (push mode) would take Enter for a character.
inline bool keyBelongsToDialog(QObject* target, const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    auto* widget = qobject_cast<QWidget*>(target);
    auto* dialog = widget ? qobject_cast<QDialog*>(widget->window()) : nullptr;
    if (!dialog)
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isVisible() && button->isEnabled())
                return true;
        }
        return false;
    default:
        return false;
    }
}

// Raises a control's key-down and key-press notifications for the key events that reach it.
// A key-down handler that sets the key code to 0 takes the key from the control (no key press
// follows). A key-press handler that sets the character to 0 swallows it; one that changes it
// has the new character typed in its place.
class KeyNotifications
{
public:
    using KeyDownHandler = std::function<void(int& keyCode, int shift)>;
    using KeyPressHandler = std::function<void(int& keyAscii)>;

    KeyNotifications(KeyDownHandler keyDown, KeyPressHandler keyPress)
        : keyDown(std::move(keyDown))
        , keyPress(std::move(keyPress))
    { }

    // For the event filter of the widget that receives the control's key events: true when the
    // event is taken from it.
    bool filter(QObject* target, QEvent* event)
    {
        if (event->type() != QEvent::KeyPress || resending)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyBelongsToDialog(target, *key))
            return false;
        int keyCode = oldKeyCodeOf(key->key());
        keyDown(keyCode, shiftStateOf(key->modifiers()));
        if (keyCode == 0)
            return true;
        const int typed = typedCharacterOf(*key);
        if (typed == 0)
            return false;
        int keyAscii = typed;
        keyPress(keyAscii);
        if (keyAscii == typed)
            return false;
        if (keyAscii != 0)
            typeInstead(target, keyAscii, key->modifiers());
        return true;
    }

private:
    void typeInstead(QObject* target, int keyAscii, Qt::KeyboardModifiers modifiers)
    {
        int qtKey = 0;
        if (keyAscii == 8)
            qtKey = Qt::Key_Backspace;
        else if (keyAscii == 13)
            qtKey = Qt::Key_Return;
        else if (keyAscii == 27)
            qtKey = Qt::Key_Escape;
        const QString text {QChar(char16_t(keyAscii))};
        // Only Shift survives: a translated character is typed, never a shortcut.
        QKeyEvent replacement(QEvent::KeyPress, qtKey, modifiers & Qt::ShiftModifier, text);
        resending = true;
        QCoreApplication::sendEvent(target, &replacement);
        resending = false;
    }

    KeyDownHandler keyDown;
    KeyPressHandler keyPress;
    bool resending = false;
};

} // namespace tavlino::platform
