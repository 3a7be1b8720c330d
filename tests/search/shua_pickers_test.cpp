// The Shulchan Aroch place pickers over the small sample, in both Hebrew modes, with the
// pickers the main window binds and scripted message boxes.

#include "core/app_state.h"
#include "core/database.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "sample_pickers.h"
#include "search/shua_pickers.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// Path of the sample system's main database. The ask helper reads it straight through SQLite, so
// expected values come from the data itself and not from the code under test.
const QString kMain = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/Tavlino.mdb");

// The parameter is HebrewDisplay. False gives the visual field names (MS_SIMAN) and true gives the
// right-to-left ones (MS0SIMAN), and every test runs in both modes.
class ShuaPickersTest : public ::testing::TestWithParam<bool>
{
protected:
    // The order matters. The system must be open before the pickers are made, the six selectors
    // must exist before ShuaPickers is built over them, and the connections are made before
    // FillShuaList so the first fill already runs with the cascade wired as in the main window.
    void SetUp() override
    {
        ASSERT_TRUE(test::openSampleSystem(GetParam()));
        for (auto& p : selectors)
            p = test::samplePicker(window);
        // ShuaPickers is held in an optional because it is built over the selectors array, which
        // is only filled just above.
        pickers.emplace(selectors);
        // As the main window connects them: a change or a click empties the pickers below.
        for (int level = 0; level < 6; ++level) {
            // Each lambda captures its own level, so a signal from the third picker calls
            // changed(ShuaLevel(2)). This relies on the enum values 0 to 5 matching the positions
            // in selectors.
            for (auto signal :
                 {&platform::SelectorControl::changed, &platform::SelectorControl::clicked})
                QObject::connect(selectors[std::size_t(level)], signal, &window,
                                 [this, level] { pickers->changed(ShuaLevel(level)); });
        }
        pickers->FillShuaList();
    }
    // The system is closed after each test, so every case starts from the open done by its own
    // SetUp in its own mode.
    void TearDown() override { CloseSystemDatabases(); }

    // Indexes the selectors by the enum's integer value, the same mapping SetUp uses when
    // connecting.
    platform::ComboSelector& at(ShuaLevel level) { return *selectors[std::size_t(level)]; }
    // A field of the sample in the form the mode shows: XX0 right to left, XX_ visual.
    static QString form(const char* logicalName)
    {
        QString name = QString::fromLatin1(logicalName);
        // Only the first '0' becomes '_'. For example, "MS0Seif" stays "MS0Seif" in right-to-left
        // mode and becomes "MS_Seif" in visual mode.
        if (!appState().HebrewDisplay)
            name.replace(name.indexOf(u'0'), 1, u'_');
        return name;
    }
    // Runs sql on the database file directly and binds the values in bound to its '?'
    // placeholders. Each row comes back as a list of strings.
    static QList<QStringList> ask(const QString& sql, const QStringList& bound = {})
    {
        return test::sqliteRows(kMain, sql, bound);
    }
    // Reads the first column through the program's own MainDb and sorts it, so the result can be
    // compared with a sorted oracle result whatever the row order.
    QStringList listed(const QString& sql)
    {
        QStringList numbers;
        for (auto rs = appState().MainDb->openRecordset(sql); !rs->eof(); rs->moveNext())
            numbers << rs->value(0).toString();
        numbers.sort();
        return numbers;
    }

    test::FreshProgram programDir;
    test::FakeSystemServices system;
    // Collects the message boxes the pickers raise, which the tests read through messages and
    // messageTexts. It answers them with whatever answerMessage set.
    test::ScriptedDialogs dialogs;
    QWidget window;
    std::array<platform::ComboSelector*, 6> selectors {};
    // Declared last so it is destroyed before the window and selectors it works over.
    std::optional<ShuaPickers> pickers;
};

