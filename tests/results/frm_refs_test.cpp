// The references and Teshuva windows over the small sample, loaded without being shown; the
// Teshuva window the list opens is scripted where the list's stepping is under test.

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/display/visual_widgets.h"
#include "platform/grid/grid.h"
#include "platform/imagebuffer/image_buffer_view.h"
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"
#include "results/frm_refs.h"
#include "results/frm_tam.h"
#include "sample_system.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scoped_services.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// The sample disk's Tavlino folder, with a trailing slash, under which ask reads the main database
// file.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");

// Parameterized by Hebrew mode: true is the Display mode and false the Visual mode, as named in
// the instantiation.
class ReferenceWindows : public test::SampleSystemTest
{
protected:
    void TearDown() override
    {
        // Drops any keys a test left queued, so they cannot reach the next test's windows.
        platform::modalRunner().keys().clear();
        SampleSystemTest::TearDown();
    }

    // The first value of a plain SQLite question to the main database, 0 when none.
    static int ask(const char* sql)
    {
        // Reads the database file directly through sqliteRows, apart from the program's own
        // database layer; the first column of the first row is returned.
        const QList<QStringList> rows = test::sqliteRows(
            kDisk + QStringLiteral("Zuruzez/Tavlino.mdb"), QString::fromUtf8(sql));
        return rows.isEmpty() ? 0 : rows[0][0].toInt();
    }

    // Teshuva numbers of the text database with and without a picture.
    static QList<int32_t> teshuvas(bool withPicture)
    {
        QList<int32_t> numbers;
        // With withPicture false the argument is empty, which leaves IS NULL.
        auto rs = appState().TextDb->openRecordset(
            QStringLiteral("SELECT Number FROM TAMZIT WHERE Picture IS %1 NULL ORDER BY Number")
                .arg(withPicture ? QStringLiteral("NOT") : QString()));
        for (; !rs->eof(); rs->moveNext())
            numbers << rs->value(0).toInt();
        return numbers;
    }

    // Sets the state a concept reference list loads from; "name" is what the header line shows.
    void referencesOfConcept(int32_t conceptNumber)
    {
        AppState& s = appState();
        s.ReferenceListKind = ReferenceListKind::Concept;
        s.SearchKind = SearchKind::ConceptNumber;
        s.SelectedConceptNumber = conceptNumber;
        s.SelectedConceptName = QStringLiteral("name");
    }

    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
};

TEST_P(ReferenceWindows, AConceptWithoutReferencesAbortsTheLoadingWithItsMessage)
{
    // A concept with no row in M_SHUT_N, so its reference list is empty.
    const int conceptNumber = ask("SELECT NUMBER FROM MUSAG WHERE NUMBER NOT IN "
                                  "(SELECT MU_Musag FROM M_SHUT_N)");
    ASSERT_NE(conceptNumber, 0);
    referencesOfConcept(conceptNumber);
    EXPECT_FALSE(OpenReferences(nullptr));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, PickByLanguage(texts::NoReferencesTitle));
    // The abort is reported and LoadAborted is then cleared, and no result window is left counted.
    EXPECT_FALSE(appState().LoadAborted);
    EXPECT_EQ(appState().OpenResultWindows, 0);
}

// A text database that cannot answer the textual search (here the main database, which holds
// no Teshuva texts) is reported, and the list is not shown.
TEST_P(ReferenceWindows, AStatementTheDatabaseCannotRunAbortsTheLoadingWithAnError)
{
    AppState& s = appState();
    s.ReferenceListKind = ReferenceListKind::Text;
    s.SearchKind = SearchKind::Textual;
    s.AllBooks = true;
    s.AllTopics = true;
    s.SearchText = QStringLiteral("a");
    // Points the text database at the main one, whose tables cannot answer the textual statement.
    s.TextDatabasePath = s.MainDatabasePath;
    EXPECT_FALSE(OpenReferences(nullptr));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, ErrorTitle());
    EXPECT_FALSE(s.LoadAborted);
    EXPECT_EQ(s.OpenResultWindows, 0);
}

