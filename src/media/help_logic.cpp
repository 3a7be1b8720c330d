/*
 * Holds the logic of the help window: loading the help text of the current help point and, in edit
 * mode, copying another text in, relating the point to an existing text, and asking to save on
 * exit. load fills text and, when editing, loadedText, points and pointsLabel from the store and
 * from appState's CurrentPointCode and CurrentHelpCode; copy and relate change them afterward.
 * exit compares the box's text with loadedText to decide whether to ask about saving. Every write
 * is preceded by prepareWrite, which may convert the help database file and tell the user so, and
 * the store calls of copy, relate and exit catch db::DbError and show it as a message.
 */
#include "media/help_logic.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace tavlino {

using namespace Qt::StringLiterals;

namespace {

const TextPair HelpCaption {u"Help"_s, u"עזרה"_s};
const TextPair Unavailable {u"Help is unavailable at this point"_s,
                            u"מערכת העזרה אינה פעילה בנקודה זו"_s};
const TextPair PointsRelated {u"Pts related to current text"_s, u"נקודות הקשורות"_s};
const TextPair TextNumber {u" (text no. %1)"_s, u" (טקסט %1)"_s};

const TextPair CopyTitle {u"Copy from Existing Text"_s, u"העתקה מטקסט קיים"_s};
const TextPair CopyPrompt {u"Enter number of text to copy:"_s, u"מס' טקסט להעתיק"_s};
const TextPair RelateTitle {u"Relate to Existing Text"_s, u"קישור לטקסט קיים"_s};
const TextPair RelatePrompt {
    u"Enter number of text to relate to this point (enter 0 for no text):"_s,
    u"מס' טקסט לקישור:   הקש 0 אם ברצונך לבטל קישור קיים"_s};
const TextPair NoSuchText {u"No existing help text matches this number! Please try again."_s,
                           u"אין טקסט במספר זה! נסה נא שוב"_s};
const TextPair EmptyText {u"Help text matching this number is empty! Please try again."_s,
                          u"הטקסט במספר זה ריק! נסה נא שוב"_s};
const TextPair NotAWholeNumber {u"Please enter a whole number! Please try again."_s,
                                u"נא להקיש מספר שלם! נסה נא שוב"_s};

const TextPair ConfirmNewTitle {u"Confirm New Help"_s, u"אישור"_s};
const TextPair SaveThisText {u"Save this text?"_s, u"לשמור טקסט זה?"_s};
const TextPair ConfirmChangesTitle {u"Confirm Changes"_s, u"אישור"_s};
const TextPair SaveChanges {u"Save changes?"_s, u"לשמור את השינויים?"_s};

const TextPair CannotEditNoPoint {
    u"Help texts cannot be edited here: this place of the program has no help point."_s,
    u"לא ניתן לערוך כאן טקסט עזרה: למקום זה בתוכנה אין נקודת עזרה."_s};
const TextPair CannotEditNoDatabase {
    u"Help texts cannot be edited: the help database Help.mdb is missing or cannot be opened."_s,
    u"לא ניתן לערוך טקסטי עזרה: מסד נתוני העזרה Help.mdb חסר או שאין אפשרות לפתוח אותו."_s};
const TextPair CannotEditReadOnlyOpen {
    u"Help texts cannot be edited: the databases are opened read-only "
    "(the second line of Flags.txt is True)."_s,
    u"לא ניתן לערוך טקסטי עזרה: מסדי הנתונים נפתחים לקריאה בלבד "
    "(השורה השנייה בקובץ Flags.txt היא True)."_s};
const TextPair CannotEditReadOnlyMedium {
    u"Help texts cannot be edited: the help database %1 lies where nothing can be written."_s,
    u"לא ניתן לערוך טקסטי עזרה: מסד נתוני העזרה %1 נמצא במקום שאין אפשרות לכתוב בו."_s};
const TextPair Converted {
    u"%1 has been converted to this program's own database format, so that help texts can be "
    "saved in it.\r\nThe original file is kept beside it as %2."_s,
    u"הקובץ %1 הומר לתבנית מסד הנתונים של תוכנה זו, כדי שאפשר יהיה לשמור בו טקסטי עזרה.\r\n"
    "הקובץ המקורי נשמר לידו בשם %2."_s};
const TextPair SaveFailed {u"The help text could not be saved:\r\n%1"_s,
                           u"לא ניתן לשמור את טקסט העזרה:\r\n%1"_s};
const TextPair ReadFailed {u"The help database cannot be read:\r\n%1"_s,
                           u"לא ניתן לקרוא את מסד נתוני העזרה:\r\n%1"_s};
const TextPair NoFreeNumber {u"No number is left for a new help text: the help database is full."_s,
                             u"לא נותר מספר פנוי לטקסט עזרה חדש: מסד נתוני העזרה מלא."_s};

// The prompt of an input box asked again: the error line, a line break, the prompt.
QString promptAfter(const QString& errorLine, const TextPair& prompt)
{
    // With no error line the prompt stands alone; otherwise the error is shown on its own line
    // above the prompt.
    return errorLine.isEmpty() ? PickByLanguage(prompt)
                               : errorLine + u"\r\n"_s + PickByLanguage(prompt);
}

// A whole number typed, blanks around it allowed; nullopt for anything else.
std::optional<qint64> wholeNumber(const QString& answer)
{
    bool ok = false;
    // " 12 " gives 12, while "12.5", "abc", an empty answer or a number beyond the qint64 range
    // give nullopt.
    const qint64 n = answer.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

QString HelpTextForBox(const QString& stored)
{
    QString text = stored;
    // The CRLF pairs are replaced first so each becomes one LF instead of two; "a\r\nb\rc" becomes
    // "a\nb\nc".
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

QString HelpTextForStore(const QString& boxText)
{
    // Normalizing first keeps an existing CRLF from turning into CR CR LF; "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    QString text = HelpTextForBox(boxText);
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}

HelpLogic::HelpLogic()
    : hebrew(appState().HebrewInterface)
{ }

void HelpLogic::load()
{
    AppState& s = appState();
    if (s.HelpEditMode) {
        HelpWriteBlock block = store.writeBlock();
        // With nothing blocking writes but no help point here, editing stays off and the user is
        // told why.
        if (block == HelpWriteBlock::None && s.CurrentPointCode == 0) {
            ShowExclamation(PickByLanguage(HelpCaption), PickByLanguage(CannotEditNoPoint));
        } else if (block != HelpWriteBlock::None) {
            QString why;
            switch (block) {
            case HelpWriteBlock::NoDatabase:
                why = PickByLanguage(CannotEditNoDatabase);
                break;
            case HelpWriteBlock::OpenedReadOnly:
                why = PickByLanguage(CannotEditReadOnlyOpen);
                break;
            // Any other block reason is taken as a help database in a place that cannot be
            // written.
            default:
                why = PickByLanguage(CannotEditReadOnlyMedium)
                          .arg(QDir::toNativeSeparators(s.HelpDatabasePath));
            }
            ShowExclamation(PickByLanguage(HelpCaption), why);
        } else {
            // The only path that turns editing on, which needs both a writable store and a help
            // point.
            editing = true;
        }
    }

    const QString unavailable = PickByLanguage(Unavailable);
    text.clear();
    if (s.CurrentPointCode == 0 || !s.HelpAvailable) {
        text = unavailable;
    } else {
        try {
            if (const auto number = store.findPointText(s.CurrentPointCode)) {
                s.CurrentHelpCode = *number;
                text = HelpTextForBox(NullToEmpty(*store.text(*number)));
                if (editing)
                    fillPointsList();
            } else {
                // A point with no text gets help code 0; in edit mode the box starts empty with
                // Copy offered, outside it the unavailable message shows.
                s.CurrentHelpCode = 0;
                if (editing)
                    copyVisible = true;
                else
                    text = unavailable;
            }
        } catch (const db::DbError&) {
            // A help database that fails to read is one without help; nothing is saved into it.
            text = unavailable;
            editing = false;
            copyVisible = false;
            points.clear();
        }
    }
    if (editing) {
        // The loaded text is the baseline exit compares against to decide whether anything
        // changed.
        loadedText = text;
        setPointsLabel();
    }
}

void HelpLogic::fillPointsList()
{
    // The list holds the points that share the current help text number.
    points = store.pointsSharing(appState().CurrentHelpCode);
}

void HelpLogic::setPointsLabel()
{
    const int16_t number = appState().CurrentHelpCode;
    // For help code 12 in English this gives "Pts related to current text (text no. 12):"; for
    // code 0 the number part is left out.
    pointsLabel = PickByLanguage(PointsRelated)
        + (number != 0 ? PickByLanguage(TextNumber).arg(number) : QString()) + u':';
}

void HelpLogic::copy()
{
    QString errorLine;
    QString answer;
    for (;;) {
        const std::optional<QString> typed = platform::dialogs().inputBox(
            promptAfter(errorLine, CopyPrompt), PickByLanguage(CopyTitle), answer);
        // The typed answer is kept so a retry shows it again; a cancel makes it empty.
        answer = typed.value_or(QString());
        // The leading value is rounded to the nearest whole number, so 12.6 becomes 13; a cancel
        // or a number of 0 or less leaves the text as it was.
        const double n = std::nearbyint(LeadingValue(answer));
        if (!typed || n <= 0)
            return;
        try {
            // Numbers above 32767 are not looked up and are reported as no such text.
            const std::optional<QVariant> found
                = n > 32767 ? std::nullopt : store.text(static_cast<int>(n));
            if (!found) {
                errorLine = PickByLanguage(NoSuchText);
                continue;
            }
            // A text that exists but is null or empty is refused, and the user is asked again.
            if (found->isNull() || found->toString().isEmpty()) {
                errorLine = PickByLanguage(EmptyText);
                continue;
            }
            // Only text changes, not loadedText or the point's relation, so exit sees the copy as
            // a change and asks to save it.
            text = HelpTextForBox(found->toString());
            return;
        } catch (const db::DbError& e) {
            ShowExclamation(ErrorTitle(), PickByLanguage(ReadFailed).arg(e.message()));
            return;
        }
    }
}

void HelpLogic::relate()
{
    AppState& s = appState();
    QString errorLine;
    // The box is prefilled with the current help code, if there is one.
    QString answer = s.CurrentHelpCode != 0 ? QString::number(s.CurrentHelpCode) : QString();
    for (;;) {
        const std::optional<QString> typed = platform::dialogs().inputBox(
            promptAfter(errorLine, RelatePrompt), PickByLanguage(RelateTitle), answer);
        // Cancelling or leaving the box blank changes nothing.
        if (!typed || IsBlank(*typed))
            return;
        answer = *typed;
        const std::optional<qint64> n = wholeNumber(answer);
        if (!n) {
            errorLine = PickByLanguage(NotAWholeNumber);
            continue;
        }
        try {
            // 0 or a negative number removes the point's relation to any text.
            if (*n < 1) {
                if (!prepareWrite())
                    return;
                store.relate(s.CurrentPointCode, 0);
                // Clearing loadedText along with text means exit finds no change to save, and Copy
                // is offered again for a new text.
                loadedText.clear();
                text.clear();
                points.clear();
                s.CurrentHelpCode = 0;
                setPointsLabel();
                copyVisible = true;
                return;
            }
            // Clamping to 1048576 keeps the conversion to int in range; an answer of 5000000 looks
            // up 1048576.
            if (!store.text(int(std::min<qint64>(*n, 1 << 20)))) {
                errorLine = PickByLanguage(NoSuchText);
                continue;
            }
            // prepareWrite runs only after the number is known to exist, so a rejected number
            // never triggers a conversion.
            if (!prepareWrite())
                return;
            const auto number = int16_t(*n);
            store.relate(s.CurrentPointCode, number);
            s.CurrentHelpCode = number;
            text = HelpTextForBox(NullToEmpty(store.text(number).value_or(QVariant())));
            // The newly related text becomes the baseline, so exit does not ask to save it.
            loadedText = text;
            fillPointsList();
            setPointsLabel();
            copyVisible = false;
            return;
        } catch (const db::DbError& e) {
            // Any database error on this path, a read included, is reported as a save failure.
            tellSaveFailure(e.message());
            return;
        }
    }
}

bool HelpLogic::exit(const QString& boxText)
{
    // Both sides are compared in stored form, so a difference in line endings alone is no change;
    // true lets the window close.
    if (!editing || HelpTextForStore(boxText) == HelpTextForStore(loadedText))
        return true;
    AppState& s = appState();
    // A help code of 0 or less means the point has no text yet, so the box's text would be saved
    // as a new one.
    const bool isNew = s.CurrentHelpCode <= 0;
    const platform::Answer answer = isNew
        ? AskYesNoCancel(PickByLanguage(ConfirmNewTitle), PickByLanguage(SaveThisText))
        : AskYesNoCancel(PickByLanguage(ConfirmChangesTitle), PickByLanguage(SaveChanges));
    // Cancel keeps the window open; No closes it and discards the edit.
    if (answer == platform::Answer::Cancel)
        return false;
    if (answer != platform::Answer::Yes)
        return true;
    try {
        if (!prepareWrite())
            return false;
        if (isNew) {
            const int16_t number = store.saveNewText(s.CurrentPointCode, HelpTextForStore(boxText));
            // A returned number of 0 means the store found no free number; the window stays open
            // with the text intact.
            if (number == 0) {
                ShowExclamation(ErrorTitle(), PickByLanguage(NoFreeNumber));
                return false;
            }
            s.CurrentHelpCode = number;
        } else {
            store.saveText(s.CurrentHelpCode, HelpTextForStore(boxText));
        }
    } catch (const db::DbError& e) {
        tellSaveFailure(e.message());
        return false;
    }
    return true;
}

bool HelpLogic::prepareWrite()
{
    const AppState& s = appState();
    try {
        // A true result means the file was converted; the user is shown the database path and the
        // file name of the backup kept beside it.
        if (store.convertJetFileInPlace()) {
            const QString path = QDir::toNativeSeparators(s.HelpDatabasePath);
            ShowInformation(
                PickByLanguage(HelpCaption),
                PickByLanguage(Converted).arg(path, QFileInfo(HelpBackupPath(path)).fileName()));
        }
    } catch (const db::DbError& e) {
        tellSaveFailure(e.message());
        // Returning false makes the caller give up on the write it was about to make.
        return false;
    }
    return true;
}

void HelpLogic::tellSaveFailure(const QString& detail)
{
    ShowExclamation(ErrorTitle(), PickByLanguage(SaveFailed).arg(detail));
}

} // namespace tavlino
