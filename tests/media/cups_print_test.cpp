/*
 * Prints through a real CUPS daemon started by the test, with a cups-pdf queue as the printer, and
 * checks both the failure message and the PDF that a job produces. PrivateCups owns the daemon:
 * start writes its configuration into a temporary folder, runs cupsd in the foreground and points
 * CUPS_SERVER at its socket. After that, addQueue, removeQueue and diagnosis talk to it through
 * lpadmin and lpstat. The test prints first with no queue, then adds the queue and waits for
 * cups-pdf's file, then removes the queue and stops the daemon, expecting Printer Error whenever
 * the job has nowhere to go. A missing cupsd or driver skips the test instead of failing it.
 */
#include "core/app_state.h"
#include "media/print_job.h"
#include "platform/printer/print_layout.h"
#include "support/fresh_program.h"
#include "support/pdf_text.h"
#include "support/scripted_dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlino {

namespace {

// The queue name the test creates and removes, and the cups-pdf driver description the queue is
// built from.
const QString Queue = QStringLiteral("TavlinoPDF");
const QString Ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Counts as success only a normal exit with code 0 within 30 seconds, so a tool that cannot start
// or times out fails. output receives stdout and stderr merged, whatever the result.
bool run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return ok;
}

// A CUPS daemon of the test's own, on a socket in a temporary folder, so that the system's
// printers stay out of the test and the test out of them. This process and the tools it runs
// reach it through CUPS_SERVER.
class PrivateCups
{
public:
    // Empty when the daemon runs; otherwise why it could not be started.
    QString start()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                             {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty())
            return QStringLiteral("cupsd is not installed (scripts/deps installs it)");
        if (!QFileInfo::exists(Ppd))
            return QStringLiteral("the cups-pdf driver is not installed");
        // The daemon's filters run as user lp, which must reach its folders.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                  | QFileDevice::ExeGroup);
        QDir root(dir.path());
        // Makes the folders that cups-files.conf points the daemon at.
        for (const char* sub : {"root", "spool", "tmp", "cache", "state", "log"})
            root.mkpath(QString::fromLatin1(sub));
        // Mode 01777 makes tmp world-writable with the sticky bit, so filters running as another
        // user can write there without removing each other's files.
        chmod(QFile::encodeName(dir.filePath(QStringLiteral("tmp"))).constData(), 01777);
        socket = dir.filePath(QStringLiteral("cups.sock"));
        // The daemon listens only on the socket file, and its location and policy sections allow
        // every operation to every client.
        write(QStringLiteral("root/cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel info\n<Location />\n  Order allow,deny\n"
                             "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                             "    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(socket));
        write(QStringLiteral("root/cups-files.conf"),
              QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                             "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                             "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                  .arg(dir.path()));
        daemon.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, so QProcess owns it and can terminate it; -c and -s
        // name the two configuration files.
        daemon.start(cupsd,
                     {QStringLiteral("-f"), QStringLiteral("-c"),
                      dir.filePath(QStringLiteral("root/cupsd.conf")), QStringLiteral("-s"),
                      dir.filePath(QStringLiteral("root/cups-files.conf"))});
        if (!daemon.waitForStarted(10000))
            return QStringLiteral("cupsd did not start: ") + daemon.errorString();
        QElapsedTimer waited;
        waited.start();
        // The socket file appearing is the sign that the daemon is listening. The wait gives up if
        // the daemon exits or after 20 seconds, and returns the daemon's output as the reason.
        while (!QFileInfo::exists(socket)) {
            if (daemon.state() != QProcess::Running || waited.elapsed() > 20000)
                return QStringLiteral("cupsd did not come up: ")
                    + QString::fromLocal8Bit(daemon.readAll());
            QThread::msleep(50);
        }
        // Set in this process's environment, so the print path here and the tools run later all
        // reach the private daemon.
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        return {};
    }

    // Terminates a daemon that is still running, and kills it if it does not end within 10
    // seconds, so a test that returns early on a failed ASSERT leaves no cupsd behind.
    ~PrivateCups()
    {
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            if (!daemon.waitForFinished(10000))
                daemon.kill();
        }
    }

    bool addQueue(QString* output)
    {
        // Adds the queue with the cups-pdf backend, enabled, then makes it the default. The second
        // call runs only if the first succeeded, and its output replaces the first's.
        return run(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), Queue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                    QStringLiteral("-P"), Ppd, QStringLiteral("-E")},
                   output)
            && run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), Queue}, output);
    }
    // The daemon's log and its jobs, to tell why a job went nowhere.
    QString diagnosis()
    {
        QString jobs;
        run(QStringLiteral("lpstat"),
            {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &jobs);
        QFile log(dir.filePath(QStringLiteral("log/error_log")));
        // If the log cannot be opened, readAll yields nothing and the diagnosis is just the job
        // list.
        log.open(QIODevice::ReadOnly);
        return jobs + QString::fromLocal8Bit(log.readAll());
    }
    bool removeQueue() { return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Queue}); }
    // Unlike the destructor, stop does not kill a daemon that outlives the 10-second wait.
    void stop()
    {
        daemon.terminate();
        daemon.waitForFinished(10000);
    }