TEST_P(ReferenceWindows, ConceptReferencesShowTheirTextsAndRolesInBothModes)
{
    // Concept 247 has ten references, which gives eleven grid rows with the header.
    referencesOfConcept(247);
    frmRefs window(nullptr);
    window.ensureLoaded();
    ASSERT_TRUE(window.isLoaded());
    const bool display = GetParam();
    EXPECT_EQ(window.windowTitle(),
              display ? QStringLiteral("מראי-מקומות למושג נבחר")
                      : QStringLiteral("References for Selected Concept"));
    // The number comes before the name in Display mode and after it in Visual mode.
    EXPECT_EQ(window.headerLineText(),
              display ? QStringLiteral("247     name") : QStringLiteral("name     247"));
    EXPECT_TRUE(window.cmdRestart && !window.cmdRestart->isHidden());
    EXPECT_EQ(window.grid->layoutDirection(), display ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_EQ(window.grid->rows(), 11);
    // Column 0 has zero width, so it is kept but not shown.
    EXPECT_EQ(window.grid->colWidth(0), 0);
    // The marker column holds "*" for a reference with a Teshuva text.
    const ColumnMap map = window.columns();
    EXPECT_EQ(window.grid->textMatrix(0, map.BookCol),
              display ? QStringLiteral("ספר") : QStringLiteral("Book"));
    for (int r = 1; r < 11; ++r) {
        const QString marker = window.grid->textMatrix(r, map.ExistCol);
        EXPECT_TRUE(marker == QStringLiteral("*") || marker.isEmpty()) << r;
    }
    EXPECT_EQ(appState().OpenResultWindows, 1);
    // Unloading brings the open-window count back to zero.
    window.unload();
    EXPECT_EQ(appState().OpenResultWindows, 0);
}

// Stepping through the list with Next and Previous Reference of a scripted Teshuva window:
// each pass shows the current row's reference, at the ends the list asks whether to go on
// from the other end.
TEST_P(ReferenceWindows, NextAndPreviousReferenceWalkTheListAndAskAtBothEnds)
{
    // A conceptNumber with three references or more, each with a Teshuva.
    referencesOfConcept(ask("SELECT MU_Musag FROM M_SHUT_N GROUP BY MU_Musag "
                            "HAVING min(MU_Tamzit) > 0 AND count(*) >= 3"));
    // The HAVING clause ensures every reference has a Teshuva, so each pass opens the Teshuva
    // window and none stops at a missing text.
    frmRefs window(nullptr);
    window.ensureLoaded();
    const int last = window.grid->rows() - 1;
    ASSERT_GE(last, 3);
    struct Pass
    {
        WindowResult result;
        // Queued before the pass ends, so the end-of-list question that the pass's result raises
        // takes it.
        int answer; // for the question this pass leads to, 0 for none
    };
    constexpr WindowResult next = WindowResult::NextReference;
    constexpr WindowResult previous = WindowResult::PreviousReference;
    const std::vector<Pass> script {
        {previous, 6}, {next, 6}, {next, 0}, {previous, 0}, {previous, 7}};
    std::vector<int> rows;
    size_t pass = 0;
    // Replaces the Teshuva window: it records the row shown, sets the scripted result, and queues
    // the answer.
    window.openTeshuva = [&](QWidget*) {
        rows.push_back(window.grid->row());
        appState().WindowResult
            = pass < script.size() ? script[pass].result : WindowResult::Nothing;
        if (pass < script.size() && script[pass].answer)
            dialogs.answerMessage(platform::Answer(script[pass].answer));
        // Past the script's end the result is Nothing, which ends the walk.
        ++pass;
    };
    window.grid->setCurrentCell(1, 1);
    // A single display call runs the whole walk, opening the Teshuva window once per pass.
    window.display();
    // Previous on row 1, Yes: the last row; Next on the last, Yes: row 1; then 2, back to 1,
    // and Previous on row 1 answered No ends the loop on row 1.
    EXPECT_EQ(rows, (std::vector<int> {1, last, 1, 2, 1}));
    EXPECT_EQ(window.grid->row(), 1);
    EXPECT_EQ(appState().WindowResult, WindowResult::Nothing);
    // Three questions: at the beginning, at the end, and at the beginning again.
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].title, PickByLanguage(texts::BeginningOfListTitle));
    EXPECT_EQ(dialogs.messages[1].title, PickByLanguage(texts::EndOfListTitle));
    EXPECT_EQ(dialogs.messages[2].title, PickByLanguage(texts::BeginningOfListTitle));
    EXPECT_TRUE(window.isLoaded());
}

