// The concept list windows and the way into a concept's references, over the small sample.

#include "core/app_state.h"
#include "core/database.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/grid/grid.h"
#include "platform/imagebuffer/image_buffer_view.h"
#include "platform/windows/modal_runner.h"
#include "results/concept_references.h"
#include "results/frm_concepts.h"
#include "results/result_windows.h"
#include "results/window_script.h"
#include "search/free_formulation.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"
#include "support/scoped_services.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// The sample disk's Tavlino folder, with a trailing slash, used as DataRoot.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");

// The references of the concept as a plain result window, until the references window comes.
class StubReferences : public ResultWindow
{
public:
    // The header layout values are passed through to layoutHeader as they stand.
    explicit StubReferences(QWidget* opener)
        : ResultWindow(opener)
    {
        // The name WindowScript handlers are registered under, so the "frmRefs" handler runs for
        // this stub.
        setObjectName(QStringLiteral("frmRefs"));
        layoutHeader(8820, {120, 1380, 2580, 3840, 5100, 6360},
                     {1095, 1035, 1095, 1095, 1095, 1095}, 7620);
    }
    // Does nothing, so Enter or Display on this stub opens no further window.
    void display() override { }

protected:
    void fillGrid() override
    {
        // Lists the references of the concept currently selected in appState.
        dataSource->setRecordSource(
            QStringLiteral("SELECT MU_Tamzit, MU_Mikum FROM M_SHUT_N WHERE MU_Musag = %1")
                .arg(appState().SelectedConceptNumber));
        dataSource->refresh();
        // Exactly one loaded row sets LoadAborted before the window is shown.
        if (grid->rowsLoaded() == 1)
            appState().LoadAborted = true;
    }
    void setTexts() override { }
    int16_t pointCode() const override { return 1051; }
    // The row key becomes the selected Teshuva number.
    void storeRowKey(int32_t key, int) override { appState().SelectedTeshuvaNumber = key; }
    // Pictures are looked up in the Teshuva text table under entity "T".
    std::shared_ptr<db::Recordset> pictureTable() const override
    {
        return appState().TextTeshuvaTable;
    }
    QString pictureEntity() const override { return QStringLiteral("T"); }
};

// Keeps what the code under test hands to the concept-number tab, so the tests can check the
// number and the label.
class ConceptTab : public ConceptNumberTab
{
public:
    void setConceptNumberText(const QString& text) override { number = text; }
    void setConceptLabel(const QString& name) override { label = name; }
    QString number;
    QString label;
};

class ConceptWindows : public ::testing::Test
{
protected:
    test::FreshProgram programDir;

    // The data root is set before SelectSystem, and the databases are opened before their tables.
    // The referencesWindow service is replaced by one that records the concept number and runs
    // StubReferences modally.
    void SetUp() override
    {
        appState().DataRoot = kDisk;
        appState().BeepingMessages = false;
        SelectSystem(QStringLiteral("Zuruzez"));
        ASSERT_TRUE(OpenSystemDatabases());
        ASSERT_TRUE(OpenSystemTables());
        services.replace([&](Services& s) {
            // Records which concept was asked for before loading, so a load that aborts still
            // shows up in referencesAsked.
            s.referencesWindow = [this](QWidget* opener) {
                referencesAsked << appState().SelectedConceptNumber;
                StubReferences window(opener);
                // A true result makes the service report false without running the window.
                if (LoadWindowUnlessAborted(window))
                    return false;
                platform::modalRunner().runModal(window);
                return true;
            };
        });
        // A fixed position for the main window, so placement can be compared against its x.
        main.setGeometry(100, 100, 600, 400);
    }

    void TearDown() override { CloseSystemDatabases(); }

    // Collects the first column of each row as an int, in the statement's own order.
    QList<int> numbers(const QString& sql) const
    {
        QList<int> result;
        auto rs = appState().MainDb->openRecordset(sql);
        for (; !rs->eof(); rs->moveNext())
            result << rs->value(0).toInt();
        return result;
    }

