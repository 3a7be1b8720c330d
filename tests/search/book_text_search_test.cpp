// The book, topic and text checks of the Sefer & Topic and Textual Search tabs over the small
// sample, in both Hebrew modes, down to the references the window then lists.

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/reference_list.h"
#include "sample/sample_generator.h"
#include "sample_pickers.h"
#include "search/book_text_search.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// Every test runs once per Hebrew mode: with true, text is typed right to left, and with false, it
// is typed in visual order. SetUp opens the sample system and fills the five pickers before each
// test. TearDown closes the system databases so that the next run starts from nothing. Each
// expected value is asked of the sample's files directly through SQLite with ask, then compared
// with what the pickers hold, or with what AppState holds after BookAndTopicSearch or
// TextualSearch has run. kSystem is the folder that holds both files.
const QString kSystem = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/");

class BookTextSearch : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::openSampleSystem(GetParam()));
        // Each of the five pointers gets its own picker from test::samplePicker for the same
        // window, before any list is filled.
        for (platform::ComboSelector** p : {&book, &bookTopic, &text, &textBook, &textTopic})
            *p = test::samplePicker(window);
        // FillBookLists fills the Sefer tab's book picker and the Textual tab's book picker. The
        // list test shows that only the second gets a leading all-books item.
        FillBookLists(*book, *textBook);
        FillBookTopicLists(*bookTopic, *textTopic);
    }
    void TearDown() override { CloseSystemDatabases(); }

    // file is relative to kSystem. Each value in bound fills the next ? of sql, in order. Every
    // cell comes back as a string, so counts and numbers need toInt.
    static QList<QStringList> ask(const QString& file, const QString& sql,
                                  const QStringList& bound = {})
    {
        return test::sqliteRows(kSystem + file, sql, bound);
    }
    // The item of a picker whose data is number.
    static int itemOf(platform::ComboSelector& picker, int number)
    {
        // A linear scan that compares each item's data with number. It gives the first match, or
        // -1 when no item carries number.
        for (int i = 0; i < picker.count(); ++i) {
            if (picker.itemData(i) == number)
                return i;
        }
        return -1;
    }

    test::FreshProgram programDir;
    test::FakeSystemServices system;
    test::ScriptedDialogs dialogs;
    QWidget window;
    platform::ComboSelector *book = nullptr, *bookTopic = nullptr, *text = nullptr,
                            *textBook = nullptr, *textTopic = nullptr;
};

TEST_P(BookTextSearch, ListsHoldEveryBookAndTopicAfterTheirAllItems)
{
    // SEFER holds the books and NOSE2 the topics. The picker counts below are checked against
    // these two row counts.
    const int books
        = ask(QStringLiteral("Tavlino.mdb"), QStringLiteral("SELECT count(*) FROM SEFER"))[0][0]
              .toInt();
    const int topics
        = ask(QStringLiteral("Tavlino.mdb"), QStringLiteral("SELECT count(*) FROM NOSE2"))[0][0]
              .toInt();
    EXPECT_EQ(book->count(), books);
    // textBook, bookTopic and textTopic each hold one item more than the table, their all item, at
    // index 0. For example, 20 books give book 20 items and textBook 21. The plain book picker has
    // no such item.
    EXPECT_EQ(textBook->count(), books + 1);
    EXPECT_EQ(bookTopic->count(), topics + 1);
    EXPECT_EQ(textTopic->count(), topics + 1);
    EXPECT_EQ(textBook->itemText(0), LookupLabelText(-8));
    EXPECT_EQ(bookTopic->itemText(0), LookupLabelText(-9));
    // The all item carries data 0, which cannot be a book's number.
    EXPECT_EQ(textBook->itemData(0), 0);
    // A book known by its name alone shows its name alone.
    const QList<QStringList> bare = ask(
        QStringLiteral("Tavlino.mdb"),
        QStringLiteral("SELECT Number, %1 FROM SEFER WHERE SF_Prfx IS NULL AND SF_Mehaber IS NULL")
            .arg(FieldForm(QStringLiteral("SF_Sefer"))));
    // The sample must hold exactly one book with neither prefix nor author. FieldForm picks the
    // name column that suits the current mode.
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(book->itemText(itemOf(*book, bare[0][0].toInt())), bare[0][1]);
}

TEST_P(BookTextSearch, BookAndTopicTakeExactEntriesAndHandTheChoiceOver)
{
    AppState& s = appState();
    // The refusals below go in this order. The texts of the three messages are checked together at
    // the end.
    EXPECT_FALSE(BookAndTopicSearch(*book, *bookTopic));
    const QString full = book->itemText(3);
    // A book name cut short by two characters is not accepted, so only an exact entry counts.
    book->setText(full.left(full.size() - 2));
    EXPECT_FALSE(BookAndTopicSearch(*book, *bookTopic));
    book->setText(full);
    ASSERT_TRUE(BookAndTopicSearch(*book, *bookTopic));
    EXPECT_EQ(s.BookNumber, book->itemData(3));
    // The item's text may hold more than the bare name, so only containment is checked.
    EXPECT_TRUE(full.contains(s.BookName));
    // A topic left empty means all topics, with TopicNumber 0.
    EXPECT_TRUE(s.AllTopics);
    EXPECT_EQ(s.TopicNumber, 0);
    EXPECT_EQ(s.ReferenceListKind, ReferenceListKind::BookAndTopic);

    // Choosing the all item (index 0) acts just like leaving the topic empty.
    bookTopic->setListIndex(0);
    ASSERT_TRUE(BookAndTopicSearch(*book, *bookTopic));
    EXPECT_TRUE(s.AllTopics);
    bookTopic->setText(bookTopic->itemText(2));
    ASSERT_TRUE(BookAndTopicSearch(*book, *bookTopic));
    EXPECT_FALSE(s.AllTopics);
    EXPECT_EQ(s.TopicNumber, bookTopic->itemData(2));
    EXPECT_EQ(s.TopicName, bookTopic->itemText(2));
    bookTopic->setText(QStringLiteral("no such topic"));
    EXPECT_FALSE(BookAndTopicSearch(*book, *bookTopic));
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<QString> {QStringLiteral("You must choose a book!"),
                                     QStringLiteral("Unrecognized book!"),
                                     QStringLiteral("Unrecognized topic!")}));
}

