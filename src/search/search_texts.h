#pragma once

#include "core/texts.h"
#include "search/main_window_controls.h"

namespace tavlino::texts {

// The texts of the main search window and its ways of asking.

inline const TextPair NoConceptNumber {
    QStringLiteral(
        "You have not entered a concept number! Please the desired number, and then press the "
        "Search Now button again."),
    QStringLiteral(
        "לא היקשת מספר מושג! אנא הקש את המספר המבוקש, ואח\"כ לחץ שוב על כפתור \"חפש כעת\".")};
inline const TextPair NoSuchConcept {QStringLiteral("Specified concept does not exist"),
                                     QStringLiteral("המושג שציינת אינו קיים")};
inline const TextPair NoQuery {
    QStringLiteral("You have not entered a query! Please phrase your query, and then press the "
                   "Search Now button again."),
    QStringLiteral("לא היקשת שאילתא! אנא נסח שאילתא, ואח\"כ לחץ שוב על כפתור \"חפש כעת\".")};
inline const TextPair NoKeywordInQuery {
    QStringLiteral("None of the query's words matches a Tavlino keyword! You may try again, or "
                   "use the second search method, \"Formulation of Query by Use of Keywords\""),
    QStringLiteral("אף אחת מהמילים בשאילתא אינה קיימת במאגרי המילים! נסה שנית, או העזר בשיטת "
                   "החיפוש השניה, \"ניסוח שאילתא ע\"י מילות מפתח\"")};
inline const TextPair UnrecognizedWordsTitle {QStringLiteral("Unrecognized Words"),
                                              QStringLiteral("מילים לא מזוהות")};
inline const TextPair UnrecognizedWordsIntro {
    QStringLiteral("The following words were not found in the list of Tavlino's keywords:"),
    QStringLiteral("המילים הבאות לא נמצאו במאגרי המילים:")};
inline const TextPair UnrecognizedWordsQuestion {
    QStringLiteral("Would you like to continue the search with only the remaining, qualified "
                   "words?"),
    QStringLiteral("האם ברצונך להמשיך את החיפוש על-פי שאר המילים, שנמצאו במאגר?")};
// %1 is the engine's own description of what failed.
inline const TextPair SearchFailed {
    QStringLiteral("The search could not be run on the data system: %1"),
    QStringLiteral("לא ניתן לבצע את החיפוש במערכת הנתונים: %1")};
inline const TextPair SearchNotAvailable {
    QStringLiteral("This search method is not part of this version of WTavlino yet."),
    QStringLiteral("שיטת חיפוש זו אינה חלק מגרסה זו של WTavlino עדיין.")};
// Captions of the menus, tabs and controls.
inline const TextPair ActionMenu {QStringLiteral("&Action"), QStringLiteral("&פעולה")};
inline const TextPair TabEntries[MainTabCount] = {
    {QStringLiteral("&Direct Search"), QStringLiteral("חיפוש &ישיר")},
    {QStringLiteral("Via T&opics and Sub-Topics (Topic Tree)"),
     QStringLiteral("לפי &נושאים ותת-נושאים (עץ נושאים)")},
    {QStringLiteral("Via \"Sh&ulchan Aroch\" Chapters"), QStringLiteral("לפי סימני &שו\"ע")},
    {QStringLiteral("Via &Responsa Name and Topic"), QStringLiteral("לפי &ספר ונושא")},
    {QStringLiteral("&Textual Search"), QStringLiteral("חיפוש &טקסטואלי")},
};
inline const TextPair SearchNowCaption {QStringLiteral("&Search Now"), QStringLiteral("&חפש כעת")};
inline const TextPair OptionsMenu {QStringLiteral("&Options"), QStringLiteral("&אפשרויות")};
inline const TextPair OptionEntries[MainOptionCount] = {
    {QStringLiteral("&Toolbar"), QStringLiteral("&סרגל כלים")},
    {QStringLiteral("&Enhanced Colors"), QStringLiteral("&צבע משופר")},
    {QStringLiteral("&Beeping Messages"), QStringLiteral("&הודעות מצפצפות")},
    {QStringLiteral("&Confirm before Exit"), QStringLiteral("&אישור לפני יציאה")},
    {QStringLiteral("&Hebrew"), QStringLiteral("&עברית")},
    {QStringLiteral("Sh&ow Topics At Startup"), QStringLiteral("הצ&ג נושאים בפתיחה")},
};
inline const TextPair SaveOptionsCaption {QStringLiteral("&Save Options"),
                                          QStringLiteral("&שמירת אפשרויות")};
inline const TextPair HelpMenu {QStringLiteral("&Help"), QStringLiteral("&עזרה")};
inline const TextPair InstructionsCaption {QStringLiteral("&Instructions..."),
                                           QStringLiteral("&הנחיות...")};
inline const TextPair TopicsCaption {QStringLiteral("&Topics..."), QStringLiteral("&נושאים...")};
inline const TextPair AboutCaption {QStringLiteral("&About..."), QStringLiteral("&אודות...")};
inline const TextPair TabCaptions[MainTabCount] = {
    {QStringLiteral("Direct Search"), QStringLiteral("חיפוש ישיר")},
    {QStringLiteral("Topic Tree"), QStringLiteral("עץ נושאים")},
    {QStringLiteral("Shulchan Aroch"), QStringLiteral("סי' שו\"ע")},
    {QStringLiteral("Sefer && Topic"), QStringLiteral("ספר ונושא")},
    {QStringLiteral("Textual Search"), QStringLiteral("חיפוש טקסטואלי")},
};
inline const TextPair QueryOption {
    QStringLiteral("&Free Formulation of Query: Formulate a Query or Halachic Concept"),
    QStringLiteral("&ניסוח חופשי של שאילתא: נסח שאלה או מושג הלכתי")};
inline const TextPair KeywordOption {QStringLiteral("Formulation of Query by Use of &Keywords"),
                                     QStringLiteral("ניסוח שאילתא ע\"י &מילות מפתח")};
inline const TextPair ConceptOption {QStringLiteral("Search by Use of &Concept Number"),
                                     QStringLiteral("חיפוש לפי מ&ספר מושג")};
inline const TextPair EditKeywordCaption {QStringLiteral("&Edit..."), QStringLiteral("&עריכה...")};
inline const TextPair TextLabel {QStringLiteral("Search for Text:"),
                                 QStringLiteral("טקסט לחיפוש:")};
inline const TextPair RefTopicsOption {
    QStringLiteral("Retrieve References of Existing \"Teshuvas\""),
    QStringLiteral("מראי-מקומות של תמצית")};
inline const TextPair ConceptTopicsOption {
    QStringLiteral("Retrieve References of Existing Concepts"),
    QStringLiteral("מראי-מקומות של מושג")};

} // namespace tavlino::texts
