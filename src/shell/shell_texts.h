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

} // namespace tavlino::texts
