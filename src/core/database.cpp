/*
 * Opens a data system's two database files and their table cursors into the shared AppState, and
 * closes them again. SelectSystem sets the paths, OpenSystemDatabases opens both files and reads
 * SysInfo, and OpenSystemTables opens the cursors; CloseSystemDatabases undoes both. Any failure
 * while opening throws either SystemOpenFailure, which carries the user's text, or db::DbError.
 * Each public opener catches these at its top, closes everything, shows the message and returns
 * false. A file-level flag records that the open system's files broke: LoseDataSystem sets it and
 * each OpenSystemDatabases clears it. The help database is opened apart and may be missing.
 */
#include "core/database.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/db/data_source.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/system/path_lookup.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace tavlino {

namespace {

// Why a system could not be opened, told to the user before returning to the system choice.
class SystemOpenFailure : public std::exception
{
public:
    explicit SystemOpenFailure(QString text)
        : text_(std::move(text))
    { }
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return "system open failure"; }

private:
    QString text_;
};

// Set when the open system's files broke under it; cleared when a system is opened.
bool& systemLost()
{
    // A static shared by every call. It is true only from LoseDataSystem until the next
    // OpenSystemDatabases.
    static bool lost = false;
    return lost;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Throws, so the whole open is abandoned up to the catch in OpenSystemDatabases or
// OpenSystemTables.
[[noreturn]] void failFile(const QString& path)
{
    throw SystemOpenFailure(
        PickByLanguage(
            QStringLiteral("The file %1 is missing, damaged or in use, and cannot be opened."),
            QStringLiteral("הקובץ %1 חסר, פגום או בשימוש, ולא ניתן לפתוח אותו."))
            .arg(nativePath(path)));
}

[[noreturn]] void failIdentification(const QString& path)
{
    throw SystemOpenFailure(
        PickByLanguage(QStringLiteral("The file %1 does not say which data system it holds."),
                       QStringLiteral("הקובץ %1 אינו מציין איזו מערכת נתונים הוא מכיל."))
            .arg(nativePath(path)));
}

void tellFailure(const QString& detail)
{
    // The message holds the system name and the detail, with blank lines between its paragraphs.
    const QString text
        = PickByLanguage(QStringLiteral("The data system %1 cannot be opened.\r\n\r\n%2\r\n\r\n"
                                        "Please choose another system, or copy this one again."),
                         QStringLiteral("לא ניתן לפתוח את מערכת הנתונים %1.\r\n\r\n%2\r\n\r\n"
                                        "אנא בחר מערכת אחרת, או העתק מערכת זו מחדש."))
              .arg(appState().SystemName, detail);
    ShowNormal();
    ShowExclamation(ErrorTitle(), text);
}

// Only db::DbError is turned into a failure naming the path, so the user learns which of the two
// files failed; other exceptions pass through unchanged.
std::shared_ptr<db::Database> openSystemFile(const QString& path)
{
    try {
        return OpenDatabaseFile(path);
    } catch (const db::DbError&) {
        failFile(path);
    }
}

// Errors from opening the table or from setting its index are left to the caller.
std::shared_ptr<db::Recordset> openCursor(const std::shared_ptr<db::Database>& database,
                                          const QString& table, const QString& index)
{
    auto cursor = database->openTable(table);
    cursor->setIndex(index);
    return cursor;
}

// The text field of the SysInfo row name; nullopt when there is no such row. A Null text reads
// as the empty text.
std::optional<QString> sysInfoText(db::Recordset& sysInfo, const QString& name)
{
    // Seeks on the cursor's current index, which openCursor set to Name.
    sysInfo.seek(QStringLiteral("="), name);
    if (sysInfo.noMatch())
        return std::nullopt;
    return sysInfo.value(FieldForm(QStringLiteral("Fld_Text"))).toString();
}

void releaseSystemCursors()
{
    AppState& s = appState();
    s.ConceptTable.reset();
    s.TextConceptTable.reset();
    s.SimilarConceptTable.reset();
    s.TeshuvaTable.reset();
    s.TextTeshuvaTable.reset();
}

} // namespace

