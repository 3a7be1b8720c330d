/*
 * Holds the fixed bilingual texts of the concept lists, the references window and the Teshuva
 * window. Each is a TextPair with the English text first and the Hebrew second. An ampersand in a
 * caption marks the character Qt underlines as the keyboard shortcut, and each language places it
 * on a letter of its own text. Titles and messages come in pairs, a short title constant next to
 * its longer message, such as NoReferencesTitle and NoReferences.
 */
#pragma once

#include "core/texts.h"

namespace tavlino::texts {

// The texts of the result windows: the concept lists, the references and the Teshuva window.

inline const TextPair NumberHeading {QStringLiteral("Number"), QStringLiteral("מס' מושג")};
inline const TextPair NameHeading {QStringLiteral("Concept Name"), QStringLiteral("שם מושג")};
inline const TextPair NoConceptsTitle {QStringLiteral("No Concepts"), QStringLiteral("אין מושגים")};
// The long messages are adjacent string literals that the compiler joins into one, so the space at
// the end of each piece is what separates the words.
inline const TextPair NoConcepts {
    QStringLiteral("No concepts satisfy the query criteria you have entered. You may modify "
                   "your query and re-run it."),
    QStringLiteral("אין מושגים העונים על השאילתא שניסחת. באפשרותך לשנות את פרטי השאילתא "
                   "ולנסות שוב.")};
inline const TextPair ListNotRead {QStringLiteral("The list could not be read from the database:"),
                                   QStringLiteral("לא ניתן לקרוא את הרשימה ממסד הנתונים:")};
inline const TextPair ReferencesCaption {QStringLiteral("&References..."),
                                         QStringLiteral("&מראי-מקומות...")};
inline const TextPair ListPrintCaption {QStringLiteral("&Print"), QStringLiteral("&הדפסה")};
inline const TextPair ConceptEntity {QStringLiteral("Concept"), QStringLiteral("מושג")};
// The two Display captions share their English text but underline different Hebrew letters.
inline const TextPair ReferencesDisplayCaption {QStringLiteral("&Display..."),
                                                QStringLiteral("ה&צג...")};
inline const TextPair TeshuvaDisplayCaption {QStringLiteral("&Display..."),
                                             QStringLiteral("הצ&ג...")};
inline const TextPair TeshuvaPrintCaption {QStringLiteral("&Print..."),
                                           QStringLiteral("&הדפסה...")};
inline const TextPair NextMatchCaption {QStringLiteral("Next &Match"), QStringLiteral("ה&בא")};
inline const TextPair PrevRefCaption {QStringLiteral("Pre&vious Reference"),
                                      QStringLiteral("מראה-מקום ה&קודם")};
inline const TextPair NextRefCaption {QStringLiteral("Next &Reference"),
                                      QStringLiteral("&מראה-מקום הבא")};
// Texts for returning to the start of a Teshuva text shown in pages and for showing its next page.
inline const TextPair RewindCaption {
    QStringLiteral("Press here to return to the beginning of this Teshuva"),
    QStringLiteral("לחץ כאן כדי לחזור לתחילת התשובה")};
inline const TextPair ContCaption {
    QStringLiteral("Press here to see the continuation of this Teshuva"),
    QStringLiteral("לחץ כאן כדי לראות את המשך התשובה")};
inline const TextPair HeaderCaption {
    QStringLiteral("Teshuva and Related Concepts for the Reference"),
    QStringLiteral("תשובה ומושגים קשורים למראה-מקום")};
inline const TextPair NotIncluded {
    QStringLiteral("This version does not include TESHUVA text display"),
    QStringLiteral("מהדורה זו איננה כוללת תמציות!")};
// Column headings that ReferenceGridLayout gives the reference grid; ReferenceEntity also serves
// as the place heading.
inline const TextPair kShitaHeading {QStringLiteral("Shita"), QStringLiteral("שיטה")};
inline const TextPair ReferenceEntity {QStringLiteral("Reference"), QStringLiteral("מיקום")};
inline const TextPair kBookHeading {QStringLiteral("Book"), QStringLiteral("ספר")};
inline const TextPair kConceptHeading {QStringLiteral("Main Concept"),
                                       QStringLiteral("מושג עיקרי")};
// Title and message for a reference query that returns no rows.
inline const TextPair NoReferencesTitle {QStringLiteral("No References"),
                                         QStringLiteral("אין מראי-מקומות")};
inline const TextPair NoReferences {
    QStringLiteral("No references satisfy the query criteria you have entered. You may modify "
                   "your query and re-run it."),
    QStringLiteral("אין מראי-מקומות העונים על השאילתא שניסחת. באפשרותך לשנות את פרטי השאילתא "
                   "ולנסות שוב.")};
// Title and message for a reference that has no Teshuva text.
inline const TextPair NoTeshuvaTitle {QStringLiteral("No Teshuva"), QStringLiteral("אין תמצית")};
inline const TextPair NoTeshuva {QStringLiteral("No \"TESHUVA\" text for this reference"),
                                 QStringLiteral("לא קיימת תמצית למראה-מקום זה")};
// The picture hints of the list and of the Teshuva window share their Hebrew text and differ in
// English only by the closing exclamation mark.
inline const TextPair PictureHintInList {
    QStringLiteral("To view the picture(s) associated with the reference, press the Picture "
                   "button!"),
    QStringLiteral("לראות את התמונות המקושרות למראה-מקום זה, לחץ על הכפתור 'תמונה'!")};
inline const TextPair PictureHintInTeshuva {
    QStringLiteral("To view the picture(s) associated with the reference, press the Picture "
                   "button"),
    QStringLiteral("לראות את התמונות המקושרות למראה-מקום זה, לחץ על הכפתור 'תמונה'!")};
// StepToReference asks these two questions at the ends of the list, and Yes continues from the
// other end.
inline const TextPair EndOfListTitle {QStringLiteral("End of List"), QStringLiteral("סוף הרשימה")};
inline const TextPair EndOfList {
    QStringLiteral("You have reached the last reference in the list. Would you like to continue "
                   "from the first reference in the list?"),
    QStringLiteral("הגעת למראה-מקום האחרון ברשימה. האם ברצונך להמשיך מהמראה-מקום הראשון?")};
inline const TextPair BeginningOfListTitle {QStringLiteral("Beginning of List"),
                                            QStringLiteral("תחילת הרשימה")};
inline const TextPair BeginningOfList {
    QStringLiteral("You have reached the first reference in the list. Would you like to continue "
                   "from the last reference in the list?"),
    QStringLiteral("הגעת למראה-מקום הראשון ברשימה. האם ברצונך להמשיך מהמראה-מקום האחרון?")};
inline const TextPair PictureCaption {QStringLiteral("P&icture..."), QStringLiteral("&תמונה...")};
inline const TextPair CopyCaption {QStringLiteral("&Copy"), QStringLiteral("ה&עתקה")};
inline const TextPair NewSearchCaption {QStringLiteral("&New Search"),
                                        QStringLiteral("&חיפוש חדש")};
inline const TextPair SingleRowOnly {QStringLiteral("Please select a single row"),
                                     QStringLiteral("אנא בחר שורה בודדת")};
// The program's name is part of both languages' text.
inline const TextPair PicturesNotAvailable {
    QStringLiteral("The picture viewer is not available in this version of WTavlino yet."),
    QStringLiteral("מציג התמונות אינו זמין בגרסה זו של WTavlino עדיין.")};
// The similar-concept texts go together: this title, then the statement, then the question whether
// to list that concept's references.
inline const TextPair SimilarConceptTitle {QStringLiteral("Similar Concept"),
                                           QStringLiteral("מושג דומה")};
// The English statement is built from two QStringLiteral pieces joined with +, so it is
// concatenated at run time rather than being one literal.
inline const TextPair SimilarConceptText {
    QStringLiteral("No references exist for the selected concept. However, ")
        + QStringLiteral("some exist for the following, similar concept:"),
    QStringLiteral("אין מראי-מקומות למושג זה, אך קיימים מראי-מקומות למושג הבא הדומה לזה:")};
inline const TextPair SimilarConceptQuestion {
    QStringLiteral("Would you like to get references for that concept?"),
    QStringLiteral("האם ברצונך לראות את מראי-המקומות של מושג זה?")};
// When the similar concept a record names is not in the index.
inline const TextPair NoReferencesOfConcept {
    QStringLiteral("No references exist for the selected concept."),
    QStringLiteral("אין מראי-מקומות למושג זה.")};

} // namespace tavlino::texts