TEST_P(BookTextSearch, TextualSearchFindsTheTextsThatHoldItExactlyInEveryShape)
{
    AppState& s = appState();
    EXPECT_FALSE(TextualSearch(*text, *textBook, *textTopic));
    // With TextsIncluded off, even a typed text is refused, with a message titled Reminder. The
    // flag is turned back on before the probes run.
    s.TextsIncluded = false;
    text->setText(QStringLiteral("abc"));
    EXPECT_FALSE(TextualSearch(*text, *textBook, *textTopic));
    s.TextsIncluded = true;
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("You must enter some text first!"));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("Reminder"));

    QStringList probes;
    for (const auto& probe : sample::SampleFacts::searchProbes())
        probes << probe.text;
    const bool rightToLeft = GetParam();
    for (const QString& sought : probes) {
        // Typed as the mode shows it: visual Hebrew is typed reversed. A visual text that opens
        // with a quotation mark is handed over as typed, so that one is searched right to left.
        const QString typed = rightToLeft ? sought : ReverseIfHebrew(sought);
        // In visual mode, a probe whose reversal does not give the same text back cannot be typed
        // in visual order, so it is skipped.
        if (!rightToLeft && ReverseIfHebrew(typed) != sought)
            continue;
        // A Teshuva that holds the text gives the book and the topic of the narrower shapes.
        const QList<QStringList> holder
            = ask(QStringLiteral("Tavlino2.mdb"),
                  QStringLiteral("SELECT t.TZ_Shut, n.TN_Nose FROM TAMZIT t JOIN T_Nose_N n ON "
                                 "n.TN_Tamzit = t.Number WHERE instr(t.Tz0Tamzit, ?) > 0 LIMIT 1"),
                  {sought});
        ASSERT_EQ(holder.size(), 1) << sought.toStdString();
        // The bits of shape choose the filters: 0 is text only, 1 adds the book, 2 adds the topic,
        // and 3 adds both.
        for (int shape = 0; shape < 4; ++shape) {
            const bool byBook = shape & 1, byTopic = shape & 2;
            SCOPED_TRACE(QStringLiteral("%1, book %2, topic %3")
                             .arg(sought)
                             .arg(byBook)
                             .arg(byTopic)
                             .toStdString());
            // The text is typed again for every shape, so it goes into the picker's history again.
            // The history check at the end depends on this.
            text->setText(typed);
            textBook->setText(byBook ? textBook->itemText(itemOf(*textBook, holder[0][0].toInt()))
                                     : QString());
            textTopic->setText(byTopic
                                   ? textTopic->itemText(itemOf(*textTopic, holder[0][1].toInt()))
                                   : QString());
            ASSERT_TRUE(TextualSearch(*text, *textBook, *textTopic));
            EXPECT_EQ(s.SearchText, sought);
            EXPECT_EQ(s.AllBooks, !byBook);
            EXPECT_EQ(s.AllTopics, !byTopic);
            QStringList listed;
            // The statement that the references window would run, run through the engine on the
            // texts database.
            for (auto rs = s.TextDb->openRecordset(ReferenceListSql()); !rs->eof(); rs->moveNext())
                listed << rs->value(0).toString();
            QStringList expected;
            // The joins with SEFER and MUSAG keep out texts whose book or concept is missing. The
            // topic join and the book condition are added only for the shapes that use them.
            for (const QStringList& row :
                 ask(QStringLiteral("Tavlino2.mdb"),
                     QStringLiteral(
                         "SELECT t.Number FROM TAMZIT t JOIN SEFER f ON f.Number = t.TZ_Shut "
                         "JOIN MUSAG m ON m.Number = t.TZ_Musag %1 WHERE instr(t.Tz0Tamzit, ?) > 0 "
                         "%2")
                         .arg(
                             byTopic
                                 ? QStringLiteral(
                                       "JOIN T_Nose_N n ON n.TN_Tamzit = t.Number AND n.TN_Nose = ")
                                     + holder[0][1]
                                 : QString(),
                             byBook ? QStringLiteral("AND f.Number = ") + holder[0][0] : QString()),
                     {sought}))
                expected << row[0];
            // Order is not compared, so both lists are sorted first.
            listed.sort();
            expected.sort();
            EXPECT_EQ(listed, expected);
            // At least the holder itself must be listed, so the comparison above cannot pass on
            // two empty lists.
            EXPECT_FALSE(listed.isEmpty());
        }
    }
    // Searched again and again, each text stands once in the history, the latest on top.
    EXPECT_EQ(text->itemText(0), rightToLeft ? probes.last() : ReverseIfHebrew(probes.last()));
    QStringList history;
    for (int i = 0; i < text->count(); ++i)
        history << text->itemText(i);
    // If the count is unchanged after duplicates are removed, no text stands twice.
    history.removeDuplicates();
    EXPECT_EQ(history.size(), text->count());
}

INSTANTIATE_TEST_SUITE_P(HebrewModes, BookTextSearch, ::testing::Values(false, true),
                         [](const auto& info) {
                             // The parameter names the runs, Visual for false and RightToLeft for
                             // true.
                             return info.param ? std::string("RightToLeft") : std::string("Visual");
                         });

} // namespace
} // namespace tavlino
