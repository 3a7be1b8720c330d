#pragma once

#include <QString>

#include <stdexcept>

namespace tavlino::db {

// A failure of the database engine, numbered as Jet numbered its errors where the windows test
// the number (3051: the file cannot be opened shared or is held by another user).
class DbError : public std::runtime_error
{
public:
    DbError(int number, const QString& message)
        : std::runtime_error(message.toStdString())
        , number_(number)
        , message_(message)
    { }

    int number() const { return number_; }
    const QString& message() const { return message_; }

private:
    int number_;
    QString message_;
};

namespace errors {
constexpr int FileInUse = 3051;
constexpr int NotADatabase = 3343;
constexpr int NoCurrentRecord = 3021;
constexpr int ItemNotFound = 3265;
constexpr int SyntaxError = 3075;
constexpr int ReadOnly = 3027;
constexpr int FileNotFound = 3024;
constexpr int TableNotFound = 3078;
constexpr int NoCurrentIndex = 3019;
constexpr int UpdateWithoutEdit = 3020;
constexpr int DuplicateKey = 3022;
constexpr int ObjectClosed = 3420;
constexpr int DiskError = 3043; // also: a copy that cannot be written
} // namespace errors

} // namespace tavlino::db