    // Returns MS_Musag from the first row for the given concept number.
    QString conceptName(int number) const
    {
        auto rs = appState().MainDb->openRecordset(
            QStringLiteral("SELECT MS_Musag FROM MUSAG WHERE NUMBER = %1").arg(number));
        return rs->value(0).toString();
    }

    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    test::ScopedServices services;
    QList<int> referencesAsked;
    QWidget main;
};

// The script handlers are registered only for result-window names, so the cast matches the windows
// they receive.
ResultWindow& resultWindow(platform::WindowBase& window)
{
    return static_cast<ResultWindow&>(window);
}

// Sent synchronously, so whatever Return triggers has run before the call returns.
void pressEnter(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The keyword's concepts, as the free formulation leaves them in ConceptListSql.
QString conceptsOfKeyword(int keyword)
{
    return QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN "
                          "(SELECT M_MILA_N.ML_MUSAG FROM M_MILA_N WHERE M_MILA_N.ML_MILA = %1) "
                          "ORDER BY MUSAG.NUMBER")
        .arg(keyword);
}

// The chain is: concept list, Enter on the chosen concept, the correlating window, Display,
// references, Enter, the Teshuva window, and Restart, which closes all four.
TEST_F(ConceptWindows, TypicalRequestGoesFromConceptsToCorrelatingToReferencesAndBack)
{
    services.replace({}); // the references window itself
    AppState& s = appState();
    QList<int> listed;
    int chosen = 0;
    QList<int> correlating;
    // What the search handed on: a listed concept with correlating concepts and references of
    // its own is chosen.
    const auto readSearchResult = [&] {
        listed = numbers(s.ConceptListSql);
        for (int n : listed) {
            // A concept with correlating concepts, without an M_MAIN similar-concept link (which
            // would raise a question first), and with rows in M_SHUT_N.
            if (!numbers(QStringLiteral("SELECT MM_MSG FROM M_MSG_N WHERE MM_MUSAG = %1").arg(n))
                     .isEmpty()
                && numbers(QStringLiteral("SELECT mn_musag FROM M_MAIN WHERE mn_musag = %1").arg(n))
                       .isEmpty()
                && !numbers(
                        QStringLiteral("SELECT MU_Musag FROM M_SHUT_N WHERE MU_Musag = %1").arg(n))
                        .isEmpty()) {
                chosen = n;
                break;
            }
        }
        // The correlating concepts of the chosen one, in M_MSG_N order, for the checks in
        // frmRelCons.
        correlating
            = numbers(QStringLiteral("SELECT MM_MSG FROM M_MSG_N WHERE MM_MUSAG = %1").arg(chosen));
    };

    test::WindowScript script;
    script.when(QStringLiteral("frmConcepts"), [&](platform::WindowBase& w) {
        auto& window = resultWindow(w);
        readSearchResult();
        // The listed concepts equal keyword 1's concepts alone, so the stop word added nothing.
        ASSERT_EQ(listed, numbers(conceptsOfKeyword(1))) << "the stop word is dropped";
        ASSERT_NE(chosen, 0);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Related Concepts"));
        EXPECT_EQ(window.titleLabel->text(), QStringLiteral("Concepts Related to the Query"));
        EXPECT_EQ(window.headerLineText(), QStringLiteral("תא ןיד"));
        EXPECT_EQ(window.cmdDisplay->text(), QStringLiteral("&References..."));
        EXPECT_EQ(window.grid->textMatrix(0, 1), QStringLiteral("Concept Name"));
        EXPECT_EQ(window.grid->textMatrix(1, 0).toInt(), listed.first());
        EXPECT_EQ(window.grid->colWidth(0), 0);
        EXPECT_EQ(window.grid->col(), 1) << "activation moves the cell off the hidden column";
        EXPECT_EQ(s.OpenResultWindows, 1);
        EXPECT_EQ(s.CurrentPointCode, 1021);
        EXPECT_EQ(s.WindowResult, WindowResult::Nothing);
        EXPECT_EQ(s.SelectedConceptNumber, listed.first()) << "the first row is current";
        EXPECT_GT(window.x(), main.x()) << "placed one step from the main window";

        // Grid row 0 is the header, so list index i is grid row i + 1.
        window.grid->setCurrentCell(int(listed.indexOf(chosen)) + 1, 1);
        EXPECT_EQ(s.SelectedConceptNumber, chosen);
        pressEnter(window.grid);
    });
    script.when(QStringLiteral("frmRelCons"), [&](platform::WindowBase& w) {
        auto& window = resultWindow(w);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("More Correlating Concepts"));
        EXPECT_EQ(window.headerLineText(), conceptName(chosen));
        // One header row, plus the chosen concept's own row at row 1, plus one row per correlating
        // concept.
        EXPECT_EQ(window.grid->rows(), correlating.size() + 2);
        EXPECT_EQ(window.grid->textMatrix(1, 0), QString::number(chosen));
        EXPECT_EQ(window.grid->textMatrix(1, 1), conceptName(chosen));
        EXPECT_EQ(window.grid->textMatrix(2, 0).toInt(), correlating.first());
        EXPECT_EQ(window.grid->row(), 1);
        EXPECT_EQ(s.OpenResultWindows, 2);
        EXPECT_EQ(s.CurrentPointCode, 1031);
        EXPECT_EQ(s.ConceptListSql, CorrelatingConceptsSql(chosen));
        // Display opens the references of the current row, which is row 1: the chosen concept.
        window.cmdDisplay->click();
    });
    int teshuva = 0;
    script.when(QStringLiteral("frmRefs"), [&](platform::WindowBase& w) {
        auto& window = resultWindow(w);
        EXPECT_EQ(s.OpenResultWindows, 3);
        EXPECT_EQ(s.ReferenceListKind, ReferenceListKind::Concept);
        EXPECT_EQ(s.CurrentPointCode, 1051);
        EXPECT_EQ(
            window.grid->rows() - 1,
            numbers(QStringLiteral("SELECT MU_Musag FROM M_SHUT_N WHERE MU_Musag = %1").arg(chosen))
                .size());
        // A reference with a Teshuva record.
        for (int row = 1; row < window.grid->rows() && teshuva == 0; ++row) {
            if (window.grid->textMatrix(row, 0).toInt() > 0) {
                window.grid->setCurrentCell(row, 1);
                teshuva = window.grid->textMatrix(row, 0).toInt();
            }
        }
        ASSERT_NE(teshuva, 0);
        pressEnter(window.grid);
    });
    script.when(QStringLiteral("frmTam"), [&](platform::WindowBase& w) {
        auto& window = resultWindow(w);
        EXPECT_EQ(s.OpenResultWindows, 4);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Teshuva"));
        EXPECT_EQ(s.SelectedTeshuvaNumber, teshuva);
        EXPECT_FALSE(window.findChild<QTextEdit*>()->toPlainText().isEmpty());
        // Restart closes the Teshuva window and each window under it, which the asserts after the
        // query check.
        window.cmdRestart->click();
    });

    // The question typed on the Direct Search tab, in visual order: a stop word and a keyword.
    s.SearchKind = SearchKind::FreeFormulation;
    // Owned by main. nativeSelector wraps it as the selector the free formulation reads.
    QComboBox* native = new QComboBox(&main);
    native->setEditable(true);
    platform::ComboSelector* cmbQuery = platform::nativeSelector(native);
    cmbQuery->setText(QStringLiteral("תא ןיד"));
    // The whole nested chain of windows runs inside this call and is done when it returns.
    FreeFormulationQuery(*cmbQuery, [&] {
        OpenConceptList(&main, {QString(), cmbQuery->text(), QString()});
    });

    // On failure, names the windows whose handlers never ran.
    EXPECT_TRUE(script.finished()) << script.pending().join(u',').toStdString();
    EXPECT_EQ(s.OpenResultWindows, 0);
    EXPECT_EQ(s.WindowResult, WindowResult::Nothing);
    EXPECT_EQ(platform::modalRunner().topWindow(), nullptr) << "New Search closed all four";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConceptWindows, DisplayRefusesSeveralRowsAndAConceptWithoutCorrelatingGoesToReferences)
{
    AppState& s = appState();
    // With this search kind, the header line shows PlaceDescription (checked below).
    s.SearchKind = SearchKind::ShulchanAroch;
    s.PlaceDescription = QStringLiteral("a place");
    s.ConceptListSql = conceptsOfKeyword(1);
    const QList<int> listed = numbers(s.ConceptListSql);
    int lonely = 0;
    // A concept with neither correlating concepts nor a similar-concept link, so Display goes
    // straight to its references.
    for (int n : listed) {
        if (numbers(QStringLiteral("SELECT MM_MSG FROM M_MSG_N WHERE MM_MUSAG = %1").arg(n))
                .isEmpty()
            && numbers(QStringLiteral("SELECT mn_musag FROM M_MAIN WHERE mn_musag = %1").arg(n))
                   .isEmpty()) {
            lonely = n;
            break;
        }
    }
    ASSERT_NE(lonely, 0);

    test::WindowScript script;
    script.when(QStringLiteral("frmConcepts"), [&](platform::WindowBase& w) {
        auto& window = resultWindow(w);
        EXPECT_EQ(window.headerLineText(), QStringLiteral("a place"));
        // A selection over rows 2 to 3 must be refused with one message and no window.
        window.grid->setCurrentCell(2, 1);
        window.grid->setSelectionEnd(3, 1);
        window.cmdDisplay->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Please select a single row"));
        EXPECT_EQ(s.OpenResultWindows, 1) << "nothing opened";

        // Grid row is list index + 1. With no correlating concepts, Display opens the references
        // above the list, and after the stub returns only the list is counted.
        window.grid->setCurrentCell(int(listed.indexOf(lonely)) + 1, 1);
        window.cmdDisplay->click();
        EXPECT_EQ(s.OpenResultWindows, 1) << "the correlating window was not kept";
        window.cmdExit->click();
    });
    script.when(QStringLiteral("frmRefs"), [&](platform::WindowBase& w) {
        EXPECT_EQ(s.OpenResultWindows, 2) << "the references open right above the list";
        resultWindow(w).cmdExit->click();
    });

    OpenConceptList(&main, {});

    EXPECT_TRUE(script.finished()) << script.pending().join(u',').toStdString();
    // Only the lonely concept reached the references service.
    EXPECT_EQ(referencesAsked, QList<int> {lonely});
    EXPECT_EQ(s.OpenResultWindows, 0);
}

