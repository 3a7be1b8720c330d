#pragma once

#include <QString>

#include <memory>

namespace tavlino::db {

// A hold on a database file against other processes: exclusive or shared. Holds of one file
// within this process share one lock, as the program's several opens of a file must.
class FileLock
{
public:
    // Throws DbError (FileInUse) when another process holds the file in a conflicting way.
    static std::shared_ptr<FileLock> acquire(const QString& path, bool exclusive);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    struct Shared;

private:
    FileLock() = default;
    std::shared_ptr<Shared> shared_;
};

} // namespace tavlino::db