TEST_P(ShuaPickersTest, APartIsTakenByItsTypedNumberAndAMissingOneIsRefused)
{
    at(ShuaLevel::Part).setText(QStringLiteral("2"));
    EXPECT_TRUE(pickers->Validate(ShuaLevel::Part, false));
    EXPECT_EQ(pickers->ShuaNumber, QStringLiteral("2"));
    // The typed "2" selects the second list entry, index 1.
    EXPECT_EQ(at(ShuaLevel::Part).listIndex(), 1);
    EXPECT_FALSE(pickers->ShuaName.isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());

    // The sample has no part 7. A failed Validate empties ShuaNumber instead of leaving the
    // earlier "2" in it.
    at(ShuaLevel::Part).setText(QStringLiteral("7"));
    EXPECT_FALSE(pickers->Validate(ShuaLevel::Part, false));
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<QString> {QStringLiteral("Invalid Shulchan Aroch entry! Try again.")});
    EXPECT_TRUE(pickers->ShuaNumber.isEmpty());
}

TEST_P(ShuaPickersTest, APlaceTypedDownToTheOtIsCheckedAgainstListsNeverDroppedDown)
{
    // Takes one real place whose Ot is set and types all five levels without ever filling the
    // lists. ChapterSearch must still accept the typed values.
    const QList<QStringList> place = ask(
        QStringLiteral("SELECT MS_SHUA, %1, %2, %3, %4 FROM M_SHUA_N WHERE MS0Ot <> '' LIMIT 1")
            .arg(form("MS0SIMAN"), form("MS0Seif"), form("MS0Seifk"), form("MS0Ot")));
    ASSERT_EQ(place.size(), 1);
    const QStringList& p = place[0];
    at(ShuaLevel::Part).setText(p[0]);
    at(ShuaLevel::Siman).setText(p[1]);
    at(ShuaLevel::Seif).setText(p[2]);
    at(ShuaLevel::SeifKatan).setText(p[3]);
    at(ShuaLevel::Ot).setText(p[4]);
    // If the search fails, the streamed count shows how many messages it raised.
    ASSERT_TRUE(pickers->ChapterSearch()) << dialogs.messageTexts().size();
    EXPECT_TRUE(dialogs.messages.empty());

    const bool rtl = GetParam();
    // The first arg call fills %1 to %8, and both %1 markers get the concept-name field. The
    // second call fills the lowest markers left, %9 and %10, with the Ot field and its value.
    const QString expected
        = QStringLiteral("SELECT M_SHUA_N.MS_MUSAG, MUSAG.%1 FROM M_SHUA_N INNER JOIN MUSAG ON "
                         "M_SHUA_N.MS_MUSAG = MUSAG.NUMBER WHERE M_SHUA_N.MS_SHUA = '%2' AND "
                         "%3 = '%4' AND %5 = '%6' AND %7 = '%8' AND %9 = '%10' GROUP BY "
                         "M_SHUA_N.MS_MUSAG, MUSAG.%1")
              .arg(rtl ? QStringLiteral("MS0MUSAG") : QStringLiteral("MS_MUSAG"), p[0],
                   rtl ? QStringLiteral("MS0SIMAN") : QStringLiteral("MS_SIMAN"), p[1],
                   rtl ? QStringLiteral("MS0Seif") : QStringLiteral("MS_Seif"), p[2],
                   rtl ? QStringLiteral("MS0Seifk") : QStringLiteral("MS_Seifk"), p[3])
              .arg(rtl ? QStringLiteral("MS0Ot") : QStringLiteral("MS_Ot"), p[4]);
    EXPECT_EQ(appState().ConceptListSql, expected);
    const QString name = pickers->ShuaName;
    // In right-to-left mode the part name comes first and each level follows with its Hebrew
    // label. In visual mode the same pieces are reversed, starting with the Ot, and joined by "
    // ,".
    EXPECT_EQ(appState().PlaceDescription,
              rtl ? name + QStringLiteral(", סימן ") + p[1] + QStringLiteral(", סעיף ") + p[2]
                      + QStringLiteral(", ס\"ק ") + p[3] + QStringLiteral(", אות ") + p[4]
                  : p[4] + QStringLiteral(" ,") + p[3] + QStringLiteral(" ,") + p[2]
                      + QStringLiteral(" ,") + p[1] + QStringLiteral(" ,") + name);
    // Each concept once, however often it is filed there.
    QStringList concepts;
    // The oracle filters on the same five values and takes DISTINCT, which matches the GROUP BY in
    // the program's query.
    for (const QStringList& row :
         ask(QStringLiteral("SELECT DISTINCT MS_MUSAG FROM M_SHUA_N WHERE MS_SHUA = '%1' AND %2 "
                            "= '%3' AND %4 = '%5' AND %6 = '%7' AND %8 = '%9'")
                 .arg(p[0], form("MS0SIMAN"), p[1], form("MS0Seif"), p[2], form("MS0Seifk"), p[3],
                      form("MS0Ot"), p[4])))
        concepts << row[0];
    concepts.sort();
    EXPECT_EQ(listed(appState().ConceptListSql), concepts);
    // Guards against both lists being empty, which would make the equality above prove nothing.
    EXPECT_FALSE(concepts.isEmpty());
}

