#pragma once

#include <QByteArray>
#include <QString>

namespace tavlino {

// Gives every option its default (and IsNtPlatform true).
void SetDefaults();

// Reads Tavlino.opt of the program directory item by item. An item that is missing or of the
// wrong kind leaves its field as it was; the first item goes to SavedDataVersion.
void ReadOptions();
// Writes Tavlino.opt from the current options, replacing the old file only once the new one is
// complete. Returns whether it wrote.
bool WriteOptions();
// WriteOptions, and when that fails the user is told, once a run; the options stay in force in
// memory either way. What the menu and the windows call to save.
bool SaveOptions();

// Reads the first item of the version file at path into DataVersion. False when the file cannot
// be read or holds no item (the caller then asks for the data disk again).
bool ReadVersionFile(const QString& path);

// Reads Flags.txt of the program directory: DbExclusive, DbReadOnly and HelpEditMode, each true
// when its line begins with "true" in any letter case. Lines not there keep their defaults.
void ReadFlagsFile();

// The options file's bytes for the current options (UTF-8, CR LF line ends).
QByteArray OptionsFileBytes();
// The text of a file written by this program (UTF-8) or by the old one (code page 1255).
QString DecodeSettingsText(const QByteArray& bytes);

QString OptionsFilePath();
QString FlagsFilePath();

} // namespace tavlino
