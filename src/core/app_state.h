#pragma once

#include "core/search_codes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace tavlino::db {
class Database;
class Recordset;
} // namespace tavlino::db

namespace tavlino {

// One registered custom font: where its file lies, the face the windows ask for, and boldness.
struct CustomFont
{
    QString path;
    QString face;
    bool bold = false;
};

// The one program-wide record every window reads and writes. Field names are the design's own,
// so that a reader can follow a field from window to window by name.
struct AppState
{
    // Options, persisted in Tavlino.opt in this order.
    QString DataVersion;
    bool HebrewAsked = false;
    bool HebrewDisplay = false;
    bool ShowToolbar = true;
    bool EnhancedColors = true;
    bool BeepingMessages = true;
    bool ConfirmExit = true;
    bool HebrewInterface = false;
    bool SkipTopicsScreen = false;
    QString DataDrive;

    // Start-up and data-system state.
    QString SavedDataVersion;
    bool IsNtPlatform = true;
    bool HebrewKeypad = false;
    bool PushMode = false;
    std::array<CustomFont, 4> CustomFonts;
    bool DbExclusive = true;
    bool DbReadOnly = true;
    bool HelpEditMode = false;
    QString DataRoot;
    // The user has been told this run that the options file cannot be written.
    bool OptionsNotSavedTold = false;

    QString HelpDatabasePath;
    std::shared_ptr<db::Database> HelpDb;
    std::shared_ptr<db::Recordset> HelpMapTable;
    std::shared_ptr<db::Recordset> HelpTextsTable;
    bool HelpAvailable = false;

    QString MainDatabasePath;
    QString TextDatabasePath;
    QString SystemName;
    std::shared_ptr<db::Database> MainDb;
    std::shared_ptr<db::Database> TextDb;
    std::shared_ptr<db::Recordset> ConceptTable;
    std::shared_ptr<db::Recordset> TextConceptTable;
    std::shared_ptr<db::Recordset> SimilarConceptTable;
    std::shared_ptr<db::Recordset> TeshuvaTable;
    std::shared_ptr<db::Recordset> TextTeshuvaTable;
    QString SystemVersion;
    QString SystemCaption;
    bool TextsIncluded = false;

    bool OpenerOpen = false;
    bool LoadAborted = false;
    int16_t CurrentPointCode = 0;
    // The text number the help window last looked up for its point; 0 when the point had none.
    int16_t CurrentHelpCode = 0;
    tavlino::SearchKind SearchKind = tavlino::SearchKind::None;
    QString TempPictureFile;
    bool PictureReversed = false;
    int16_t PictureImageCount = 0;

    // Search and result state.
    QString ConceptListSql;
    QString PlaceDescription;
    int32_t SelectedConceptNumber = 0;
    QString SelectedConceptName;
    tavlino::ReferenceListKind ReferenceListKind = tavlino::ReferenceListKind::None;
    tavlino::WindowResult WindowResult = tavlino::WindowResult::Nothing;
    int32_t BookNumber = 0;
    QString BookName;
    QString BookPrefix;
    bool AllBooks = false;
    int32_t TopicNumber = 0;
    QString TopicName;
    bool AllTopics = false;
    QString SearchText;
    int32_t SearchTextLength = 0;
    int16_t PendingKeywordKey = 0;
    bool TopicsWindowOpen = false;
    int16_t OpenResultWindows = 0;
    int32_t SelectedTeshuvaNumber = 0;
    QString SelectedReferenceText;
    int32_t MatchPosition = 0;
    // The words of the free-formulation query being searched, then its keywords; and the typed
    // words that no word table knows. Each word at most once, in order of first appearance.
    QStringList QueryWords;
    QStringList UnrecognizedWords;
};

// The shared record. Tests start each case from a fresh one with resetAppState().
AppState& appState();
void resetAppState();

} // namespace tavlino
