/*
 * Holds the English and Hebrew texts of the main search window, its Shulchan Aroch and book
 * pickers, the topics window, the topic tree and the keyword window. Each TextPair holds the
 * English text first and the Hebrew second; the view picks one by language. TabEntries and
 * TabCaptions have MainTabCount entries and OptionEntries has MainOptionCount, and setCaptions
 * indexes them by tab and option number, so their order must follow the window's. An ampersand
 * marks the access key of a caption, a doubled one shows a literal ampersand, and %1 is filled in
 * with arg.
 */
#pragma once

#include "core/texts.h"
#include "search/main_window_controls.h"

namespace tavlino::texts {

// The texts of the main search window and its ways of asking.

inline const TextPair NoConceptNumber {
    QStringLiteral("You have not entered a concept number! Please enter the desired number, and "
                   "then press the "
                   "Search Now button again."),
    QStringLiteral(
        "לא היקשת מספר מושג! אנא הקש את המספר המבוקש, ואח\"כ לחץ שוב על כפתור \"חפש כעת\".")};
// Unlike most messages here, this one ends with no punctuation in either language.
inline const TextPair NoSuchConcept {QStringLiteral("Specified concept does not exist"),
                                     QStringLiteral("המושג שציינת אינו קיים")};
// %1 takes the query's length; the limit is written into both strings, so a change to it must be
// made in each.
inline const TextPair QueryTooLong {
    QStringLiteral("Your query is %1 characters long, and a query may hold at most 32,767. Please "
                   "shorten it, and then press the Search Now button again."),
    QStringLiteral("השאילתא שלך ארוכה %1 תווים, ושאילתא יכולה להכיל לכל היותר 32,767 תווים. אנא "
                   "קצר אותה, ואח\"כ לחץ שוב על כפתור \"חפש כעת\".")};
// The messages name the Search Now button by SearchNowCaption's text without its access key, in
// both languages, so renaming the button means changing them too.
inline const TextPair NoQuery {
    QStringLiteral("You have not entered a query! Please phrase your query, and then press the "
                   "Search Now button again."),
    QStringLiteral("לא היקשת שאילתא! אנא נסח שאילתא, ואח\"כ לחץ שוב על כפתור \"חפש כעת\".")};
// The quoted method name is KeywordOption's caption without its access key, in both languages; the
// two must change together.
inline const TextPair NoKeywordInQuery {
    QStringLiteral("None of the query's words matches a Tavlino keyword! You may try again, or "
                   "use the second search method, \"Formulation of Query by Use of Keywords\""),
    QStringLiteral("אף אחת מהמילים בשאילתא אינה קיימת במאגרי המילים! נסה שנית, או העזר בשיטת "
                   "החיפוש השניה, \"ניסוח שאילתא ע\"י מילות מפתח\"")};
// Title, intro and question belong to one prompt; the intro ends with a colon so the unrecognized
// words can follow it.
inline const TextPair UnrecognizedWordsTitle {QStringLiteral("Unrecognized Words"),
                                              QStringLiteral("מילים לא מזוהות")};
inline const TextPair UnrecognizedWordsIntro {
    QStringLiteral("The following words were not found in the list of Tavlino's keywords:"),
    QStringLiteral("המילים הבאות לא נמצאו במאגרי המילים:")};
// The question is phrased for a yes or no answer, to go on with only the recognized words.
inline const TextPair UnrecognizedWordsQuestion {
    QStringLiteral("Would you like to continue the search with only the remaining, qualified "
                   "words?"),
    QStringLiteral("האם ברצונך להמשיך את החיפוש על-פי שאר המילים, שנמצאו במאגר?")};
// %1 is the engine's own description of what failed.
inline const TextPair SearchFailed {
    QStringLiteral("The search could not be run on the data system: %1"),
    QStringLiteral("לא ניתן לבצע את החיפוש במערכת הנתונים: %1")};
// Goes with the NotAvailable step of a search method.
inline const TextPair SearchNotAvailable {
    QStringLiteral("This search method is not part of this version of WTavlino yet."),
    QStringLiteral("שיטת חיפוש זו אינה חלק מגרסה זו של WTavlino עדיין.")};
// Captions of the menus, tabs and controls.
inline const TextPair ActionMenu {QStringLiteral("&Action"), QStringLiteral("&פעולה")};
// The English access letters D, O, U, R and T are all different, so each tab's menu entry has its
// own key.
inline const TextPair TabEntries[MainTabCount] = {
    {QStringLiteral("&Direct Search"), QStringLiteral("חיפוש &ישיר")},
    {QStringLiteral("Via T&opics and Sub-Topics (Topic Tree)"),
     QStringLiteral("לפי &נושאים ותת-נושאים (עץ נושאים)")},
    {QStringLiteral("Via \"Sh&ulchan Aroch\" Chapters"), QStringLiteral("לפי סימני &שו\"ע")},
    {QStringLiteral("Via &Responsa Name and Topic"), QStringLiteral("לפי &ספר ונושא")},
    {QStringLiteral("&Textual Search"), QStringLiteral("חיפוש &טקסטואלי")},
};
// The same caption serves the menu entry and the button.
inline const TextPair SearchNowCaption {QStringLiteral("&Search Now"), QStringLiteral("&חפש כעת")};
inline const TextPair OptionsMenu {QStringLiteral("&Options"), QStringLiteral("&אפשרויות")};
// The English access letters T, E, B, C, H and O are all different; the order is that of the
// option menu entries.
inline const TextPair OptionEntries[MainOptionCount] = {
    {QStringLiteral("&Toolbar"), QStringLiteral("&סרגל כלים")},
    {QStringLiteral("&Enhanced Colors"), QStringLiteral("&צבע משופר")},
    {QStringLiteral("&Beeping Messages"), QStringLiteral("&הודעות מצפצפות")},
    {QStringLiteral("&Confirm before Exit"), QStringLiteral("&אישור לפני יציאה")},
    {QStringLiteral("&Hebrew"), QStringLiteral("&עברית")},
    {QStringLiteral("Sh&ow Topics At Startup"), QStringLiteral("הצ&ג נושאים בפתיחה")},
};
// Save Options, the Help menu and its three entries follow; the entries that end in an ellipsis
// open a window.
inline const TextPair SaveOptionsCaption {QStringLiteral("&Save Options"),
                                          QStringLiteral("&שמירת אפשרויות")};
inline const TextPair HelpMenu {QStringLiteral("&Help"), QStringLiteral("&עזרה")};
inline const TextPair InstructionsCaption {QStringLiteral("&Instructions..."),
                                           QStringLiteral("&הנחיות...")};
inline const TextPair TopicsCaption {QStringLiteral("&Topics..."), QStringLiteral("&נושאים...")};
inline const TextPair AboutCaption {QStringLiteral("&About..."), QStringLiteral("&אודות...")};
// Tab captions carry no access keys; the doubled ampersand in the fourth shows one ampersand on
// the tab, while the Hebrew says it with a word.
inline const TextPair TabCaptions[MainTabCount] = {
    {QStringLiteral("Direct Search"), QStringLiteral("חיפוש ישיר")},
    {QStringLiteral("Topic Tree"), QStringLiteral("עץ נושאים")},
    {QStringLiteral("Shulchan Aroch"), QStringLiteral("סי' שו\"ע")},
    {QStringLiteral("Sefer && Topic"), QStringLiteral("ספר ונושא")},
    {QStringLiteral("Textual Search"), QStringLiteral("חיפוש טקסטואלי")},
};
// The three method options have distinct English access letters F, K and C.
inline const TextPair QueryOption {
    QStringLiteral("&Free Formulation of Query: Formulate a Query or Halachic Concept"),
    QStringLiteral("&ניסוח חופשי של שאילתא: נסח שאלה או מושג הלכתי")};
inline const TextPair KeywordOption {QStringLiteral("Formulation of Query by Use of &Keywords"),
                                     QStringLiteral("ניסוח שאילתא ע\"י &מילות מפתח")};
// applyLayout fits this caption into the room before the number box, down to 6.5 points, so a
// longer text here is drawn smaller.
inline const TextPair ConceptOption {QStringLiteral("Search by Use of &Concept Number"),
                                     QStringLiteral("חיפוש לפי מ&ספר מושג")};
inline const TextPair EditKeywordCaption {QStringLiteral("&Edit..."), QStringLiteral("&עריכה...")};
// This label carries no access key, in either language.
inline const TextPair TextLabel {QStringLiteral("Search for Text:"),
                                 QStringLiteral("טקסט לחיפוש:")};
// The two options of reference retrieval have no access keys.
inline const TextPair RefTopicsOption {
    QStringLiteral("Retrieve References of Existing \"Teshuvas\""),
    QStringLiteral("מראי-מקומות של תמצית")};
// Its English and Hebrew texts differ from RefTopicsOption's only in the last word.
inline const TextPair ConceptTopicsOption {
    QStringLiteral("Retrieve References of Existing Concepts"),
    QStringLiteral("מראי-מקומות של מושג")};

// The Shulchan Aroch place pickers.
inline const TextPair MustSelectShua {QStringLiteral("You must select a Shulchan Aroch number!"),
                                      QStringLiteral("חובה לבחור מס' שו\"ע!")};
// For each picker there is a must-select text and an invalid text; these two are for the Shulchan
// Aroch number.
inline const TextPair InvalidShua {QStringLiteral("Invalid Shulchan Aroch entry! Try again."),
                                   QStringLiteral("מס' שו\"ע שגוי! נסה נא שוב.")};
// Used for the topic picker of this tab, which has no must-select text of its own.
inline const TextPair InvalidTopic {QStringLiteral("Invalid Shulchan Aroch Topic! Try again."),
                                    QStringLiteral("נושא שו\"ע שגוי! נסה נא שוב.")};
// Title and text of one warning: the topic is kept out of the query when no Siman is given.
inline const TextPair IncompleteTitle {QStringLiteral("Incomplete Selection"),
                                       QStringLiteral("בחירה לא מושלמת")};
inline const TextPair IncompleteText {
    QStringLiteral("You have not entered a Siman! The query will neglect your selection of topic!"),
    QStringLiteral("לא ציינת סימן! השאילתא תתעלם מהנושא שבחרת!")};

// Siman, Seif, Seif Katan and Ot each follow the same pair of must-select and invalid texts.
inline const TextPair MustSelectSiman {QStringLiteral("You must select a Shulchan Aroch Siman!"),
                                       QStringLiteral("חובה לבחור סימן שו\"ע!")};
inline const TextPair InvalidSiman {QStringLiteral("Invalid Shulchan Aroch Siman! Try again."),
                                    QStringLiteral("סימן שו\"ע שגוי! נסה נא שוב.")};
inline const TextPair MustSelectSeif {QStringLiteral("You must select a Shulchan Aroch Seif!"),
                                      QStringLiteral("חובה לבחור סעיף שו\"ע!")};
inline const TextPair InvalidSeif {QStringLiteral("Invalid Shulchan Aroch Seif! Try again."),
                                   QStringLiteral("סעיף שו\"ע שגוי! נסה נא שוב.")};
inline const TextPair MustSelectSeifKatan {QStringLiteral("You must select a Seif Katan!"),
                                           QStringLiteral("חובה לבחור סעיף קטן!")};
inline const TextPair InvalidSeifKatan {QStringLiteral("Invalid Seif Katan! Try again."),
                                        QStringLiteral("סעיף קטן שגוי! נסה נא שוב.")};
inline const TextPair MustSelectOt {QStringLiteral("You must select an Ot!"),
                                    QStringLiteral("חובה לבחור אות!")};
inline const TextPair InvalidOt {QStringLiteral("Invalid Ot! Try again."),
                                 QStringLiteral("אות שגויה! נסה נא שוב.")};

// The book, topic and text pickers.
inline const TextPair MustChooseBook {QStringLiteral("You must choose a book!"),
                                      QStringLiteral("חובה לבחור ספר!")};
// Book and topic here have only an unrecognized text; the book also has MustChooseBook.
inline const TextPair UnrecognizedBook {QStringLiteral("Unrecognized book!"),
                                        QStringLiteral("ספר בלתי מוכר!")};
inline const TextPair UnrecognizedTopic {QStringLiteral("Unrecognized topic!"),
                                         QStringLiteral("נושא בלתי מוכר!")};
inline const TextPair MustEnterText {QStringLiteral("You must enter some text first!"),
                                     QStringLiteral("חובה להקיש טקסט לחיפוש תחילה!")};
// A title only, with no text of its own.
inline const TextPair ReminderTitle {QStringLiteral("Reminder"), QStringLiteral("תזכורת")};

} // namespace tavlino::texts

