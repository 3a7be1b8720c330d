/*
 * Reads the open data system's topic lines from its SysInfo table, counts the records the Info
 * button reports, formats those counts as text, and saves the skip-topics start-up choice.
 * ReadTopicLines and CountSystemData both read tables of the main database held in appState.
 * DataAmountsText turns the counts that CountSystemData returns into text. KeepSkipTopicsChoice
 * writes the options file only when a shown choice differs from the stored one.
 */
#include "search/topics_overview.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/options_files.h"
#include "core/texts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "search/search_texts.h"

namespace tavlino {

QStringList ReadTopicLines()
{
    QStringList lines;
    lines.reserve(TopicLineCount);
    // Stays empty when there is no main database or opening the table throws a DbError; each line
    // then comes out empty, so the list still has TopicLineCount entries.
    std::shared_ptr<db::Recordset> sysInfo;
    try {
        if (const auto& mainDb = appState().MainDb) {
            sysInfo = mainDb->openTable(QStringLiteral("SysInfo"));
            sysInfo->setIndex(QStringLiteral("Name"));
        }
    } catch (const db::DbError&) {
        sysInfo.reset();
    }
    // The language form of the text field is chosen once, before the loop, and used for every
    // record.
    const QString field = FieldForm(QStringLiteral("Fld_Text"));
    for (int i = 0; i < TopicLineCount; ++i) {
        QString line;
        if (sysInfo) {
            // Record keys are numbers as text: with FirstTopicRecord 6, line i = 0 seeks "6" and
            // line i = 33 seeks "39".
            sysInfo->seek(QStringLiteral("="), QString::number(FirstTopicRecord + i));
            if (!sysInfo->noMatch())
                line = sysInfo->value(field).toString();
        }
        lines.append(line);
    }
    return lines;
}

namespace {

// A table with no records has bof and eof both set; it is not moved, and its recordCount is
// returned as it stands.
int countAll(db::Recordset& table)
{
    // The count is complete only once the last record has been reached.
    if (!(table.bof() && table.eof()))
        table.moveLast();
    return table.recordCount();
}

} // namespace

DataAmounts CountSystemData()
{
    AppState& s = appState();
    DataAmounts amounts;
    // The references table is opened afresh on each call, with the IMSHM index; the concept and
    // Teshuva tables are counted only when appState holds them, otherwise their counts stay 0.
    auto references = s.MainDb->openTable(QStringLiteral("M_SHUT_N"));
    references->setIndex(QStringLiteral("IMSHM"));
    amounts.references = countAll(*references);
    if (s.ConceptTable)
        amounts.concepts = countAll(*s.ConceptTable);
    if (s.TeshuvaTable)
        amounts.teshuvot = countAll(*s.TeshuvaTable);
    return amounts;
}

QString DataAmountsText(const DataAmounts& amounts)
{
    // Each count is followed by its label in the display's language, and an empty line separates
    // the three entries; the text both starts and ends with a CRLF break.
    const QString lineBreak = QStringLiteral("\r\n");
    return lineBreak + QString::number(amounts.concepts) + PickByLanguage(texts::ConceptsAmount)
         + lineBreak + lineBreak + QString::number(amounts.references)
         + PickByLanguage(texts::ReferencesAmount) + lineBreak + lineBreak
         + QString::number(amounts.teshuvot) + PickByLanguage(texts::TeshuvaAmount) + lineBreak;
}

bool KeepSkipTopicsChoice(bool checkBoxShown, bool skip)
{
    AppState& s = appState();
    // Nothing is written when the check box was hidden or the choice is unchanged. The state is
    // set before WriteOptions, so the file holds the new value.
    if (!checkBoxShown || s.SkipTopicsScreen == skip)
        return false;
    s.SkipTopicsScreen = skip;
    WriteOptions();
    return true;
}

} // namespace tavlino
