/*
 * Exercises runUpdate against a throwaway installation built from the real program and its two
 * control libraries, with an update folder holding slightly longer copies of each. Each test
 * builds an Installation and perturbs it: the key file, an update file, a target, the folder mode,
 * a running program, or a runner killed midway. It then runs the update, in this process or
 * through the update_runner program, and compares the returned icon, title and text with what is
 * expected. Finally it checks that each target reads as old or new, that no hidden '.*.update-*'
 * copies remain, and that replaced files keep their mode. The last suite checks
 * registerInstalledProgram through readAppPathsKey.
 */
#include "update/app_paths.h"
#include "update/updater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tavlino::update;

namespace {

// An unopenable or missing path yields an empty array, which states() reports as '?' because old
// and new bytes are never empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permissions are applied after the file is closed, so a read-only mode cannot stop the write; the
// default is owner read-write and read for the rest. A failed ASSERT_TRUE returns only from this
// helper, not from the calling test.
void writeFile(const QString& path, const QByteArray& bytes,
               QFile::Permissions permissions
               = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.close();
    file.setPermissions(permissions);
}

// An installed program built from the real program and control files, and an update whose files
// are the same with a few bytes more: both load, and each target can be told old from new.
class Installation
{
public:
    // Index i of the originals array must match entry i of updateTable: program, VpList32.ocx,
    // VpComb32.ocx. The tests address targets by that same index.
    Installation()
    {
        // World-readable, so that the update can also run as an unprivileged user.
        QFile::setPermissions(root.path(),
                              QFile::permissions(root.path()) | QFile::ReadOther | QFile::ExeOther
                                  | QFile::ReadGroup | QFile::ExeGroup);
        const QString originals[]
            = {QStringLiteral(TAVLINO_PROGRAM_FILE), QStringLiteral(TAVLINO_VPLIST_FILE),
               QStringLiteral(TAVLINO_VPCOMB_FILE)};
        QDir().mkpath(installDir());
        QDir().mkpath(updateDir());
        // Each installed target copies its original's mode, so the program stays executable, while
        // update files get the default mode. Appending, for example, "\nnew version 1\n" makes old
        // and new bytes differ for every target.
        for (int i = 0; i < 3; ++i) {
            const UpdateEntry& entry = updateTable()[static_cast<size_t>(i)];
            oldBytes[i] = readAll(originals[i]);
            newBytes[i] = oldBytes[i] + "\nnew version " + QByteArray::number(i) + '\n';
            writeFile(installDir() + u'/' + entry.target, oldBytes[i],
                      QFile::permissions(originals[i]));
            writeFile(updateDir() + u'/' + entry.source, newBytes[i]);
            oldPermissions[i] = QFile::permissions(installDir() + u'/' + entry.target);
        }
        // The key names the installed program followed by a newline; several update cases
        // overwrite or remove it before running.
        writeKey(installDir().toUtf8() + "/WTavlino\n");
    }

    QString installDir() const { return root.filePath(QStringLiteral("install")); }
    QString updateDir() const { return root.filePath(QStringLiteral("update")); }
    // The App Paths layout is reproduced under the temporary root, so the key read by the update
    // is the one the test writes.
    QString keyFile() const
    {
        return root.filePath(QStringLiteral("config/Tavlino/App Paths/WTavlino"));
    }
    QString target(int i) const
    {
        return installDir() + u'/' + updateTable()[static_cast<size_t>(i)].target;
    }

    void writeKey(const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(keyFile()).absolutePath());
        writeFile(keyFile(), content);
    }

    // Runs the update in this process with an empty third member, so no progress callback pauses
    // it.
    UpdateMessage run() const { return runUpdate({keyFile(), updateDir(), {}}); }

    // 'O' old, 'N' new, '?' anything else, one letter per target in update order.
    QString states() const
    {
        QString states;
        for (int i = 0; i < 3; ++i) {
            const QByteArray now = readAll(target(i));
            states += now == oldBytes[i] ? u'O' : now == newBytes[i] ? u'N' : u'?';
        }
        return states;
    }

    // The leading dot hides these unfinished copies, so QDir::Hidden is needed to list them; after
    // any finished or failed run the list must be empty.
    QStringList leftovers() const
    {
        return QDir(installDir())
            .entryList({QStringLiteral(".*.update-*")}, QDir::Files | QDir::Hidden);
    }

