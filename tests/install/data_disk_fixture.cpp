/*
 * Builds the data-disk layout that the install tests read. Each system is a folder under Tavlino
 * holding a main database with a SysInfo table, plus a second file of placeholder text.
 * writeSystemDatabase goes through the engine copy writer in three steps: it creates the table,
 * inserts the rows, then calls finish. writeFile and readFile are the plain-file helpers the tests
 * share. The DataDiskTest fixture checks that its temporary folders exist in SetUp and calls
 * CloseSystemDatabases in TearDown.
 */
#include "data_disk_fixture.h"

#include "core/database.h"
#include "platform/db/engine_copy_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace tavlino::test {

namespace {
// Takes its argument by value, so the reversal works on a local copy: "abc" gives "cba". This
// produces the visual-order form of a name.
QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}
} // namespace

void writeSystemDatabase(const QString& path, const QString& name, const QString& version)
{
    // Makes the parent folder first, because the writer is handed a path inside a folder that may
    // not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    db::EngineCopyWriter writer(path);
    const db::TableDef sysInfo {QStringLiteral("SysInfo"),
                                {{QStringLiteral("Name"), db::ColumnType::Text},
                                 {QStringLiteral("Fld_Text"), db::ColumnType::Text},
                                 {QStringLiteral("Fld0Text"), db::ColumnType::Text}},
                                {{QStringLiteral("Name"), {{QStringLiteral("Name")}}, true}}};
    writer.createTable(sysInfo);
    // The Name row stores the name reversed in Fld_Text and unchanged in Fld0Text, so for "abc"
    // the row is Name, "cba", "abc".
    writer.insertRow(QStringLiteral("SysInfo"), {QStringLiteral("Name"), reversed(name), name});
    writer.insertRow(QStringLiteral("SysInfo"), {QStringLiteral("Version"), version, version});
    writer.insertRow(QStringLiteral("SysInfo"),
                     {QStringLiteral("IncludeTam"), QStringLiteral("T"), QStringLiteral("T")});
    writer.finish();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // An ASSERT in a void helper returns from this helper only, not from the calling test; the
    // path is streamed into the failure message.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing copy compares unequal to
    // any non-empty original.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DataDiskTest::SetUp()
{
    ASSERT_TRUE(diskDir.isValid());
    ASSERT_TRUE(programFolder.isValid());
}

void DataDiskTest::TearDown()
{
    CloseSystemDatabases();
}

void DataDiskTest::addSystem(const QString& folder, const QString& name, const QString& version)
{
    const QString root = disk() + QStringLiteral("/Tavlino/") + folder;
    writeSystemDatabase(root + QStringLiteral("/Tavlino.mdb"), name, version);
    // The second database is plain text naming its folder, such as "texts of Zoraz", so each copy
    // can be compared byte for byte with its source.
    writeFile(root + QStringLiteral("/Tavlino2.mdb"), QByteArray("texts of ") + folder.toUtf8());
}

} // namespace tavlino::test
