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
} // namespace texts

} // namespace tavlino