    // The dynamic loader maps the program and both control libraries of the installation; a
    // torn library would stop it.
    void expectProgramLoads() const
    {
        QProcess loader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With this variable the glibc loader prints each resolved library and exits without
        // running the program, so no window or database is needed.
        env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        // The build's program looks for its libraries in the build tree; the installation's
        // folder comes first here, as $ORIGIN does for an installed program.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), installDir());
        loader.setProcessEnvironment(env);
        loader.start(target(0), {});
        ASSERT_TRUE(loader.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(loader.readAllStandardOutput()
                                                      + loader.readAllStandardError());
        EXPECT_EQ(loader.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("not found"))) << output.toStdString();
        // Both control libraries must resolve to paths inside the installation, which shows that
        // the loader used these files rather than copies in the build tree.
        EXPECT_TRUE(output.contains(installDir() + QStringLiteral("/VpList32.ocx")))
            << output.toStdString();
        EXPECT_TRUE(output.contains(installDir() + QStringLiteral("/VpComb32.ocx")))
            << output.toStdString();
    }

    QTemporaryDir root;
    QByteArray oldBytes[3];
    QByteArray newBytes[3];
    QFile::Permissions oldPermissions[3];
};

// Rebuilds the message the runner printed: the first line is the icon word, the second is the
// title, and the rest is joined back because the text itself holds newlines. trimmed drops the
// newline printf adds. Output of fewer than three lines becomes a Stop message carrying the raw
// output, so a crash shows in the failure.
UpdateMessage messageFrom(const QByteArray& output)
{
    const QList<QByteArray> lines = output.split('\n');
    if (lines.size() < 3)
        return {MessageIcon::Stop, QString(), QString::fromLocal8Bit(output)};
    return {lines[0] == "information" ? MessageIcon::Information : MessageIcon::Stop,
            QString::fromLocal8Bit(lines[1]),
            QString::fromLocal8Bit(lines.mid(2).join('\n')).trimmed()};
}

const QString notFoundText
    = QStringLiteral("Older version of WTavlino not found. Installation aborted.");

// One row of the outcome table: prepare alters the fresh installation before the run, and states
// gives the expected 'O', 'N' or '?' per target in update order.
struct UpdateCase
{
    const char* name;
    std::function<void(Installation&)> prepare;
    MessageIcon icon;
    QString message; // the whole text, or a part of it followed by what else it must hold
    // Substrings that may appear anywhere in the text, used where the middle of a message comes
    // from the system, such as an errno text.
    QStringList alsoHolds;
    QString states;
};

class UpdateOutcome : public ::testing::TestWithParam<UpdateCase>
{ };

// The title is derived from the icon alone: a Stop message must carry the failure title, and an
// information message the plain one.
TEST_P(UpdateOutcome, ReplacesAllOrSaysWhatWasReplaced)
{
    const UpdateCase& c = GetParam();
    Installation installation;
    c.prepare(installation);

    const UpdateMessage message = installation.run();

    EXPECT_EQ(message.icon, c.icon);
    EXPECT_EQ(message.title,
              c.icon == MessageIcon::Stop ? QStringLiteral("Tavlino Update Failure")
                                          : QStringLiteral("Tavlino Update"));
    EXPECT_TRUE(message.text.startsWith(c.message)) << message.text.toStdString();
    for (const QString& part : c.alsoHolds)
        EXPECT_TRUE(message.text.contains(part)) << message.text.toStdString();
    EXPECT_EQ(installation.states(), c.states);
    EXPECT_EQ(installation.leftovers(), QStringList());
    // The mode is checked only for targets that became new; an untouched target trivially keeps
    // its mode.
    for (int i = 0; i < 3; ++i) {
        if (c.states[i] == u'N') {
            EXPECT_EQ(QFile::permissions(installation.target(i)), installation.oldPermissions[i])
                << "a replaced file keeps its mode, the program stays executable";
        }
    }
}

const QString updated = QStringLiteral("Tavlino system updated successfully.");
// Every failing message ends with this text, after the replaced/not-replaced summary.
const QString aborted = QStringLiteral("\n\nInstallation aborted.");

