#include "core/hebrew.h"

#include "core/app_state.h"
#include "platform/display/twips.h"
#include "platform/system/system_services.h"

namespace tavlino {

void DetectHebrewSupport()
{
    AppState& state = appState();
    state.HebrewDisplay = platform::systemServices().rightToLeftSupport();
    state.HebrewInterface = state.HebrewInterface && state.HebrewDisplay;
    state.IsNtPlatform = true;
}

std::uint8_t KeypadTable::at(int key) const
{
    if (key < First || key > Last)
        return 0;
    return bytes[key - First];
}

KeypadTable& KeypadMap()
{
    static KeypadTable table;
    return table;
}

void InitKeypadMap()
{
    static constexpr struct
    {
        char key;
        std::uint8_t code;
    } keys[] = {
        {'\'', 44}, {',', 250}, {'.', 245}, {'/', 46},  {';', 243}, {'a', 249}, {'b', 240},
        {'c', 225}, {'d', 226}, {'e', 247}, {'f', 235}, {'g', 242}, {'h', 233}, {'i', 239},
        {'j', 231}, {'k', 236}, {'l', 234}, {'m', 246}, {'n', 238}, {'o', 237}, {'p', 244},
        {'q', 47},  {'r', 248}, {'s', 227}, {'t', 224}, {'u', 229}, {'v', 228}, {'w', 39},
        {'x', 241}, {'y', 232}, {'z', 230},
    };
    KeypadTable& table = KeypadMap();
    table.bytes.fill(0);
    for (const auto& k : keys)
        table.bytes[k.key - KeypadTable::First] = k.code;
}

char16_t KeypadCharacter(int code)
{
    if (code >= 224 && code <= 250)
        return char16_t(0x05D0 + (code - 224));
    return char16_t(code);
}

bool ToggleKeypadKeys(KeypadCheckBoxes& boxes, int keyCode)
{
    if (appState().HebrewDisplay)
        return false;
    if (keyCode == KeyCodeF8 || keyCode == Qt::Key_F8) {
        boxes.setKeypadChecked(!boxes.keypadChecked());
        return true;
    }
    if (keyCode == KeyCodeF9 || keyCode == Qt::Key_F9) {
        const bool push = !boxes.pushModeChecked();
        boxes.setKeypadChecked(push);
        boxes.setPushModeChecked(push);
        return true;
    }
    return false;
}

void TranslateKey(KeypadTextControl& control, int& key)
{
    const AppState& state = appState();
    if (state.HebrewDisplay || !(state.HebrewKeypad || state.PushMode))
        return;
    // Control characters are the edit keys (Ctrl+C copies, Ctrl+V pastes, Enter searches):
    // they stay the control's own, or push mode would put them in front of the text.
    if (key < 32 && key != 8)
        return;
    int code = key;
    if (state.HebrewKeypad && KeypadMap().at(key) != 0)
        code = KeypadCharacter(KeypadMap().at(key));
    if (!state.PushMode) {
        key = code;
        return;
    }
    QString text = control.text();
    if (code == 8) {
        text.remove(0, 1);
    } else {
        if (control.selectionLength() == text.size())
            text.clear();
        text.prepend(QChar(char16_t(code)));
    }
    control.setText(text);
    key = 0;
}

bool HandleKeypadKeyPress(KeypadTextControl& control, int qtKey, const QString& typed)
{
    int key = 0;
    if (qtKey == Qt::Key_Backspace)
        key = 8;
    else if (typed.size() == 1 && typed.at(0).isPrint())
        key = typed.at(0).unicode();
    else
        return false;
    const int original = key;
    TranslateKey(control, key);
    if (key == 0)
        return true;
    if (key == original)
        return false;
    control.insert(QChar(char16_t(key)));
    return true;
}

namespace {

// The layout of WrapRightToLeft, with 1-based inclusive positions as the rules read.
class RightToLeftWrapper
{
public:
    RightToLeftWrapper(const QString& text, double boxWidthTwips,
                       const std::function<double(const QString&)>& measureTwips)
        : text(text)
        , limit(boxWidthTwips - 420)
        , measure(measureTwips)
    { }