TEST_F(ConceptWindows, AnEmptyListSaysNoConceptsAndShowsNoWindow)
{
    // A blank statement and a statement with no rows must both give the same single message and no
    // window.
    for (const QString& sql :
         {QStringLiteral("   "),
          QStringLiteral("SELECT NUMBER, MS_MUSAG FROM MUSAG WHERE NUMBER = -1")}) {
        appState().ConceptListSql = sql;
        dialogs.messages.clear();
        OpenConceptList(&main, {});
        ASSERT_EQ(dialogs.messages.size(), 1u) << sql.toStdString();
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("No Concepts"));
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("No concepts satisfy")));
        EXPECT_EQ(appState().OpenResultWindows, 0);
        // The empty list must not leave LoadAborted set.
        EXPECT_FALSE(appState().LoadAborted);
    }
}

TEST_F(ConceptWindows, ThePictureButtonFollowsTheCurrentRowsPicture)
{
    const QList<int> withPicture = [] {
        QList<int> result;
        auto rs = appState().TextDb->openRecordset(
            QStringLiteral("SELECT NUMBER FROM MUSAG WHERE Picture IS NOT NULL ORDER BY NUMBER"));
        for (; !rs->eof(); rs->moveNext())
            result << rs->value(0).toInt();
        return result;
    }();
    ASSERT_FALSE(withPicture.isEmpty());
    const int pictured = withPicture.first();
    // The next number, asserted to have no picture; ORDER BY puts the pictured concept on grid row
    // 1.
    const int plain = pictured + 1;
    ASSERT_FALSE(withPicture.contains(plain));
    appState().ConceptListSql
        = QStringLiteral("SELECT NUMBER, MS_MUSAG FROM MUSAG WHERE NUMBER IN (%1, %2) "
                         "ORDER BY NUMBER")
              .arg(pictured)
              .arg(plain);
    // Pictures are offered only while texts are included, which the script turns off later.
    ASSERT_TRUE(appState().TextsIncluded);

    QList<PictureViewerRequest> viewed;
    services.replace([&](Services& s) {
        s.pictureViewer = [&](QWidget*, const PictureViewerRequest& request) {
            viewed << request;
        };
    });
    test::WindowScript script;
    script.when(QStringLiteral("frmConcepts"), [&](platform::WindowBase& w) {
        auto& window = resultWindow(w);
        // Row 1 is current when the window first activates, so the picture state is that of the
        // pictured concept.
        EXPECT_TRUE(window.cmdPicture->isEnabled()) << "first activation updates the picture";
        EXPECT_FALSE(window.imgPicture->buffer().isEmpty());
        EXPECT_FALSE(appState().TempPictureFile.isEmpty());
        EXPECT_FALSE(QFile::exists(appState().TempPictureFile)) << "deleted once shown";
        window.cmdPicture->click();
        // Row 2 has no picture: the button is disabled and the thumbnail is emptied.
        window.grid->setCurrentCell(2, 1);
        EXPECT_FALSE(window.cmdPicture->isEnabled());
        EXPECT_TRUE(window.imgPicture->buffer().isEmpty());
        // Going back to the pictured row with texts off must still leave the button disabled.
        appState().TextsIncluded = false;
        window.grid->setCurrentCell(1, 1);
        EXPECT_FALSE(window.cmdPicture->isEnabled()) << "no pictures offered without texts";
        window.cmdExit->click();
    });
    OpenConceptList(&main, {});

    EXPECT_TRUE(script.finished());
    // Only the single click while row 1 was current reached the viewer.
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_EQ(viewed[0].PicEntityType, QStringLiteral("M"));
    EXPECT_EQ(viewed[0].PicEntity, QStringLiteral("Concept"));
    EXPECT_EQ(viewed[0].PicDesc, conceptName(pictured));
    EXPECT_FALSE(viewed[0].PicField.isNull());
}