INSTANTIATE_TEST_SUITE_P(
    Update, UpdateOutcome,
    ::testing::Values(
        UpdateCase {"AllThreeReplaced",
                    [](Installation&) {},
                    MessageIcon::Information,
                    updated,
                    {},
                    QStringLiteral("NNN")},
        UpdateCase {"KeyFileMissing",
                    [](Installation& i) { QFile::remove(i.keyFile()); },
                    MessageIcon::Stop,
                    notFoundText,
                    {},
                    QStringLiteral("OOO")},
        UpdateCase {"KeyBlank",
                    [](Installation& i) { i.writeKey("  \n"); },
                    MessageIcon::Stop,
                    notFoundText,
                    {},
                    QStringLiteral("OOO")},
        UpdateCase {"KeyNamesNoFile",
                    [](Installation& i) {
                        // A path under the temporary root that is never created, so the key names
                        // no existing file.
                        i.writeKey(i.root.filePath(QStringLiteral("gone/WTavlino")).toUtf8());
                    },
                    MessageIcon::Stop,
                    notFoundText,
                    {},
                    QStringLiteral("OOO")},
        UpdateCase {"KeyNamesProgramThroughLink",
                    [](Installation& i) {
                        // The key names a symbolic link to the program. 'NNN' is read through
                        // target(0), so the update must replace the file behind the link, not the
                        // link.
                        const QString link = i.root.filePath(QStringLiteral("WTavlino-link"));
                        QFile::link(i.target(0), link);
                        i.writeKey(link.toUtf8());
                    },
                    MessageIcon::Information,
                    updated,
                    {},
                    QStringLiteral("NNN")},
        // A new program beside old controls might not even start: nothing is replaced.
        UpdateCase {
            "UpdateFileMissing",
            [](Installation& i) { QFile::remove(i.updateDir() + QStringLiteral("/Update.002")); },
            MessageIcon::Stop,
            QStringLiteral("This error has been encountered while installing VpList32.ocx:\n\n"
                           "The update file Update.002 cannot be read: "),
            {QStringLiteral("\n\nNothing was replaced.") + aborted},
            QStringLiteral("OOO")},
        UpdateCase {
            "TargetCannotBeReplacedHalfWay",
            [](Installation& i) {
                // A directory where VpList32.ocx should be makes the second replacement fail after
                // the program is already new. That gives 'N?O': readAll cannot read a directory,
                // so it shows as '?', and the third target stays old.
                QFile::remove(i.target(1));
                QDir().mkpath(i.target(1));
            },
            MessageIcon::Stop,
            QStringLiteral("This error has been encountered while installing VpList32.ocx:\n\n"),
            {QStringLiteral("Is a directory"),
             QStringLiteral("\n\nReplaced: WTavlino. Not replaced: VpList32.ocx, VpComb32.ocx.")
                 + aborted},
            QStringLiteral("N?O")}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST(Update, LeavesTheFilesOfARunningProgramAlone)
{
    Installation installation;
    // Any program run from the installed program's file name is the running WTavlino.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    QFile::remove(installation.target(0));
    // The copy of sleep now stands at the program's path, so a process runs from that file.
    // oldBytes is re-read so that states() counts this copy as old.
    ASSERT_TRUE(QFile::copy(sleep, installation.target(0)));
    installation.oldBytes[0] = readAll(installation.target(0));
    QProcess running;
    running.start(installation.target(0), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    // The expected message names this process id, so it is taken before the update runs.
    const qint64 pid = running.processId();

    const UpdateMessage message = installation.run();

    running.kill();
    running.waitForFinished();
    EXPECT_EQ(message.icon, MessageIcon::Stop);
    EXPECT_TRUE(message.text.startsWith(
        QStringLiteral("This error has been encountered while installing WTavlino:\n\n"
                       "WTavlino is running (process %1). Close it and start the update again.")
            .arg(pid)))
        << message.text.toStdString();
    EXPECT_EQ(installation.states(), QStringLiteral("OOO"));
    // After the process is killed and reaped, a second run in the same installation must succeed,
    // which shows the first run left nothing behind.
    EXPECT_EQ(installation.run().text, updated) << "once it has ended, the update goes through";
}

TEST(Update, ReadOnlyTargetFolderReplacesNothing)
{
    Installation installation;
    // Mode 0555: everyone may list and enter the folder, but nobody may create the hidden copy a
    // replacement needs.
    QFile::setPermissions(installation.installDir(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                              | QFile::ReadOther | QFile::ExeOther);
    UpdateMessage message;
    // A non-root user is refused by the folder mode, so the update can run in this process.
    if (::geteuid() != 0) {
        message = installation.run();
    } else {
        // Root writes into any folder whatever its mode, so the update runs as nobody, who may
        // read the installation and the update but not write there.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            GTEST_SKIP() << "running as root without setpriv: a folder's mode cannot stop root";
        // The build tree may lie where nobody cannot go; the runner links only system libraries.
        const QString runnerCopy = installation.root.filePath(QStringLiteral("update_runner"));
        // The copy lies in the world-readable temporary root, which the constructor opened to
        // group and others.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVLINO_UPDATE_RUNNER), runnerCopy));
        const QStringList asNobody {QStringLiteral("--reuid=65534"),
                                    QStringLiteral("--regid=65534"),
                                    QStringLiteral("--clear-groups"), runnerCopy};
        QProcess probe; // without arguments the runner only answers 2
        probe.start(setpriv, asNobody);
        // Only the runner's own exit code 2 proves that the unprivileged user could execute the
        // copy; a timeout or any other code skips the test instead of failing it.
        if (!probe.waitForFinished(30000) || probe.exitCode() != 2)
            GTEST_SKIP() << "nobody cannot run a program in "
                         << installation.root.path().toStdString();
        QProcess runner;
        runner.start(setpriv,
                     asNobody + QStringList {installation.keyFile(), installation.updateDir()});
        ASSERT_TRUE(runner.waitForFinished(30000));
        ASSERT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
        // The runner's stdout carries icon, title and text on separate lines, which messageFrom
        // turns back into a message.
        message = messageFrom(runner.readAllStandardOutput());
    }

    EXPECT_EQ(message.icon, MessageIcon::Stop);
    EXPECT_TRUE(message.text.startsWith(
        QStringLiteral(
            "This error has been encountered while installing WTavlino:\n\n"
            "The folder %1 cannot be written: Permission denied\n\nNothing was replaced.")
            .arg(installation.installDir())))
        << message.text.toStdString();
    EXPECT_EQ(installation.states(), QStringLiteral("OOO"));
    EXPECT_EQ(installation.leftovers(), QStringList());
}

// The parameter is the updateTable index of the target whose first written block makes the runner
// pause.
class KilledUpdate : public ::testing::TestWithParam<int>
{ };

TEST_P(KilledUpdate, LeavesEveryTargetOldOrNewAndTheProgramLoading)
{
    const int killedAt = GetParam();
    Installation installation;
    QProcess runner;
    runner.start(QStringLiteral(TAVLINO_UPDATE_RUNNER),
                 {installation.keyFile(), installation.updateDir(),
                  updateTable()[static_cast<size_t>(killedAt)].target});
    ASSERT_TRUE(runner.waitForStarted());
    QByteArray output;
    // Reads until "paused" appears or 30 seconds pass without new output; output may arrive in
    // pieces.
    while (!output.contains("paused") && runner.waitForReadyRead(30000))
        output += runner.readAllStandardOutput();
    ASSERT_TRUE(output.contains("paused")) << output.toStdString();
    runner.kill(); // SIGKILL: no handler runs, nothing is cleaned up
    ASSERT_TRUE(runner.waitForFinished());

    // Targets before the paused one were finished, and the paused one still reads old. For
    // example, killedAt 2 expects "NNO".
    QString expected = QStringLiteral("OOO");
    for (int i = 0; i < killedAt; ++i)
        expected[i] = u'N';
    EXPECT_EQ(installation.states(), expected);
    EXPECT_EQ(installation.leftovers().size(), 1) << "the torn copy lies beside its target";
    installation.expectProgramLoads();

    EXPECT_EQ(installation.run().text, updated) << "the next update finishes the job";
    EXPECT_EQ(installation.states(), QStringLiteral("NNN"));
    EXPECT_EQ(installation.leftovers(), QStringList());
    installation.expectProgramLoads();
}

// Test names are "In" plus the target with dots removed, for example InVpList32ocx.
INSTANTIATE_TEST_SUITE_P(Update, KilledUpdate, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return QStringLiteral("In%1")
                                 .arg(updateTable()[static_cast<size_t>(info.param)].target)
                                 .remove(u'.')
                                 .toStdString();
                         });

struct KeyCase
{
    const char* name;
    // "%2" expands to a second existing program in another folder, as the expand lambda shows.
    const char* before; // the key's content, "-" for no key file; "%1" is an existing program
    const char* after;
};

class RegisterProgram : public ::testing::TestWithParam<KeyCase>
{ };

TEST_P(RegisterProgram, WritesTheKeyOnlyWhenItNamesNoProgram)
{
    const KeyCase& c = GetParam();
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("WTavlino"));
    const QString other = root.filePath(QStringLiteral("other/WTavlino"));
    QDir().mkpath(root.filePath(QStringLiteral("other")));
    writeFile(program, "program");
    writeFile(other, "program");
    const QString keyFile = root.filePath(QStringLiteral("config/Tavlino/App Paths/WTavlino"));
    // Replaces the placeholders in both the prepared key and the expected key, so each table row
    // stays independent of the temporary path.
    const auto expand = [&](const char* text) {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("%1"), program)
            .replace(QStringLiteral("%2"), other);
    };
    // "-" is the marker for leaving the key file absent.
    if (QByteArray(c.before) != "-") {
        QDir().mkpath(QFileInfo(keyFile).absolutePath());
        writeFile(keyFile, expand(c.before).toUtf8());
    }

    // Registration succeeds in every row. A missing, blank or dangling key ends up naming the
    // program, while a key naming another existing program is left as it was.
    EXPECT_TRUE(registerInstalledProgram(program, keyFile));
    EXPECT_EQ(readAppPathsKey(keyFile), expand(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Update, RegisterProgram,
    ::testing::Values(KeyCase {"NoKeyFile", "-", "%1"}, KeyCase {"BlankKey", "\n", "%1"},
                      KeyCase {"KeyNamesAGoneProgram", "/nowhere/WTavlino\n", "%1"},
                      KeyCase {"KeyNamesAnotherInstallation", "%2\n", "%2"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
