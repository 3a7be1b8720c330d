// The print commands of the result windows over the small sample, printed into PDF files and
// read back, in both display modes.

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "media/print_job.h"
#include "platform/grid/grid.h"
#include "platform/printer/print_layout.h"
#include "results/frm_concepts.h"
#include "results/frm_refs.h"
#include "results/frm_tam.h"
#include "results/reference_list.h"
#include "results/result_windows.h"
#include "sample_system.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/pdf_text.h"
#include "support/sample_disk.h"
#include "support/scoped_services.h"
#include "support/scripted_dialogs.h"
#include "support/sqlite_oracle.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <gtest/gtest.h>

namespace tavlino {
namespace {

// The sample disk's Tavlino folder, ending in a slash so a database path appends directly, as in
// kDisk + "Zuruzez/Tavlino2.mdb".
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");

const QRegularExpression& wordPattern()
{
    // A word is a run of Hebrew letters from U+05D0 to U+05EA or a run of ASCII letters and
    // digits, so blanks, punctuation and any other character split words and are dropped; static
    // so the pattern is built once.
    static const QRegularExpression word(QStringLiteral("[\\x{05D0}-\\x{05EA}]+|[A-Za-z0-9]+"));
    return word;
}

// The words of a text as it reads, letters and digits only: pdftotext gives punctuation between
// Hebrew and digits back in an order of its own.
QStringList words(const QString& text)
{
    QStringList result;
    // globalMatch walks the matches from left to right, so the list keeps the order in which the
    // text holds its words.
    for (auto it = wordPattern().globalMatch(text); it.hasNext();)
        result << it.next().captured();
    return result;
}

// The words of a stored text as the windows show it: in visual order every Hebrew word is
// stored reversed and reads the other way round, digits and Latin as they stand.
QStringList shownWords(const QString& stored)
{
    QStringList result = words(stored);
    // Each match is wholly Hebrew or wholly ASCII and never empty, so its first character decides
    // which kind it is, and word[0] always exists.
    if (!appState().HebrewDisplay) {
        for (QString& word : result) {
            if (word[0].script() == QChar::Script_Hebrew)
                word = ReverseText(word);
        }
    }
    return result;
}

// Stored as the display mode stores Hebrew.
QString stored(const QString& logical)
{
    // Lets a test write Hebrew in reading order and hand the windows a value in the form the
    // current mode keeps in AppState.
    return appState().HebrewDisplay ? logical : ReverseText(logical);
}

// Runs every test once per display mode, with the sample system open. Printing goes through
// RunPrintJob into files that the scripted dialogs collect, and the print options dialog is
// replaced so that it records what it was told and answers with choice.
class ResultPrinting : public test::SampleSystemTest
{
protected:
    void SetUp() override
    {
        SampleSystemTest::SetUp();
        // The base SetUp stops on a failed ASSERT only inside itself, so this check keeps the
        // services from being replaced over a system that failed to open.
        if (HasFatalFailure())
            return;
        // Margins are reset to their value-initialized state so that margins left by an earlier
        // test do not change the layout.
        platform::PrintMargins() = {};
        services.replace([this](Services& s) {
            s.printJob = RunPrintJob;
            s.printOptions = [this](bool anyTextSelected) {
                // Each ask is recorded in order, so selectedAsked.last() tells what the most
                // recent print was told about the selection.
                selectedAsked << anyTextSelected;
                return choice;
            };
        });
    }

    // Empty when the document printed last holds exactly these words: those of the title, the
    // caption and the content.
    QString printedOtherThan(const QStringList& expected) const
    {
        if (dialogs.printedFiles.empty())
            return QStringLiteral("nothing printed");
        // printedFiles only grows, so each check reads the newest file and earlier prints in the
        // same test do not count.
        return test::comparePrintedWords(test::pdfText(dialogs.printedFiles.back()), expected);
    }

    static QStringList titleAndCaption(const QString& caption)
    {
        // The program title is taken as it stands, while the caption goes through shownWords
        // because it is stored in the mode's order.
        return words(ProgramTitle()) + shownWords(caption);
    }