// Looks first for a copy under the program directory, then on the data root, matching case loosely
// each time. If neither holds the file, it returns the plain join under DataRoot, even when no
// such file exists.
QString LocateDataFile(const QString& subfolder, const QString& file)
{
    const QString relative = subfolder.isEmpty() ? file : JoinPath(subfolder, file);
    const QString copy = platform::findPathIgnoringCase(ProgramDirectory(), relative);
    if (!copy.isEmpty() && FileExists(copy))
        return copy;
    QString root = appState().DataRoot;
    // Example: DataRoot "/media/cd/Tavlino/" does not exist but the disc has TAVLINO. The trimmed
    // root is "/media/cd/Tavlino", its path is "/media/cd" and its name "Tavlino", the search
    // finds "TAVLINO", and root becomes "/media/cd/TAVLINO".
    if (!root.isEmpty() && !QFileInfo(root).isDir()) {
        // The disc may spell the data folder itself differently (TAVLINO for Tavlino).
        QString trimmed = root;
        // Trailing slashes are removed so that fileName() gives the folder's own name rather than
        // an empty one.
        while (trimmed.endsWith(u'/'))
            trimmed.chop(1);
        const QFileInfo info(trimmed);
        const QString found = platform::findNameIgnoringCase(info.path(), info.fileName());
        if (!found.isEmpty())
            root = JoinPath(info.path(), found);
    }
    const QString onDisk = platform::findPathIgnoringCase(root, relative);
    if (!onDisk.isEmpty())
        return onDisk;
    // Built from the unadjusted DataRoot; callers find out when opening it.
    return JoinPath(appState().DataRoot, relative);
}

void SelectSystem(const QString& systemName)
{
    AppState& s = appState();
    // A blank name clears both paths, yet SystemName is still set from it below.
    if (IsBlank(systemName)) {
        s.MainDatabasePath.clear();
        s.TextDatabasePath.clear();
    } else {
        s.MainDatabasePath = LocateDataFile(systemName, QStringLiteral("Tavlino.mdb"));
        s.TextDatabasePath = LocateDataFile(systemName, QStringLiteral("Tavlino2.mdb"));
    }
    s.SystemName = systemName.toUpper();
}

// The exclusive and read-only modes are read from AppState at each call, so changes to them affect
// later opens.
std::shared_ptr<db::Database> OpenDatabaseFile(const QString& path, db::DataKind kind)
{
    const AppState& s = appState();
    return db::Database::open(path, s.DbExclusive, s.DbReadOnly, kind);
}

void BindDataControl(db::DataSource& control, const QString& path)
{
    const AppState& s = appState();
    control.setExclusive(s.DbExclusive);
    control.setReadOnly(s.DbReadOnly);
    control.setDatabaseName(path);
}

void OpenHelpDatabase()
{
    AppState& s = appState();
    // Once help is open, later calls leave it as it is.
    if (s.HelpAvailable)
        return;
    try {
        s.HelpDatabasePath = LocateDataFile(QString(), QStringLiteral("Help.mdb"));
        s.HelpDb = OpenDatabaseFile(s.HelpDatabasePath, db::DataKind::Help);
        s.HelpMapTable = s.HelpDb->openTable(QStringLiteral("Map"));
        // Indexed on Number for the seek in LookupLabelText.
        s.HelpTextsTable = openCursor(s.HelpDb, QStringLiteral("Texts"), QStringLiteral("Number"));
        s.HelpAvailable = true;
    } catch (const db::DbError&) {
        // Help is optional: without it the help window says so, and nothing stays half open.
        CloseHelpDatabase();
    }
}

void CloseHelpDatabase()
{
    AppState& s = appState();
    // The cursors are dropped before the database that holds them.
    s.HelpTextsTable.reset();
    s.HelpMapTable.reset();
    s.HelpDb.reset();
    s.HelpAvailable = false;
}

void CloseSystemDatabases()
{
    releaseSystemCursors();
    AppState& s = appState();
    s.MainDb.reset();
    s.TextDb.reset();
}

bool OpenSystemDatabases(const std::function<void()>& buildTopicTree)
{
    AppState& s = appState();
    // The databases of an earlier system are closed first: an exclusive open of the same files
    // must not find them still held.
    CloseSystemDatabases();
    // Cleared at the start of each attempt, so a failed open also leaves it false.
    systemLost() = false;
    s.SystemVersion.clear();
    s.SystemCaption.clear();
    s.TextsIncluded = false;
    try {
        s.MainDb = openSystemFile(s.MainDatabasePath);
        s.TextDb = openSystemFile(s.TextDatabasePath);

        QString name;
        try {
            // Any DbError while reading SysInfo, such as a missing table or index, is reported as
            // missing identification rather than with the engine's message.
            auto sysInfo = openCursor(s.MainDb, QStringLiteral("SysInfo"), QStringLiteral("Name"));
            const auto systemName = sysInfoText(*sysInfo, QStringLiteral("Name"));
            const auto version = sysInfoText(*sysInfo, QStringLiteral("Version"));
            // Name and Version are required. A missing IncludeTam gives nullopt, which is not
            // equal to "T", so TextsIncluded stays false.
            if (!systemName || !version)
                failIdentification(s.MainDatabasePath);
            name = *systemName;
            s.SystemVersion = *version;
            // A system that does not say it includes its Teshuva texts offers none.
            s.TextsIncluded
                = sysInfoText(*sysInfo, QStringLiteral("IncludeTam")) == QStringLiteral("T");
        } catch (const db::DbError&) {
            failIdentification(s.MainDatabasePath);
        }
        // For example, name "X" with version "2" gives the caption "X 2".
        s.SystemCaption = name + u' ' + s.SystemVersion;
        // Runs inside the try, so a DbError from building the tree also closes the system and is
        // told to the user.
        if (buildTopicTree)
            buildTopicTree();
    } catch (const SystemOpenFailure& failure) {
        CloseSystemDatabases();
        s.TextsIncluded = false;
        tellFailure(failure.text());
        return false;
    } catch (const db::DbError& e) {
        CloseSystemDatabases();
        s.TextsIncluded = false;
        tellFailure(e.message());
        return false;
    }
    return true;
}

