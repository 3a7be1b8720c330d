#pragma once

#include "core/app_state.h"

#include <QString>

namespace tavlino {

// A user-visible text in both languages; the program's Hebrew is Unicode in logical order.
struct TextPair
{
    QString english;
    QString hebrew;
};

// The Hebrew value when HebrewInterface is set, otherwise the English one. Every caption and
// message goes through this at the moment it is set. Numbers (alignments, positions) too.
template<typename T> T PickByLanguage(T english, T hebrew)
{
    return appState().HebrewInterface ? hebrew : english;
}

inline QString PickByLanguage(const char* english, const char* hebrew)
{
    return appState().HebrewInterface ? QString::fromUtf8(hebrew) : QString::fromUtf8(english);
}

inline QString PickByLanguage(const TextPair& pair)
{
    return PickByLanguage(pair.english, pair.hebrew);
}

// The second value when HebrewDisplay is set, otherwise the first: visual-order against
// logical-order fields of stored Hebrew, and the other choices that depend on what the system
// can show rather than on the language the user chose.
template<typename T> T PickByDisplay(T first, T second)
{
    return appState().HebrewDisplay ? second : first;
}

inline QString PickByDisplay(const char* first, const char* second)
{
    return appState().HebrewDisplay ? QString::fromUtf8(second) : QString::fromUtf8(first);
}

// "Error" in the current language: the title of the usual error message.
QString ErrorTitle();
// The program's full name in the current language.
QString ProgramTitle();

// The texts of start-up, options, message boxes and Hebrew support.
namespace texts {
inline const TextPair Error {QStringLiteral("Error"), QStringLiteral("שגיאה")};
inline const TextPair ProgramTitle {QStringLiteral("TAVLINO - Computerized Halachic Index"),
                                    QStringLiteral("טבלינו - מפתח הלכתי ממוחשב")};
inline const TextPair Tavlino {QStringLiteral("Tavlino"), QStringLiteral("טבלינו")};
inline const TextPair AlreadyRunning {QStringLiteral("Application is already running"),
                                      QStringLiteral("התוכנה מופעלת כבר")};
inline const TextPair EmptyItem {QStringLiteral("Empty item"), QStringLiteral("פריט ריק")};
// Told once a run when the options file cannot be written; %1 is the file's path.
inline const TextPair OptionsNotSaved {QStringLiteral("The options could not be saved in %1.\r\n"
                                                      "They stay in force until the program ends."),
                                       QStringLiteral("לא ניתן לשמור את האפשרויות בקובץ %1.\r\n"
                                                      "הן יישארו בתוקף עד סיום התוכנה.")};

// English whatever the language: the fonts are what would make Hebrew readable.
inline const QString CannotLoadCustomFont
    = QStringLiteral("Cannot load custom font.\r\nYou may have to re-install the software.");

// The own yes/no window keeps English buttons: it is used only where Hebrew cannot be shown.
inline const QString OwnYes = QStringLiteral("&Yes");
inline const QString OwnNo = QStringLiteral("&No");

// Shared by the windows of several subsystems, and the texts of pictures and help.
inline const TextPair NotRead {QStringLiteral("The picture could not be read from the database."),
                               QStringLiteral("לא ניתן לקרוא את התמונה ממסד הנתונים.")};
// %1 is the temporary file's path.
inline const TextPair NotWritten {
    QStringLiteral("The picture could not be written to the file %1.\r\n"
                   "The disk may be full or write-protected."),
    QStringLiteral("לא ניתן לכתוב את התמונה לקובץ %1.\r\n"
                   "ייתכן שהדיסק מלא או מוגן מפני כתיבה.")};
inline const TextPair Damaged {QStringLiteral("The picture is damaged and cannot be shown."),
                               QStringLiteral("התמונה פגומה ולא ניתן להציג אותה.")};
inline const TextPair CannotOpen {QStringLiteral("The picture file cannot be opened."),
                                  QStringLiteral("לא ניתן לפתוח את קובץ התמונה.")};
// %1 is the picture's number from 1, %2 the number of pictures.
inline const TextPair PageDamaged {
    QStringLiteral("Picture %1 of %2 is damaged and cannot be shown."),
    QStringLiteral("תמונה %1 מתוך %2 פגומה ולא ניתן להציג אותה.")};
inline const TextPair PageTooLarge {QStringLiteral("Picture %1 of %2 is too large to be shown."),
                                    QStringLiteral("תמונה %1 מתוך %2 גדולה מכדי להציג אותה.")};
inline const TextPair NoSuchPage {QStringLiteral("There is no picture %1: the pictures number %2."),
                                  QStringLiteral("אין תמונה %1: מספר התמונות הוא %2.")};
inline const TextPair HelpNotAvailable {
    QStringLiteral("The help window is not part of this version of WTavlino yet."),
    QStringLiteral("חלון העזרה אינו חלק מגרסה זו של WTavlino עדיין.")};
inline const TextPair Ok {QStringLiteral("OK"), QStringLiteral("אישור")};
inline const TextPair ExitCaption {QStringLiteral("E&xit"), QStringLiteral("י&ציאה")};

// Printing, from the result windows and the picture viewer.
inline const TextPair PrinterError {QStringLiteral("Printer Error"), QStringLiteral("תקלה במדפסת")};
inline const TextPair PrintingNotAvailable {
    QStringLiteral("Printing is not available in this version of WTavlino yet."),
    QStringLiteral("הדפסה אינה זמינה בגרסה זו של WTavlino עדיין.")};

} // namespace texts

} // namespace tavlino