// A concept chosen in the Teshuva window closes the list, keeps the chosen number, and leaves no
// window counted.
TEST_P(ReferenceWindows, AConceptChosenInTheTeshuvaWindowClosesTheListWithResultOne)
{
    referencesOfConcept(247);
    frmRefs window(nullptr);
    window.ensureLoaded();
    window.openTeshuva = [](QWidget*) {
        appState().SelectedConceptNumber = 5;
        appState().WindowResult = WindowResult::ConceptChosen;
    };
    window.grid->setCurrentCell(1, 1);
    window.display();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(appState().WindowResult, WindowResult::ConceptChosen);
    EXPECT_EQ(appState().SelectedConceptNumber, 5);
    EXPECT_EQ(appState().OpenResultWindows, 0);
}

TEST_P(ReferenceWindows, AReferenceWithoutTeshuvaSaysSoAndOpensNothing)
{
    const int conceptNumber = ask("SELECT MU_Musag FROM M_SHUT_N WHERE MU_Tamzit = 0");
    ASSERT_NE(conceptNumber, 0);
    referencesOfConcept(conceptNumber);
    frmRefs window(nullptr);
    window.ensureLoaded();
    int opened = 0;
    window.openTeshuva = [&](QWidget*) {
        ++opened;
    };
    int row = 1;
    // Skips rows whose column 0 leads with a nonzero number, finding a reference without a
    // Teshuva.
    while (row < window.grid->rows() && LeadingNumber(window.grid->textMatrix(row, 0)) != 0)
        ++row;
    ASSERT_LT(row, window.grid->rows());
    window.grid->setCurrentCell(row, 1);
    window.display();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, PickByLanguage(texts::NoTeshuvaTitle));
    // The current row has no picture, so the button is off.
    EXPECT_FALSE(window.cmdPicture->isEnabled());
}

// Picture runs the display step with the picture viewer in place of the Teshuva window, for the
// picture the current-row update found; Display afterwards opens the Teshuva again.
TEST_P(ReferenceWindows, PictureShowsTheReferencesPictureInsteadOfItsTeshuva)
{
    int32_t pictured = 0;
    int32_t conceptNumber = 0;
    // The first pictured Teshuva that some concept references, so that concept's list has a row
    // with a picture.
    for (int32_t number : teshuvas(true)) {
        conceptNumber = ask(QStringLiteral("SELECT MU_Musag FROM M_SHUT_N WHERE MU_Tamzit = %1")
                                .arg(number)
                                .toUtf8()
                                .constData());
        if (conceptNumber != 0) {
            pictured = number;
            break;
        }
    }
    ASSERT_NE(conceptNumber, 0);
    referencesOfConcept(conceptNumber);
    QList<PictureViewerRequest> viewed;
    test::ScopedServices services([&](Services& s) {
        s.pictureViewer = [&](QWidget*, const PictureViewerRequest& request) {
            viewed << request;
        };
    });
    frmRefs window(nullptr);
    window.ensureLoaded();
    int opened = 0;
    window.openTeshuva = [&](QWidget*) {
        ++opened;
    };
    int row = 1;
    // The row of that Teshuva, found by the leading number of column 0.
    while (row < window.grid->rows() && LeadingNumber(window.grid->textMatrix(row, 0)) != pictured)
        ++row;
    ASSERT_LT(row, window.grid->rows());
    window.grid->setCurrentCell(row, 1);
    // Making the row current stores its Teshuva number and loads its thumbnail.
    EXPECT_EQ(appState().SelectedTeshuvaNumber, pictured);
    ASSERT_TRUE(window.cmdPicture->isEnabled());
    EXPECT_FALSE(window.imgPicture->buffer().isEmpty());
    EXPECT_FALSE(QFile::exists(appState().TempPictureFile)) << "deleted once shown";

    window.cmdPicture->click();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_EQ(viewed[0].PicEntityType, QStringLiteral("T"));
    EXPECT_EQ(viewed[0].PicEntity, PickByLanguage(texts::ReferenceEntity));
    EXPECT_EQ(viewed[0].PicDesc, appState().SelectedReferenceText);
    EXPECT_FALSE(viewed[0].PicDesc.isEmpty());
    EXPECT_FALSE(viewed[0].PicField.isNull());
    // Display afterwards goes back to opening the Teshuva, and the viewer is not asked again.
    window.display();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(viewed.size(), 1);
}