TEST_P(ShuaPickersTest, ATopicNarrowsTheSimanListAndAChangeAboveEmptiesEverythingBelow)
{
    at(ShuaLevel::Part).setText(QStringLiteral("1"));
    // With part 1 typed and no topic chosen, the siman list holds every NSIMAN row of the part.
    ASSERT_TRUE(pickers->FillLevelList(ShuaLevel::Siman));
    const int wholePart
        = ask(QStringLiteral("SELECT count(*) FROM NSIMAN WHERE SN_SHUA = '1'"))[0][0].toInt();
    EXPECT_EQ(at(ShuaLevel::Siman).count(), wholePart);

    ASSERT_TRUE(pickers->FillLevelList(ShuaLevel::Topic));
    ASSERT_GT(at(ShuaLevel::Topic).count(), 1);
    // Choosing a topic entry makes the next siman fill take its item data as ShuaTopicNumber and
    // keep only the simanim whose SN_NOSE equals it.
    at(ShuaLevel::Topic).setListIndex(1);
    ASSERT_TRUE(pickers->FillLevelList(ShuaLevel::Siman));
    EXPECT_EQ(pickers->ShuaTopicNumber, at(ShuaLevel::Topic).itemData(1));
    EXPECT_EQ(at(ShuaLevel::Siman).count(),
              ask(QStringLiteral("SELECT count(*) FROM NSIMAN WHERE SN_SHUA = '1' AND SN_NOSE = %1")
                      .arg(pickers->ShuaTopicNumber))[0][0]
                  .toInt());
    // The list must be strictly smaller, so the narrowing can actually be seen in the sample.
    EXPECT_LT(at(ShuaLevel::Siman).count(), wholePart);

    // Part and topic without a siman: the whole part, once the user agrees.
    dialogs.answerMessage(platform::Answer::Cancel);
    EXPECT_FALSE(pickers->ChapterSearch());
    dialogs.answerMessage(platform::Answer::Ok);
    EXPECT_TRUE(pickers->ChapterSearch());
    EXPECT_TRUE(appState().ConceptListSql.endsWith(
        QStringLiteral("WHERE M_SHUA_N.MS_SHUA = '1' GROUP BY M_SHUA_N.MS_MUSAG, MUSAG.")
        + form("MS0MUSAG")));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Incomplete Selection"));

    at(ShuaLevel::Siman).setListIndex(0);
    // A change at the part clears every picker below it and resets the topic fields. The siman
    // picker stays enabled while the seif picker is disabled.
    pickers->changed(ShuaLevel::Part);
    for (ShuaLevel level : {ShuaLevel::Topic, ShuaLevel::Siman, ShuaLevel::Seif, ShuaLevel::Ot})
        EXPECT_TRUE(at(level).text().isEmpty());
    EXPECT_EQ(pickers->ShuaTopicNumber, 0);
    EXPECT_TRUE(pickers->ShuaTopicName.isEmpty());
    EXPECT_FALSE(at(ShuaLevel::Seif).widget()->isEnabled());
    EXPECT_TRUE(at(ShuaLevel::Siman).widget()->isEnabled());
}