namespace tavlino::texts {

// The topics window.
inline const TextPair TopicsWindowTitle {QStringLiteral("Tavlino Topics"),
                                         QStringLiteral("נושאי טבלינו")};
// Captions of the topics window; its OK caption has no access key in either language.
inline const TextPair TopicsInfoCaption {QStringLiteral("&Info..."), QStringLiteral("&מידע...")};
inline const TextPair TopicsOkCaption {QStringLiteral("OK"), QStringLiteral("אישור")};
inline const TextPair SkipTopicsCaption {QStringLiteral("&Skip this screen in the future"),
                                         QStringLiteral("&דלג על מסך זה בעתיד")};
// Ends with a space in both languages so a name can be added straight after it.
inline const TextPair TopicsListTitle {QStringLiteral("List of Topics in "),
                                       QStringLiteral("רשימת הנושאים במערכת ")};
inline const TextPair DataAmountTitle {QStringLiteral("Amount of data in the system:"),
                                       QStringLiteral("כמות הנתונים במערכת:")};
// These amounts start with a space so each can follow a number.
inline const TextPair ConceptsAmount {QStringLiteral(" Concepts"), QStringLiteral(" מושגים")};
inline const TextPair ReferencesAmount {QStringLiteral(" References"),
                                        QStringLiteral(" מראי-מקומות")};
inline const TextPair TeshuvaAmount {QStringLiteral(" \"Teshuva\" Texts"),
                                     QStringLiteral(" תמציות")};

} // namespace tavlino::texts