// The Teshuva window itself.

QString logicalTeshuva(int32_t number)
{
    // Reads Tz0Tamzit for the Teshuva found by an "=" seek on the NUMBER index of a clone of the
    // text table.
    auto table = appState().TextTeshuvaTable->clone();
    table->setIndex(QStringLiteral("NUMBER"));
    table->seek(QStringLiteral("="), number);
    return table->value(QStringLiteral("Tz0Tamzit")).toString();
}

// Sets the state frmTam reads as it loads. A textual search gives a Text reference list; every
// other kind gives a Concept list.
void openTeshuva(int32_t number, int32_t conceptNumber,
                 SearchKind searchKind = SearchKind::ConceptNumber)
{
    AppState& s = appState();
    s.SelectedTeshuvaNumber = number;
    s.SelectedConceptNumber = conceptNumber;
    s.SearchKind = searchKind;
    s.ReferenceListKind
        = searchKind == SearchKind::Textual ? ReferenceListKind::Text : ReferenceListKind::Concept;
    s.SelectedReferenceText = QStringLiteral("reference");
}

// The Teshuva window shows its reference's picture as the thumbnail; the Picture button is
// offered only where the system includes texts and pictures.
TEST_P(ReferenceWindows, TheTeshuvaWindowShowsItsReferencesPictureAsAThumbnail)
{
    const QList<int32_t> withPicture = teshuvas(true);
    const QList<int32_t> without = teshuvas(false);
    ASSERT_FALSE(withPicture.isEmpty());
    ASSERT_FALSE(without.isEmpty());
    QList<PictureViewerRequest> viewed;
    test::ScopedServices services([&](Services& s) {
        s.pictureViewer = [&](QWidget*, const PictureViewerRequest& request) {
            viewed << request;
        };
    });
    const QString notIncluded = GetParam()
        ? QStringLiteral("מהדורה זו איננה כוללת תמציות!")
        : QStringLiteral("This version does not include TESHUVA text display");
    struct Case
    {
        const char* name;
        int32_t number;
        bool textsIncluded;
        bool thumbnail;
        bool button;
    };
    // A thumbnail appears whenever there is a picture; the button needs both a picture and
    // included texts.
    const Case cases[] = {
        {"picture", withPicture.first(), true, true, true},
        {"no picture", without.first(), true, false, false},
        {"picture, no texts in the system", withPicture.first(), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appState().TextsIncluded = c.textsIncluded;
        // Cleared first, so a non-empty name afterwards can only come from this load.
        appState().TempPictureFile.clear();
        openTeshuva(c.number, 0);
        frmTam window(nullptr);
        window.ensureLoaded();
        EXPECT_EQ(!window.imgPicture->buffer().isEmpty(), c.thumbnail);
        EXPECT_EQ(window.cmdPicture->isEnabled(), c.button);
        if (c.thumbnail) {
            ASSERT_FALSE(appState().TempPictureFile.isEmpty());
            EXPECT_FALSE(QFile::exists(appState().TempPictureFile)) << "deleted once shown";
        }
        // The box holds exactly the not-included message only when texts are excluded.
        EXPECT_EQ(window.boxText() == notIncluded, !c.textsIncluded);
        // Messages too stand at the right of the box, as its texts do, in either language.
        for (QTextBlock b = window.txtTeshuva->document()->begin(); b.isValid(); b = b.next())
            EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight) << b.text().toStdString();
        if (c.button) {
            window.cmdPicture->click();
            ASSERT_EQ(viewed.size(), 1);
            EXPECT_EQ(viewed[0].PicEntityType, QStringLiteral("T"));
            EXPECT_EQ(viewed[0].PicDesc, QStringLiteral("reference"));
            EXPECT_FALSE(viewed[0].PicField.isNull());
        }
        window.unload();
    }
    // Only the first case clicks, so exactly one viewer request in all.
    EXPECT_EQ(viewed.size(), 1);
}