TEST_P(ShuaPickersTest, ChecksSayWhatIsMissingAndAPartWithoutConceptsListsNone)
{
    at(ShuaLevel::Part).setText(QStringLiteral("1"));
    // Seifim cannot be listed before a siman is chosen. The refusal shows the first expected
    // message.
    EXPECT_FALSE(pickers->FillLevelList(ShuaLevel::Seif));
    at(ShuaLevel::Siman).setText(QStringLiteral("nowhere"));
    EXPECT_FALSE(pickers->Validate(ShuaLevel::Siman, false));
    // With the part blanked, ChapterSearch refuses with the third message before checking anything
    // else.
    at(ShuaLevel::Part).setText(QString());
    EXPECT_FALSE(pickers->ChapterSearch());
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<QString> {QStringLiteral("You must select a Shulchan Aroch Siman!"),
                                     QStringLiteral("Invalid Shulchan Aroch Siman! Try again."),
                                     QStringLiteral("You must select a Shulchan Aroch number!")}));

    // The sample has exactly one part without concepts. Searching it succeeds and gives a query
    // that lists nothing.
    const QList<QStringList> empty
        = ask(QStringLiteral("SELECT Number FROM SHUA WHERE NOT Has_musag"));
    ASSERT_EQ(empty.size(), 1);
    at(ShuaLevel::Part).setText(empty[0][0]);
    pickers->changed(ShuaLevel::Part);
    ASSERT_TRUE(pickers->ChapterSearch());
    EXPECT_TRUE(listed(appState().ConceptListSql).isEmpty());
}

TEST_P(ShuaPickersTest, KeysWithAbbreviationMarksAreTypedAsTheyStand)
{
    // Simanim of the last part written with a gershayim or a geresh, their seifim with the
    // Hebrew marks.
    for (const QString& mark : {QStringLiteral("\""), QStringLiteral("'")}) {
        SCOPED_TRACE(mark.toStdString());
        // The mark is bound as a parameter, not spliced into the SQL, so the double quote cannot
        // end the SQL string literal.
        const QList<QStringList> siman
            = ask(QStringLiteral("SELECT %1 FROM NSIMAN WHERE SN_SHUA = '4' AND instr(SN0Siman, "
                                 "?) > 0 LIMIT 1")
                      .arg(form("SN0Siman")),
                  {mark});
        ASSERT_EQ(siman.size(), 1);
        // Clears what the previous pass left in the pickers below the part.
        pickers->changed(ShuaLevel::Part);
        at(ShuaLevel::Part).setText(QStringLiteral("4"));
        at(ShuaLevel::Siman).setText(siman[0][0]);
        ASSERT_TRUE(pickers->FillLevelList(ShuaLevel::Seif));
        // The siman key keeps the typed text exactly as it stands, marks included.
        EXPECT_EQ(pickers->SimanKey, siman[0][0]);
        EXPECT_EQ(at(ShuaLevel::Seif).count(),
                  ask(QStringLiteral("SELECT count(*) FROM NSEIF WHERE SE_SHUA = '4' AND %1 = ?")
                          .arg(form("SE0SIMAN")),
                      {siman[0][0]})[0][0]
                      .toInt());
        ASSERT_GT(at(ShuaLevel::Seif).count(), 0);
        at(ShuaLevel::Seif).setListIndex(0);
        ASSERT_TRUE(pickers->ChapterSearch());
        // U+05F3 and U+05F4 are the Hebrew geresh and gershayim. The seif key chosen from the list
        // must contain one of them.
        EXPECT_TRUE(pickers->SeifKey.contains(QChar(0x05F3))
                    || pickers->SeifKey.contains(QChar(0x05F4)));
        // No concepts are filed at these places in the sample, yet the search still goes through,
        // with no message.
        EXPECT_TRUE(listed(appState().ConceptListSql).isEmpty());
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Names the instantiations after the HebrewDisplay mode, so a failure shows which mode broke.
INSTANTIATE_TEST_SUITE_P(HebrewModes, ShuaPickersTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? std::string("RightToLeft") : std::string("Visual");
                         });

} // namespace
} // namespace tavlino
