#pragma once

#include "core/texts.h"

namespace tavlino::texts {

// The texts of the opening window and the program's start-up.

inline const TextPair DataVersionLine {QStringLiteral("Data version %1"),
                                       QStringLiteral("גרסת הנתונים %1")};
inline const TextPair RightsNotice {
    QStringLiteral(
        "All rights reserved.\r\nThe index and its data may not be copied or distributed "
        "without written permission."),
    QStringLiteral("כל הזכויות שמורות.\r\nאין להעתיק או להפיץ את המפתח ואת נתוניו ללא רשות בכתב.")};
inline const TextPair DataDiskNotFound {
    QStringLiteral("The Tavlino data disk was not found.\r\n"
                   "DataDrive in Tavlino.opt must name the folder that holds the folder Tavlino."),
    QStringLiteral("התקליטור של טבלינו לא נמצא.\r\n"
                   "DataDrive בקובץ Tavlino.opt חייב לציין את התיקייה שבה נמצאת התיקייה Tavlino.")};
inline const TextPair SearchWindowNotAvailable {
    QStringLiteral("Data disk: %1\r\nData version: %2\r\nData system: %3\r\n\r\n"
                   "The search window is not part of this version of WTavlino yet."),
    QStringLiteral("תקליטור הנתונים: %1\r\nגרסת הנתונים: %2\r\nמערכת הנתונים: %3\r\n\r\n"
                   "חלון החיפוש אינו חלק מגרסה זו של WTavlino עדיין.")};

} // namespace tavlino::texts
