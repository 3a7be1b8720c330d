#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace tavlino {

// Why help texts cannot be written now.
enum class HelpWriteBlock {
    None,
    NoDatabase, // Help.mdb is missing or could not be opened
    OpenedReadOnly, // the flags file opens every database read-only
    ReadOnlyMedium, // the file, or the folder it lies in, cannot be written
};

// The help texts of Help.mdb, read and written through AppState's two help cursors (Map and
// Texts). A store works on one text field, EngText or HebText, the language of the interface.
// Every write is one transaction of the engine copy: killed half way, the file keeps its old
// content. Failures of the database come out as db::DbError.
class HelpStore
{
public:
    // The field of the interface in force: HebText for a Hebrew interface, EngText otherwise.
    HelpStore();
    explicit HelpStore(QString textField);

    const QString& textField() const { return field; }

    // The text number of point's Map row when a Texts row of that number exists.
    std::optional<int16_t> findPointText(int16_t point);
    // The text field of text number; nullopt when there is no such row, an invalid QVariant
    // when its field is null.
    std::optional<QVariant> text(int number);
    // The points related to text number, in Map's HelpCode order.
    QList<int16_t> pointsSharing(int16_t number);
    // The number for a new text: one past the last, or the first free one from 1 when the last
    // is 999 or there is no room above it; 0 when none is free.
    int16_t nextFreeTextNumber();

    // What stops writing now; None when the database can be written (a Jet file is then
    // converted at the first write).
    HelpWriteBlock writeBlock() const;
    // A Jet Help.mdb cannot be written here: it is replaced by its engine copy, the original
    // kept byte for byte as Help.mdb.bak beside it, and AppState's help database opened again.
    // True when that happened now. Throws db::DbError when it cannot be done; the original then
    // stays in place.
    bool convertJetFileInPlace();

    // Relates point to text number (0: to no text), adding its Map row where there is none.
    void relate(int16_t point, int16_t number);
    // Adds text as a new text under nextFreeTextNumber() and relates point to it, both in one
    // transaction; returns the number, or 0 when no number is free and nothing was written.
    int16_t saveNewText(int16_t point, const QString& text);
    // Replaces the text field of text number; an empty text is stored as null.
    void saveText(int16_t number, const QString& text);

private:
    void relateInTransaction(int16_t point, int16_t number);
    QString field;
};

// The path of the copy a conversion keeps of a Jet Help.mdb.
QString HelpBackupPath(const QString& helpPath);

} // namespace tavlino
