/*
 * Holds the picture viewer's captions and messages as English and Hebrew TextPair constants. The
 * viewer picks one text of each pair by the interface's language. Being inline, each constant has
 * one definition shared by every file that includes this header.
 */
#pragma once

#include "core/texts.h"

namespace tavlino::texts {

// The texts of the picture viewer.

inline const TextPair ViewerCaption {QStringLiteral("Associated Pictures"),
                                     QStringLiteral("תמונות משוייכות")};
// SizeLabelText in picture_viewer.cpp builds the shown size label from its own literals, not from
// this pair.
inline const TextPair ViewerSize {QStringLiteral("Size"), QStringLiteral("גודל")};
inline const TextPair ViewerZoomIn {QStringLiteral("Zoom In"), QStringLiteral("הגדל")};
inline const TextPair ViewerZoomOut {QStringLiteral("Zoom Out"), QStringLiteral("הקטן")};
// Single and Global View switch between one picture and the gallery of up to six tiles a page.
inline const TextPair ViewerSingle {QStringLiteral("Single Picture"),
                                    QStringLiteral("תמונה בודדת")};
inline const TextPair ViewerGallery {QStringLiteral("Global View"), QStringLiteral("מראה כללי")};
// First, Last, Next and Previous caption the four navigation buttons; which way each moves depends
// on the book's direction.
inline const TextPair ViewerFirst {QStringLiteral("First"), QStringLiteral("ראשונה")};
inline const TextPair ViewerLast {QStringLiteral("Last"), QStringLiteral("אחרונה")};
inline const TextPair ViewerNext {QStringLiteral("Next"), QStringLiteral("הבאה")};
inline const TextPair ViewerPrevious {QStringLiteral("Previous"), QStringLiteral("הקודמת")};
inline const TextPair ViewerClose {QStringLiteral("Close"), QStringLiteral("סגור")};
inline const TextPair ViewerRotate {QStringLiteral("Rotate"), QStringLiteral("סיבוב")};
inline const TextPair ViewerPrint {QStringLiteral("Print"), QStringLiteral("הדפסה")};
// The print caption sits apart from ViewerPrint, the button's own caption.
inline const TextPair ViewerPrintTitle {QStringLiteral("Print Picture"),
                                        QStringLiteral("הדפסת תמונה")};
// The message asks for a mouse click on a tile, so it fits the gallery, where a picture is chosen
// by clicking it.
inline const TextPair ViewerSelectFirst {
    QStringLiteral("Please select a picture first by clicking it with the mouse"),
    QStringLiteral("בחר תמונה תחילה באמצעות לחיצת עכבר")};
// %1 is the folder the temporary files are made in.
inline const TextPair ViewerNoTemporaryFile {
    QStringLiteral("The pictures cannot be shown: no temporary file could be made for them in "
                   "%1.\r\nThe folder may be full, write-protected, or hold TEMP1.TIF to "
                   "TEMP100.TIF already."),
    QStringLiteral("לא ניתן להציג את התמונות: לא ניתן ליצור עבורן קובץ זמני בתיקייה %1.\r\n"
                   "ייתכן שהתיקייה מלאה, מוגנת מפני כתיבה, או מכילה כבר את TEMP1.TIF עד "
                   "TEMP100.TIF.")};
// The check has always been 1600%; the message says so too.
inline const TextPair ZoomRangeMessage {QStringLiteral("Values should be between 7% and 1600%"),
                                        QStringLiteral("ערכים חוקיים בין 7% ל-1600%")};

} // namespace tavlino::texts