TEST_P(ReferenceWindows, ATextOverSixtyFourKilobytesIsPagedInVisualModeAndWholeInDisplayMode)
{
    // Teshuva 9 is longer than 65536 characters.
    openTeshuva(9, 0);
    frmTam window(nullptr);
    window.ensureLoaded();
    ASSERT_TRUE(window.teshuvaText());
    const QString logical = logicalTeshuva(9);
    ASSERT_GT(logical.size(), 65536);
    if (GetParam()) {
        EXPECT_FALSE(window.teshuvaText()->Paged);
        QString expected = logical;
        // Display mode shows the whole text, with its CRLF line ends turned into LF.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(window.boxText(), expected);
        EXPECT_TRUE(window.cmdCont->isHidden());
    } else {
        EXPECT_TRUE(window.teshuvaText()->Paged);
        EXPECT_FALSE(window.cmdCont->isHidden());
        EXPECT_TRUE(window.cmdRewind->isHidden());
        // The buttons stand beside the text box, never under it, from the first layout on.
        const auto besideTheBox = [&window] {
            const QRect box = window.txtTeshuva->geometry();
            if (!window.cmdCont->isHidden()) {
                EXPECT_EQ(window.cmdCont->y(), box.bottom() + 1);
            }
            if (!window.cmdRewind->isHidden()) {
                EXPECT_EQ(window.cmdRewind->geometry().bottom() + 1, box.y());
            }
        };
        besideTheBox();
        // What the box holds, without its marks, is the page laid out in lines.
        QString page = window.boxText();
        page.remove(QStringLiteral("\r\n"));
        // Without its line breaks, a page holds at most PieceLength characters.
        EXPECT_LE(page.size(), PieceLength);
        window.ShowNextPage();
        EXPECT_FALSE(window.cmdRewind->isHidden());
        EXPECT_FALSE(window.cmdCont->isHidden());
        besideTheBox();
        // After two pages on, Continue is hidden, so the text has three pages.
        window.ShowNextPage();
        EXPECT_TRUE(window.cmdCont->isHidden());
        // Rewind returns to the first page and hides Rewind again.
        window.Rewind();
        EXPECT_TRUE(window.cmdRewind->isHidden());
        EXPECT_TRUE(window.teshuvaText()->AtFirstPage);
    }
    window.unload();
}

TEST_P(ReferenceWindows, NextMatchCrossesAPageBoundaryThenGoesToTheNextReference)
{
    // The most frequent word of Teshuva 9, which stands on each of its three visual pages.
    const QString logical = logicalTeshuva(9);
    AppState& s = appState();
    QHash<QString, int> counts;
    // Counts words split on spaces, line ends, full stops and colons.
    for (const QString& word : logical.split(QRegularExpression(QStringLiteral("[ \\r\\n.:]+"))))
        ++counts[word];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Compared against the count of the word kept so far, so the loop ends on a most frequent
        // word of three or more characters.
        if (it.key().size() >= 3 && it.value() > counts.value(s.SearchText))
            s.SearchText = it.key();
    }
    s.SearchTextLength = int32_t(s.SearchText.size());
    openTeshuva(9, 0, SearchKind::Textual);
    frmTam window(nullptr);
    window.ensureLoaded();
    ASSERT_FALSE(window.cmdNextMatch->isHidden());
    // Visual mode searches the reversed text.
    const QString find = GetParam() ? s.SearchText : ReverseText(s.SearchText);
    EXPECT_EQ(window.MatchText, find);
    // The first match is selected at loading.
    ASSERT_GT(window.selectionLength(), 0);
    EXPECT_EQ(window.boxText().mid(window.selectionStart(), window.selectionLength()), find);
    // Counted case-insensitively, as the marks are matched.
    const int occurrences = int(logical.count(s.SearchText, Qt::CaseInsensitive));
    // Every occurrence on the page shown is marked, not only the one selected.
    const auto expectEveryMatchMarked = [&] {
        const QList<QTextEdit::ExtraSelection> marks = window.txtTeshuva->extraSelections();
        EXPECT_EQ(marks.size(), window.boxText().count(find, Qt::CaseInsensitive));
        for (const QTextEdit::ExtraSelection& mark : marks) {
            QString marked = mark.cursor.selectedText();
            // Directional marks are removed before the marked text is compared.
            marked.remove(QChar(0x200E)).remove(QChar(0x202D));
            EXPECT_EQ(marked.compare(find, Qt::CaseInsensitive), 0) << marked.toStdString();
        }
    };
    expectEveryMatchMarked();
    int found = 1;
    bool pageTurned = false;
    // Bounded by occurrences + 1, so a window that never closes still ends the loop.
    while (window.isLoaded() && found <= occurrences + 1) {
        expectEveryMatchMarked();
        const int32_t offset = window.teshuvaText()->PageOffset;
        window.NextMatch();
        if (!window.isLoaded())
            break;
        pageTurned = pageTurned || window.teshuvaText()->PageOffset != offset;
        EXPECT_EQ(window.boxText().mid(window.selectionStart(), window.selectionLength()), find);
        ++found;
    }
    // Moving past the last match closes the window and asks for the next reference.
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(s.WindowResult, WindowResult::NextReference);
    if (GetParam()) {
        EXPECT_EQ(found, occurrences);
    } else {
        EXPECT_TRUE(pageTurned);
        // Words cut by the line layout are not found; none is found twice.
        EXPECT_LE(found, occurrences);
        EXPECT_GE(found, 2);
    }
}