TEST_F(ConceptWindows, CorrelatingStatementNamesTheFieldOfTheDisplayMode)
{
    EXPECT_EQ(CorrelatingConceptsSql(1234),
              QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG INNER JOIN M_MSG_N ON "
                             "MUSAG.NUMBER = M_MSG_N.MM_MSG WHERE M_MSG_N.MM_MUSAG = 1234"));
    // In Hebrew display mode the name column becomes MS0MUSAG.
    appState().HebrewDisplay = true;
    EXPECT_TRUE(CorrelatingConceptsSql(7).startsWith(
        QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS0MUSAG FROM")));
}

// A concept without references of its own stands for a similar one; the sample has the chain
// 13 -> 38 -> 247.
TEST_F(ConceptWindows, SimilarConceptIsOfferedOncePerLinkOfTheChain)
{
    ASSERT_EQ(numbers(QStringLiteral("SELECT mn_main FROM M_MAIN WHERE mn_musag = 13")),
              QList<int> {38});
    ASSERT_EQ(numbers(QStringLiteral("SELECT mn_main FROM M_MAIN WHERE mn_musag = 38")),
              QList<int> {247});
    services.replace([&](Services& s) {
        // Records the concept and reports success without opening a window, clearing WindowResult
        // so no further step follows.
        s.referencesWindow = [this](QWidget*) {
            referencesAsked << appState().SelectedConceptNumber;
            appState().WindowResult = WindowResult::Nothing;
            return true;
        };
    });
    constexpr platform::Answer yes = platform::Answer::Yes;
    constexpr platform::Answer no = platform::Answer::No;
    const struct
    {
        const char* name;
        SearchKind kind;
        QList<platform::Answer> answers;
        int questions;
        QList<int> references;
        QString tabNumber;
    } cases[] = {
        {"No ends at once", SearchKind::FreeFormulation, {no}, 1, {}, {}},
        {"Yes twice follows the chain", SearchKind::FreeFormulation, {yes, yes}, 2, {247}, {}},
        {"Yes then No stops at the second link", SearchKind::FreeFormulation, {yes, no}, 2, {}, {}},
        {"from the number tab Yes fills in the similar number",
         SearchKind::ConceptNumber,
         {yes},
         1,
         {},
         "38"},
    };
    for (const auto& c : cases) {
        referencesAsked.clear();
        dialogs.yesNoWindows.clear();
        for (platform::Answer answer : c.answers)
            dialogs.answerYesNoWindow(answer);
        ConceptTab tab;
        appState().SearchKind = c.kind;
        appState().SelectedConceptNumber = 13;
        appState().SelectedConceptName = conceptName(13);
        ShowConceptReferences(&main, &tab);
        EXPECT_EQ(int(dialogs.yesNoWindows.size()), c.questions) << c.name;
        EXPECT_EQ(referencesAsked, c.references) << c.name;
        EXPECT_EQ(tab.number, c.tabNumber) << c.name;
        // Every queued answer was used, so no case asked fewer questions than scripted.
        EXPECT_EQ(dialogs.unusedAnswers(), 0u) << c.name;
    }
    ASSERT_FALSE(dialogs.yesNoWindows.empty());
    // The last case asked one question, about the first link, so its text names 38.
    const auto& question = dialogs.yesNoWindows.back();
    EXPECT_EQ(question.title, QStringLiteral("Similar Concept"));
    EXPECT_EQ(question.text,
              QStringLiteral("No references exist for the selected concept. However, some exist "
                             "for the following, similar concept:\r\n\r\n")
                  + conceptName(38)
                  + QStringLiteral("\r\n\r\nWould you like to get references for that concept?"));
}

TEST_F(ConceptWindows, AConceptChosenInTheReferencesIsShownNextOrHandedToTheNumberTab)
{
    // Both concepts have references and no similar-concept link, so no question is raised; related
    // is the next such number after first.
    const int first = numbers(QStringLiteral("SELECT MU_Musag FROM M_SHUT_N WHERE MU_Musag NOT IN "
                                             "(SELECT mn_musag FROM M_MAIN) ORDER BY MU_Musag"))
                          .first();
    const int related = numbers(QStringLiteral("SELECT MU_Musag FROM M_SHUT_N WHERE MU_Musag > %1 "
                                               "AND MU_Musag NOT IN (SELECT mn_musag FROM M_MAIN) "
                                               "ORDER BY MU_Musag")
                                    .arg(first))
                            .first();
    for (SearchKind kind : {SearchKind::FreeFormulation, SearchKind::ConceptNumber}) {
        QList<int> asked;
        services.replace([&](Services& s) {
            // The first call ends as if related had been chosen in the Teshuva window; the second
            // call ends with Nothing.
            s.referencesWindow = [&](QWidget*) {
                asked << appState().SelectedConceptNumber;
                // The first visit ends with a related concept chosen in the Teshuva window.
                appState().WindowResult
                    = asked.size() == 1 ? WindowResult::ConceptChosen : WindowResult::Nothing;
                appState().SelectedConceptNumber = related;
                appState().SelectedConceptName = QStringLiteral("related");
                return true;
            };
        });
        ConceptTab tab;
        appState().SearchKind = kind;
        appState().SelectedConceptNumber = first;
        ShowConceptReferences(&main, &tab);
        // From the number tab, the chosen concept is handed to the tab instead of being shown;
        // otherwise its references are shown next, and the loop stops on Nothing.
        if (kind == SearchKind::ConceptNumber) {
            EXPECT_EQ(asked, QList<int> {first});
            EXPECT_EQ(tab.number, QString::number(related));
            EXPECT_EQ(tab.label, QStringLiteral("related"));
        } else {
            EXPECT_EQ(asked, (QList<int> {first, related}));
            EXPECT_TRUE(tab.number.isEmpty());
        }
    }
}

} // namespace
} // namespace tavlino