namespace tavlino::texts {

// Same words as the Topic Tree tab's caption, but kept as a separate constant.
inline const TextPair TopicTreeRoot {QStringLiteral("Topic Tree"), QStringLiteral("עץ נושאים")};

} // namespace tavlino::texts

namespace tavlino::texts {

// The keyword window and the keyword search.
inline const TextPair MakeListTitle {QStringLiteral("Build List of Keywords"),
                                     QStringLiteral("בניית רשימת מילות-מפתח")};
// The add, remove and clear captions have distinct English access letters A, V and C.
inline const TextPair AddToListCaption {QStringLiteral("&Add to List"),
                                        QStringLiteral("&הוסף לרשימה")};
inline const TextPair RemoveFromListCaption {QStringLiteral("Remo&ve from List"),
                                             QStringLiteral("ה&סר מהרשימה")};
inline const TextPair ClearListCaption {QStringLiteral("&Clear List"),
                                        QStringLiteral("&מחיקת הרשימה")};
// OK here has an access key, unlike the topics window's; Cancel has none.
inline const TextPair MakeListOkCaption {QStringLiteral("&OK"), QStringLiteral("&אישור")};
inline const TextPair MakeListCancelCaption {QStringLiteral("Cancel"), QStringLiteral("ביטול")};
inline const TextPair AvailableKeywords {QStringLiteral("Available Keywords"),
                                         QStringLiteral("מילים אפשריות")};
inline const TextPair SelectedKeywords {QStringLiteral("Selected Keywords"),
                                        QStringLiteral("מילים שנבחרו")};
// Titles for messages about adding to and removing from the list.
inline const TextPair AddToListTitle {QStringLiteral("Add to List"),
                                      QStringLiteral("הוספה לרשימה")};
inline const TextPair RemoveFromListTitle {QStringLiteral("Remove from List"),
                                           QStringLiteral("הסרה מהרשימה")};
// Starts with a space so it can follow the keyword it is about.
inline const TextPair AlreadyChosen {QStringLiteral(" has already been selected! Adding denied"),
                                     QStringLiteral(" כבר נכלל ברשימה! ההוספה לא בוצעה")};
inline const TextPair NoKeywordSpecified {QStringLiteral("No keyword specified!"),
                                          QStringLiteral("לא צויינה מילה!")};
inline const TextPair NotAKeyword {QStringLiteral("Word entered is not in the list of keywords!"),
                                   QStringLiteral("המילה שצויינה אינה ברשימת מילות-המפתח!")};
inline const TextPair NoListItemSelected {QStringLiteral("No list item selected!"),
                                          QStringLiteral("לא נבחר פריט מהרשימה!")};
inline const TextPair NoKeywordChosen {QStringLiteral("You must specify at least one keyword!"),
                                       QStringLiteral("חובה לציין לפחות מילת-מפתח אחת!")};
// Names the Edit and Search Now buttons by EditKeywordCaption and SearchNowCaption without access
// keys; all must change together.
inline const TextPair NoKeywordsSelected {
    QStringLiteral("You have not selected any keywords! Press the Edit button, select some "
                   "keywords, and then press the Search Now button again."),
    QStringLiteral("לא בחרת מילות-מפתח! לחץ על כפתור \"עריכה\", בחר מילות-מפתח, ואח\"כ לחץ שוב "
                   "על כפתור \"חפש כעת\".")};

} // namespace tavlino::texts