private:
    void write(const QString& name, const QString& text)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }

    QTemporaryDir dir;
    QProcess daemon;
    QString socket;
};

// Where cups-pdf puts a job: PDF in the home folder of the job's user, or the folder for
// anonymous jobs.
QStringList cupsPdfFolders()
{
    // The user's own PDF folder is tried first, then the anonymous spool folder.
    QStringList folders {QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
    if (const passwd* user = getpwuid(getuid()))
        folders.prepend(QFile::decodeName(user->pw_dir) + QStringLiteral("/PDF"));
    return folders;
}

QString pdfTitle(const QString& pdfFile)
{
    QString info;
    run(QStringLiteral("pdfinfo"), {pdfFile}, &info);
    // Captures the value of pdfinfo's Title line, dropping surrounding parentheses when present:
    // "Title: (abc)" gives "abc".
    static const QRegularExpression title(QStringLiteral("^Title:\\s+\\(?(.*?)\\)?$"),
                                          QRegularExpression::MultilineOption);
    return title.match(info).captured(1);
}

// The PDF cups-pdf wrote for the job since `since`, titled as the job; empty after 90 seconds.
// (Its text cannot be read back: on the way through the queue the fonts become Type 3 glyphs
// without their characters.)
QString waitForJobPdf(const QDateTime& since, const QString& title)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 90000) {
        for (const QString& folder : cupsPdfFolders()) {
            for (const QFileInfo& file :
                 QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
                // A file modified up to one second before the job started still counts, and the
                // title match picks this job's file out of the other PDFs in the folder.
                if (file.lastModified() >= since.addSecs(-1) && pdfTitle(file.filePath()) == title)
                    return file.filePath();
            }
        }
        QThread::msleep(250);
    }
    return {};
}

} // namespace

TEST(CupsPrinting, AJobReachesTheSystemQueueAndWithoutAPrinterSaysPrinterError)
{
    test::FreshProgram program;
    test::ScriptedDialogs dialogs;
    PrivateCups cups;
    // An empty reason means the daemon is up; otherwise the test is skipped rather than failed.
    const QString why = cups.start();
    if (!why.isEmpty())
        GTEST_SKIP() << "No CUPS daemon for this test: " << why.toStdString();

    {
        SCOPED_TRACE("no printer installed");
        // Chooses the system printer in the scripted print dialog. With no queue defined, the job
        // must fail with a single Printer Error.
        dialogs.answerPrint({test::ScriptedDialogs::PrintAnswer::SystemPrinter, {}});
        EXPECT_FALSE(RunPrintJob(QStringLiteral("nothing"), [](platform::Print&) {}));
        EXPECT_EQ(dialogs.messageTexts(), (std::vector<QString> {QStringLiteral("Printer Error")}));
        dialogs.messages.clear();
    }

    QString output;
    ASSERT_TRUE(cups.addQueue(&output)) << output.toStdString();
    const QString caption = QStringLiteral("Through the queue");
    // Taken before the job, so that only files written since then are considered.
    const QDateTime since = QDateTime::currentDateTime();
    dialogs.answerPrint({test::ScriptedDialogs::PrintAnswer::SystemPrinter, {}});
    ASSERT_TRUE(RunPrintJob(caption, [](platform::Print& print) {
        print.PrintText(QStringLiteral("Printed through CUPS"), true);
    }));
    EXPECT_TRUE(dialogs.messages.empty());
    // Looks for the title under the document name that the scripted dialog recorded for this job.
    const QString pdf = waitForJobPdf(since, dialogs.prints.back().documentName);
    ASSERT_FALSE(pdf.isEmpty()) << "the job's PDF never appeared in "
                                << cupsPdfFolders().join(QStringLiteral(", ")).toStdString() << "\n"
                                << cups.diagnosis().toStdString();
    EXPECT_EQ(test::pdfPages(pdf), 1);
    QFile::remove(pdf);

    {
        SCOPED_TRACE("the printer removed again, then the daemon stopped");
        ASSERT_TRUE(cups.removeQueue());
        dialogs.answerPrint({test::ScriptedDialogs::PrintAnswer::SystemPrinter, {}});
        // With the queue gone the job fails; with the daemon stopped as well it fails again, and
        // each failure adds one Printer Error.
        EXPECT_FALSE(RunPrintJob(caption, [](platform::Print&) {}));
        cups.stop();
        dialogs.answerPrint({test::ScriptedDialogs::PrintAnswer::SystemPrinter, {}});
        EXPECT_FALSE(RunPrintJob(caption, [](platform::Print&) {}));
        EXPECT_EQ(dialogs.messageTexts(),
                  (std::vector<QString>(2, QStringLiteral("Printer Error"))));
    }
}

} // namespace tavlino