    // The words of the grid's cells in the columns that print (width not 0).
    static QStringList gridWords(platform::Grid& grid, const QList<int>& widths)
    {
        QStringList result;
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                // widths runs parallel to the grid's columns and is indexed by c, so it needs an
                // entry for every column; with {840, 8460} both columns of a concept grid count.
                if (widths[c] != 0)
                    result << shownWords(grid.textMatrix(r, c));
            }
        }
        return result;
    }

    test::ScriptedDialogs dialogs;
    test::FakeSystemServices system;
    test::ScopedServices services;
    // The answer the replaced print options dialog gives; each case sets it before clicking Print.
    TeshuvaPrintChoice choice;
    QList<bool> selectedAsked;
};

TEST_P(ResultPrinting, ConceptListsAndReferencesPrintTheirGridUnderTheHeaderLine)
{
    AppState& s = appState();
    // The header line shows the query of the main window for a free formulation.
    s.SearchKind = SearchKind::FreeFormulation;
    // Stored in the mode's order and passed as the window's header text, so the caption read back
    // through shownWords matches the printed words.
    const QString query = stored(QStringLiteral("נרות שבת"));
    // Concepts numbered below 40, in number order, keep the grid and the printed file short.
    s.ConceptListSql = QStringLiteral("SELECT MUSAG.NUMBER, ")
        + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM MUSAG WHERE MUSAG.NUMBER < 40 ORDER BY MUSAG.NUMBER");
    {
        frmConcepts window(nullptr, MainWindowTexts {QString(), query, QString()});
        window.ensureLoaded();
        ASSERT_TRUE(window.isLoaded());
        window.cmdPrint->click();
        // One click must give exactly one printed file.
        ASSERT_EQ(dialogs.printedFiles.size(), 1u);
        {
            const QString why
                = printedOtherThan(titleAndCaption(query) + gridWords(*window.grid, {840, 8460}));
            EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        }
        // Unloading before the reference window opens keeps the two windows from running at the
        // same time.
        window.unload();
    }
    {
        s.ReferenceListKind = ReferenceListKind::Concept;
        s.SearchKind = SearchKind::ConceptNumber;
        s.SelectedConceptNumber = 247;
        s.SelectedConceptName = stored(QStringLiteral("מושג"));
        frmRefs window(nullptr);
        window.ensureLoaded();
        ASSERT_TRUE(window.isLoaded());
        // Printing must leave the reference grid's current row where it was, which is checked
        // after the print.
        const int row = window.grid->row();
        window.cmdPrint->click();
        // The count includes the file from the concept window, so 2 means exactly one new file.
        ASSERT_EQ(dialogs.printedFiles.size(), 2u);
        {
            const QString why = printedOtherThan(
                titleAndCaption(window.headerLineText())
                + gridWords(*window.grid, ReferencePrintWidths(ReferenceListKind::Concept)));
            EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        }
        EXPECT_EQ(window.grid->row(), row);
        window.unload();
    }
    // Neither print may show a message.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(ResultPrinting, TheTeshuvaWindowPrintsThePartsChosenInThePrintOptions)
{
    AppState& s = appState();
    // The shortest Teshuva text with related concepts.
    const QList<QStringList> rows
        = test::sqliteRows(kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"),
                           QStringLiteral("SELECT Number FROM TAMZIT WHERE Tz0Tamzit IS NOT NULL "
                                          "ORDER BY length(Tz0Tamzit) LIMIT 20"));
    // Of up to 20 Teshuvas with the shortest logical text, the first one that has a row in T_MSG_N
    // is taken, so the window has related concepts; 0 means none qualified.
    int32_t number = 0;
    for (const QStringList& row : rows) {
        if (!test::sqliteRows(
                 kDisk + QStringLiteral("Zuruzez/Tavlino.mdb"),
                 QStringLiteral("SELECT 1 FROM T_MSG_N WHERE TM_TAMZIT = %1").arg(row[0]))
                 .isEmpty()) {
            number = row[0].toInt();
            break;
        }
    }
    ASSERT_NE(number, 0);
    s.SelectedTeshuvaNumber = number;
    s.SelectedConceptNumber = 0;
    s.SearchKind = SearchKind::ConceptNumber;
    s.ReferenceListKind = ReferenceListKind::Concept;
    // Used as the printed caption in every case below.
    s.SelectedReferenceText = stored(QStringLiteral("מראה מקום"));

    frmTam window(nullptr);
    window.ensureLoaded();
    ASSERT_TRUE(window.teshuvaText());
    // The expected text comes from Tz0Tamzit when the parameter is true and from Tz_Tamzit
    // otherwise, read from the first row's first column.
    const QStringList whole = shownWords(test::sqliteRows(
        kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"),
        QStringLiteral("SELECT %1 FROM TAMZIT WHERE Number = %2")
            .arg(GetParam() ? QStringLiteral("Tz0Tamzit") : QStringLiteral("Tz_Tamzit"))
            .arg(number))[0][0]);
    const QStringList concepts = gridWords(*window.grid, {840, 8460});
    // The first two lines the box shows: the question's start in reading order.
    const QString box = window.boxText();
    // end is the index of the second line end; for "ab\ncd\nef" the first '\n' is at 2, the second
    // at 5, and left(5) gives the first two lines; with fewer than two line ends it is -1 and the
    // assert stops the test.
    const int end = int(box.indexOf(QLatin1Char('\n'), box.indexOf(QLatin1Char('\n')) + 1));
    ASSERT_GT(end, 0);
    const QStringList selected = shownWords(box.left(end));

    // For each case, choice is what the options dialog answers, select is whether a part of the
    // box is selected and must match what the dialog is told, and content is the expected text
    // after the title and caption.
    const struct
    {
        const char* name;
        TeshuvaPrintChoice choice;
        bool select;
        QStringList content;
    } cases[] = {
        {"both, full Teshuva", {2, 0}, false, whole + concepts},
        {"text only", {0, 0}, true, whole},
        {"related concepts only", {1, 0}, false, concepts},
        {"selected text only", {0, 1}, true, selected},
        {"both, selected text", {2, 1}, true, selected + concepts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PrintMargins() = {};
        // Selects the first two lines, or only places the cursor at the start, which leaves no
        // text selected.
        window.selectInBox(0, c.select ? end : 0);
        choice = c.choice;
        const std::size_t printed = dialogs.printedFiles.size();
        window.cmdPrint->click();
        ASSERT_EQ(dialogs.printedFiles.size(), printed + 1);
        EXPECT_EQ(selectedAsked.last(), c.select);
        {
            const QString why
                = printedOtherThan(titleAndCaption(s.SelectedReferenceText) + c.content);
            EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        }
    }

    // With this answer, clicking Print must print nothing and show no message.
    choice = {-1, 0};
    const std::size_t printed = dialogs.printedFiles.size();
    window.cmdPrint->click();
    EXPECT_EQ(dialogs.printedFiles.size(), printed);
    EXPECT_TRUE(dialogs.messages.empty());
    window.unload();
}

TEST_P(ResultPrinting, ATeshuvaWithoutTextPrintsItsConceptsWithoutAsking)
{
    AppState& s = appState();
    const QList<QStringList> rows = test::sqliteRows(
        kDisk + QStringLiteral("Zuruzez/Tavlino2.mdb"),
        QStringLiteral("SELECT Number FROM TAMZIT WHERE Tz_Tamzit IS NULL LIMIT 1"));
    ASSERT_FALSE(rows.isEmpty());
    s.SelectedTeshuvaNumber = rows[0][0].toInt();
    s.SearchKind = SearchKind::ConceptNumber;
    s.ReferenceListKind = ReferenceListKind::Concept;
    s.SelectedReferenceText = stored(QStringLiteral("מראה מקום"));
    frmTam window(nullptr);
    window.ensureLoaded();
    // A Teshuva with no Tz_Tamzit must load as having no text, so there is nothing to choose
    // between.
    ASSERT_TRUE(window.NoText);
    window.cmdPrint->click();
    // With no text there is nothing to choose, so the print options are never asked for.
    EXPECT_TRUE(selectedAsked.isEmpty());
    ASSERT_EQ(dialogs.printedFiles.size(), 1u);
    {
        const QString why = printedOtherThan(titleAndCaption(s.SelectedReferenceText)
                                             + gridWords(*window.grid, {840, 8460}));
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    }
    window.unload();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(HebrewModes, ResultPrinting, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The parameter is HebrewDisplay; false runs the tests in visual
                             // order.
                             return info.param ? std::string("HebrewDisplay")
                                               : std::string("VisualOrder");
                         });

} // namespace tavlino
