#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavlino::test {

// A fresh program for one test: while it lives, AppState starts from its defaults and the
// program directory is an empty temporary folder. When it goes, AppState is reset again, which
// closes whatever the test left open while the folder still exists, and the program directory
// is the one from before. A fixture declares it first, so that it goes last.
class FreshProgram
{
public:
    FreshProgram();
    ~FreshProgram();
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }

private:
    QString previousProgramDir;
    QTemporaryDir dir;
};

} // namespace tavlino::test
