#pragma once

#include "platform/db/database.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace tavlino {

namespace db {
class DataSource;
class DbError;
}

// Where a data file is read from: the copy in the program directory (folder subfolder, file
// file) when there is one, otherwise the same file under DataRoot, whether it exists or not.
// Names are matched without regard to letter case in both places, since a data disk may show
// TAVLINO/ZURUZEZ/TAVLINO.MDB. An empty subfolder names the folder itself.
QString LocateDataFile(const QString& subfolder, const QString& file);

// Chooses the data system name (blank: none): sets MainDatabasePath, TextDatabasePath and
// SystemName (the name in capitals).
void SelectSystem(const QString& systemName);

// Opens a database with the open modes of the flags file (DbExclusive, DbReadOnly). Throws
// db::DbError.
std::shared_ptr<db::Database> OpenDatabaseFile(const QString& path,
                                               db::DataKind kind = db::DataKind::DataSystem);

// Points a result window's data source at path with the open modes of the flags file; the
// window sets its record source and refreshes it.
void BindDataControl(db::DataSource& control, const QString& path);

// Opens Help.mdb and its two cursors once; HelpAvailable tells whether that worked. A missing or
// unreadable help database is not reported: help is then unavailable.
void OpenHelpDatabase();
// Closes the help database and its cursors; HelpAvailable is then clear.
void CloseHelpDatabase();

// Opens the chosen system's two databases (replacing those of an earlier system) and reads its
// identification from SysInfo into SystemVersion, SystemCaption and TextsIncluded, then runs
// buildTopicTree, the main window's step that fills its topic tree. When a database cannot be
// opened or does not identify its system, the user is told so in the current language, nothing
// of the system stays open, and the result is false: the main window then closes unshown and
// the user is back at the system choice.
bool OpenSystemDatabases(const std::function<void()>& buildTopicTree = {});

// Runs fillPickerLists (the main window's picker lists), then opens the five cursors that stay
// open while the system is in use: ConceptTable, TextConceptTable, SimilarConceptTable,
// TeshuvaTable, TextTeshuvaTable. Failures as in OpenSystemDatabases.
bool OpenSystemTables(const std::function<void()>& fillPickerLists = {});

// Closes the chosen system's cursors and databases.
void CloseSystemDatabases();

// Whether error, met while the system was in use, came from one of its files breaking or
// changing on disk (a new system copied over it, a failing disk) rather than from the search.
bool IsDataSystemLost(const db::DbError& error);
// Tells the user the system's file is damaged and closes the system, after which the main
// window closes and the user is back at the system choice.
void LoseDataSystem();
// Whether LoseDataSystem closed the system since it was opened.
bool DataSystemLost();

// The text of picker label number (-1 to -9) from the help database, in the form the system
// shows (logical order where Hebrew is shown right to left). Where the help database or the
// label is not available, the program's own copy of the label.
QString LookupLabelText(int16_t number);

} // namespace tavlino
