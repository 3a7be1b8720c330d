#pragma once

#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::test {

// Writes a data system's main database holding only its SysInfo rows: the name and version in
// visual order (Fld_Text) and in logical order (Fld0Text).
void writeSystemDatabase(const QString& path, const QString& name, const QString& version);
// Writes bytes to path, making its folders.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A data disk and a program directory in temporary folders, with scripted dialogs and system
// services, and AppState reset before and after.
class DataDiskTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds system folder to the disk (under Tavlino), with its two databases.
    void addSystem(const QString& folder, const QString& name, const QString& version);

    QString disk() const { return diskDir.path(); }
    QString programDir() const { return programFolder.path(); }

    FreshProgram programFolder;
    QTemporaryDir diskDir;
    ScriptedDialogs dialogs;
    FakeSystemServices system;
};

} // namespace tavlino::test