// Only decides whether the system is lost; closing it and telling the user is LoseDataSystem's
// work.
bool IsDataSystemLost(const db::DbError& error)
{
    const AppState& s = appState();
    return error.number() == db::errors::NotADatabase || (s.MainDb && s.MainDb->fileChanged())
        || (s.TextDb && s.TextDb->fileChanged());
}

bool DataSystemLost()
{
    return systemLost();
}

void LoseDataSystem()
{
    AppState& s = appState();
    // Read before closing, since TextDb is null afterwards. The text file is named only when it
    // changed; otherwise, including a NotADatabase error, the main file is named.
    const QString path
        = s.TextDb && s.TextDb->fileChanged() ? s.TextDatabasePath : s.MainDatabasePath;
    CloseSystemDatabases();
    s.TextsIncluded = false;
    systemLost() = true;
    tellFailure(PickByLanguage(QStringLiteral("The file %1 is damaged or not a database."),
                               QStringLiteral("הקובץ %1 פגום או שאינו מסד נתונים."))
                    .arg(nativePath(path)));
}

bool OpenSystemTables(const std::function<void()>& fillPickerLists)
{
    AppState& s = appState();
    // Earlier cursors are released first, so a failure leaves none from a previous call.
    releaseSystemCursors();
    try {
        // Without both databases, which happens when OpenSystemDatabases did not succeed, the
        // missing one is reported: the main path when MainDb is absent, else the text path.
        if (!s.MainDb || !s.TextDb)
            failFile(s.MainDb ? s.TextDatabasePath : s.MainDatabasePath);
        // Runs before the cursors open; a DbError from it is reported below as a table that cannot
        // be read.
        if (fillPickerLists)
            fillPickerLists();
        const QString number = QStringLiteral("NUMBER");
        s.ConceptTable = openCursor(s.MainDb, QStringLiteral("MUSAG"), number);
        s.TextConceptTable = openCursor(s.TextDb, QStringLiteral("MUSAG"), number);
        s.SimilarConceptTable
            = openCursor(s.MainDb, QStringLiteral("M_MAIN"), QStringLiteral("IMSN"));
        s.TeshuvaTable = openCursor(s.MainDb, QStringLiteral("TAMZIT"), number);
        s.TextTeshuvaTable = openCursor(s.TextDb, QStringLiteral("TAMZIT"), number);
    } catch (const SystemOpenFailure& failure) {
        CloseSystemDatabases();
        tellFailure(failure.text());
        return false;
    } catch (const db::DbError& e) {
        CloseSystemDatabases();
        tellFailure(PickByLanguage(QStringLiteral("A table of the data system cannot be read: %1"),
                                   QStringLiteral("לא ניתן לקרוא טבלה של מערכת הנתונים: %1"))
                        .arg(e.message()));
        return false;
    }
    return true;
}

QString LookupLabelText(int16_t number)
{
    AppState& s = appState();
    // The help texts come first; any DbError falls through to the built-in labels.
    if (s.HelpAvailable && s.HelpTextsTable) {
        try {
            s.HelpTextsTable->seek(QStringLiteral("="), int(number));
            if (!s.HelpTextsTable->noMatch()) {
                const QVariant text = s.HelpTextsTable->value(PickByDisplay("EngText", "HebText"));
                // A Null text falls back on the built-in label, while an empty non-Null text is
                // returned as it is.
                if (!text.isNull())
                    return text.toString();
            }
        } catch (const db::DbError&) {
            // Falls back on the program's own label below.
        }
    }
    // The labels as the sample and the delivered help databases hold them, so that the pickers
    // keep their captions when the help database cannot be read.
    static const char* const labels[] = {"חלק שו\"ע", "נושא", "סימן",      "סעיף",      "סעיף קטן",
                                         "אות",       "ספר",  "כל הספרים", "כל הנושאים"};
    // Built-in labels exist only for -1 to -9: -1 reads labels[0] and -9 reads labels[8]. Any
    // other number, including every positive one, gives the empty text.
    if (number > -1 || number < -9)
        return QString();
    const QString label = QString::fromUtf8(labels[-number - 1]);
    // PickByDisplay chooses between the reversed label and the label as stored, in the same
    // argument order as the EngText/HebText choice above.
    return PickByDisplay(ReverseText(label), label);
}

} // namespace tavlino