    QString run()
    {
        qsizetype end = text.size();
        qsizetype brk = end;
        bool flag = false;
        qsizetype pos = end;
        while (pos >= 1) {
            const QChar c = at(pos);
            const bool lineBreak = c == u'\r' || c == u'\n';
            if (!lineBreak && (c != u' ' || flag)) {
                if (c != u' ')
                    flag = false;
                --pos;
                continue;
            }
            flag = true;
            if (!lineBreak) {
                if (fits(pos + 1, end)) {
                    brk = pos;
                    --pos;
                    continue;
                }
                if (brk < end) {
                    addLine(brk + 1, end);
                    end = brk - 1;
                } else {
                    // No blank of this line fitted: the word after this blank is wider than
                    // the box, and goes on lines of its own.
                    cutIntoLines(pos + 1, end);
                    end = pos - 1;
                }
                while (end >= 1 && at(end) == u' ')
                    --end;
                if (end >= 1)
                    flag = false;
                brk = end;
                pos = end;
                continue;
            }
            closeParagraph(pos + 1, end, brk, true);
            end = pos - 1;
            // A line end is one break in either order: visual-order text is the logical text
            // reversed whole, so its line ends are stored as LF CR.
            if (end >= 1 && ((c == u'\n' && at(end) == u'\r') || (c == u'\r' && at(end) == u'\n')))
                --end;
            brk = end;
            pos = end;
        }
        if (end >= 1)
            closeParagraph(1, end, brk, false);
        return result;
    }

private:
    QChar at(qsizetype position) const { return text.at(position - 1); }
    QString part(qsizetype first, qsizetype last) const
    {
        return first > last ? QString() : text.mid(first - 1, last - first + 1);
    }
    bool fits(qsizetype first, qsizetype last) const { return measure(part(first, last)) < limit; }
    static bool isBlank(const QString& s)
    {
        for (QChar c : s) {
            if (c != u' ')
                return false;
        }
        return true;
    }
    void addLine(qsizetype first, qsizetype last)
    {
        result += part(first, last);
        result += QLatin1String("\r\n");
    }
    // Lines as wide as fit, taken from the right: the end of the word stands on the first.
    void cutIntoLines(qsizetype first, qsizetype last)
    {
        while (last >= first) {
            qsizetype start = last;
            while (start > first && fits(start - 1, last))
                --start;
            addLine(start, last);
            last = start - 1;
        }
    }
    // The part first..end before a paragraph break (or the start of the text), which the scan
    // has not broken yet: one line when it fits, otherwise cut at the last blank that fitted.
    // The part before the text's first paragraph break gets no line end.
    void closeParagraph(qsizetype first, qsizetype end, qsizetype brk, bool lineEnd)
    {
        const qsizetype mark = result.size();
        if (fits(first, end)) {
            if (lineEnd)
                addLine(first, end);
            else if (!isBlank(part(first, end)))
                result += part(first, end);
            return;
        }
        qsizetype restEnd = end;
        if (brk < end && brk >= first) {
            addLine(brk + 1, end);
            restEnd = brk - 1;
            while (restEnd >= first && at(restEnd) == u' ')
                --restEnd;
        }
        if (!isBlank(part(first, restEnd))) {
            if (fits(first, restEnd))
                addLine(first, restEnd);
            else
                cutIntoLines(first, restEnd);
        }
        // The start of the text closes no line.
        if (!lineEnd && result.size() > mark && result.endsWith(QLatin1String("\r\n")))
            result.chop(2);
    }

    const QString& text;
    const double limit;
    const std::function<double(const QString&)>& measure;
    QString result;
};

} // namespace

QString WrapRightToLeft(const QString& text, double boxWidthTwips,
                        const std::function<double(const QString&)>& measureTwips)
{
    return RightToLeftWrapper(text, boxWidthTwips, measureTwips).run();
}

} // namespace tavlino
