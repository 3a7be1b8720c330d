/*
 * English and Hebrew text pairs for the data-disk window, the system choice and the copy to the
 * hard disk, each picked by the interface language.
 */
#pragma once

#include "core/texts.h"

namespace tavlino::texts {

// The texts of the data disk and system choice and of the copy to the hard disk.

inline const TextPair PleaseWait {
    QStringLiteral(
        "Please wait as Tavlino is copying its database to your hard disk. This may take a few "
        "minutes."),
    QStringLiteral("נא המתן להשלמת העתקת מסד הנתונים לדיסק הקשיח. תהליך זה עשוי להימשך מספר דקות")};
// %1 stands on its own between two blank lines made of CRLF pairs.
inline const TextPair CopyFailed {
    QStringLiteral(
        "Tavlino could not copy its database to your hard disk.\r\n\r\n%1\r\n\r\n"
        "The files that were copied completely are kept; nothing of the file that failed was "
        "left behind."),
    QStringLiteral("טבלינו לא הצליחה להעתיק את מסד הנתונים לדיסק הקשיח.\r\n\r\n%1\r\n\r\n"
                   "הקבצים שהועתקו במלואם נשמרו; מהקובץ שנכשל לא נשאר דבר.")};
// The placeholders run in this order: the folder, the megabytes needed, and the megabytes free;
// for example, "…in D:\: the copy needs 120 MB, and 80 MB are free."
inline const TextPair NoSpace {
    QStringLiteral(
        "There is not enough free space in %1: the copy needs %2 MB, and %3 MB are free."),
    QStringLiteral("אין די מקום פנוי ב-%1: ההעתקה דורשת %2 MB, ופנויים %3 MB.")};
// %1 is the name of the file that could not be read; the Hebrew text speaks of the data disc.
inline const TextPair ReadFailed {
    QStringLiteral("The file %1 could not be read from the data disk."),
    QStringLiteral("לא ניתן לקרוא את הקובץ %1 מתקליטור הנתונים.")};
// %1 is the name of the file that could not be written.
inline const TextPair WriteFailed {QStringLiteral("The file %1 could not be written."),
                                   QStringLiteral("לא ניתן לכתוב את הקובץ %1.")};
// The caption and the prompt ask the user for the drive that holds the Tavlino disk.
inline const TextPair Caption {QStringLiteral("Where is Tavlino"), QStringLiteral("היכן טבלינו")};
inline const TextPair Prompt {
    QStringLiteral("Please specify the drive where the Tavlino disk resides"),
    QStringLiteral("נא ציין את הכונן שבו שוכן התקליטור של טבלינו")};
inline const TextPair Cancel {QStringLiteral("Cancel"), QStringLiteral("ביטול")};
inline const TextPair OtherFolder {QStringLiteral("Other folder..."),
                                   QStringLiteral("תיקייה אחרת...")};
// This text is shown alone; UnstorablePath below begins with the same words and adds a reason.
inline const TextPair InvalidSelection {QStringLiteral("Invalid selection"),
                                        QStringLiteral("בחירה שגויה")};
// The options file stores the drive between quotation marks, one item a line.
inline const TextPair UnstorablePath {
    QStringLiteral(
        "Invalid selection\r\n\r\nThe path of this folder holds a quotation mark or a line break, "
        "which Tavlino cannot store. Please move the data to another folder."),
    QStringLiteral(
        "בחירה שגויה\r\n\r\nנתיב התיקייה מכיל מירכאות או מעבר שורה, שטבלינו אינה יכולה לשמור. "
        "נא להעביר את הנתונים לתיקייה אחרת.")};
// frmSubDir's load uses this as the label above the list of systems.
inline const TextPair SelectSystemLabel {QStringLiteral("Select system"),
                                         QStringLiteral("בחר מערכת")};

} // namespace tavlino::texts