TEST_P(ReferenceWindows, ARelatedConceptChosenClosesTheTeshuvaWindowWithResultOne)
{
    auto rs = appState().MainDb->openRecordset(QStringLiteral(
        "SELECT T_MSG_N.TM_TAMZIT, T_MSG_N.TM_MUSAG FROM T_MSG_N WHERE T_MSG_N.TM_TAMZIT = 5"));
    ASSERT_FALSE(rs->eof());
    // Takes the concept of the second T_MSG_N record for Teshuva 5 as the marked one.
    rs->moveNext();
    const int32_t marked = rs->value(1).toInt();
    openTeshuva(5, marked);
    frmTam window(nullptr);
    window.ensureLoaded();
    // The conceptNumber the references were listed for is current and in David bold.
    const int row = window.grid->row();
    EXPECT_EQ(LeadingNumber(window.grid->textMatrix(row, 0)), marked);
    // The marked concept is shown bold at 11 points.
    EXPECT_TRUE(window.grid->cellFont(row, 1).bold());
    EXPECT_EQ(window.grid->cellFont(row, 1).pointSize(), 11);
    const QString name = window.grid->textMatrix(1, 1);
    const int32_t first = LeadingNumber(window.grid->textMatrix(1, 0));
    window.grid->setCurrentCell(1, 1);
    // Display on row 1 closes the window with that row's concept number and name.
    window.display();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(appState().WindowResult, WindowResult::ConceptChosen);
    EXPECT_EQ(appState().SelectedConceptNumber, first);
    EXPECT_EQ(appState().SelectedConceptName, name);
}

TEST_P(ReferenceWindows, AfterABookSearchDisplayOnlyBeepsAndExitIsTheDefault)
{
    // After a book search, Display is disabled, Exit is the default, and Display only beeps while
    // the window stays open.
    openTeshuva(5, 0, SearchKind::BookReferenceTopics);
    appState().ReferenceListKind = ReferenceListKind::BookAndTopic;
    frmTam window(nullptr);
    window.ensureLoaded();
    EXPECT_FALSE(window.cmdDisplay->isEnabled());
    EXPECT_TRUE(window.cmdExit->isDefault());
    window.display();
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(system.beeps, 1);
    // No related conceptNumber is marked when the references are not a conceptNumber's.
    for (int r = 1; r < window.grid->rows(); ++r)
        EXPECT_FALSE(window.grid->cellFont(r, 1).bold()) << r;
    window.unload();
}

// false is named Visual and true Display.
INSTANTIATE_TEST_SUITE_P(HebrewModes, ReferenceWindows, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Display" : "Visual");
                         });

} // namespace
} // namespace tavlino
