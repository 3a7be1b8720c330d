/*
 * Tests Main, the startup sequence. Main is given ScriptedSteps, a StartupSteps that logs each
 * step and answers from queues the test fills, and StandInWindow windows that log loading and
 * showing, run a script and close themselves. Each test compares the log with the expected order
 * and also checks the outcome (Finished or EndedAtOnce), the application state and the files left
 * behind. runMain wraps Main with a 5 s timer that unloads any window left open. The last test
 * runs Main through frmEnvelope's first activation.
 */
#include "core/app_state.h"
#include "core/startup.h"
#include "core/utilities.h"
#include "platform/windows/modal_runner.h"
#include "platform/windows/window_base.h"
#include "shell/frm_envelope.h"
#include "support/scripted_dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures for lists of texts.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tavlino {

namespace {

// A stand-in window: logs its loading and activation, runs its script, and closes itself on
// its first activation as a user would after doing what the script says.
class StandInWindow : public platform::WindowBase
{
public:
    // The log is held by reference, so the list it names must outlive the window.
    StandInWindow(QString name, QStringList& log, std::function<void()> onLoad = {},
                  std::function<void()> onActivate = {})
        : name(std::move(name))
        , log(log)
        , onLoad(std::move(onLoad))
        , onActivate(std::move(onActivate))
    { }

protected:
    void load() override
    {
        log << name + QStringLiteral(" load");
        if (onLoad)
            onLoad();
    }
    // Only the first activation acts. The window accepts only if it is still loaded once its
    // script has run.
    void activate() override
    {
        if (activated)
            return;
        activated = true;
        log << name + QStringLiteral(" shown");
        if (onActivate)
            onActivate();
        if (isLoaded())
            accept();
    }

private:
    QString name;
    QStringList& log;
    std::function<void()> onLoad;
    std::function<void()> onActivate;
    bool activated = false;
};

// Main's routines and windows, scripted: each call is logged, and the windows do what the
// test queued for them.
class ScriptedSteps : public StartupSteps
{
public:
    QStringList log;
    QTemporaryDir programDir;
    QString optionsDrive; // what ReadOptions finds as DataDrive
    QString savedVersion; // what ReadOptions finds as the first item
    std::deque<QString> drivesPicked; // each data-disk window sets the next (empty: cancel)
    std::deque<std::optional<QString>> versionFiles; // each read: the version, or a failure
    bool otherCopy = false;
    // False makes loadCustomFonts refuse, which ends the run at once.
    bool fontsLoad = true;
    // Each system-choice window: how its loading ends (aborted or shown) and the system it
    // leaves chosen (empty: none, as Exit leaves it).
    struct Choice
    {
        bool aborted;
        QString system;
    };
    std::deque<Choice> choices;
    // Runs when the main window is first activated, which lets a test act while the main window is
    // open.
    std::function<void()> inMainWindow;
    // Counts makeOpener calls, one for each opening window made.
    int openersShown = 0;

    void initKeypadMap() override { log << "InitKeypadMap"; }
    void setDefaults() override
    {
        log << "SetDefaults";
        // The whole state is reset, so each Main run starts from a clean state.
        resetAppState();
    }
    void readOptions() override
    {
        log << "ReadOptions";
        appState().DataDrive = optionsDrive;
        appState().SavedDataVersion = savedVersion;
    }
    // An empty queue or a nullopt entry is a failed read that leaves DataVersion alone.
    bool readVersionFile(const QString& path) override
    {
        log << "ReadVersionFile " + path;
        if (versionFiles.empty())
            return false;
        const std::optional<QString> version = versionFiles.front();
        versionFiles.pop_front();
        if (version)
            appState().DataVersion = *version;
        return version.has_value();
    }
    QString locateOnDataDisk(const QString& drive, const QString& relative) override
    {
        // Plain joining makes the version path the drive followed by /Tavlino/Version.ver, as the
        // first test expects.
        return JoinPath(drive, relative);
    }
    bool anotherCopyRunning() override { return otherCopy; }
    void detectHebrewSupport() override { log << "DetectHebrewSupport"; }
    bool loadCustomFonts() override
    {
        log << "LoadCustomFonts";
        return fontsLoad;
    }
    void readFlagsFile() override { log << "ReadFlagsFile"; }
    void openHelpDatabase() override { log << "OpenHelpDatabase"; }
    void unloadCustomFonts() override { log << "UnloadCustomFonts"; }
    QString programDirectory() override { return programDir.path(); }

    // The window sets DataDrive while loading; an empty queue leaves the drive as it was.
    std::unique_ptr<platform::WindowBase> makeDataDiskWindow() override
    {
        return std::make_unique<StandInWindow>(QStringLiteral("frmSelDrive"), log, [this] {
            if (!drivesPicked.empty()) {
                appState().DataDrive = drivesPicked.front();
                drivesPicked.pop_front();
            }
        });
    }
    std::unique_ptr<platform::WindowBase> makeSystemChoice() override
    {
        // An empty queue gives a shown window that leaves no system chosen, as Exit does.
        const Choice choice = choices.empty() ? Choice {false, QString()} : choices.front();
        if (!choices.empty())
            choices.pop_front();
        auto choose = [choice] {
            appState().MainDatabasePath = choice.system;
        };
        // An aborted choice sets the system and LoadAborted while loading, so the window is never
        // shown. Otherwise the system is set when the window is activated.
        if (choice.aborted)
            return std::make_unique<StandInWindow>(QStringLiteral("frmSubDir"), log, [choose] {
                choose();
                appState().LoadAborted = true;
            });
        return std::make_unique<StandInWindow>(QStringLiteral("frmSubDir"), log,
                                               std::function<void()> {}, choose);
    }
    std::unique_ptr<platform::WindowBase> makeMainWindow() override
    {
        return std::make_unique<StandInWindow>(QStringLiteral("frmMain"), log,
                                               std::function<void()> {}, inMainWindow);
    }
    platform::WindowBase* makeOpener() override
    {
        ++openersShown;
        auto* opener = new StandInWindow(QStringLiteral("Opener"), log);
        // The caller gets a raw pointer; WA_DeleteOnClose makes Qt delete the opener after it
        // closes.
        opener->setAttribute(Qt::WA_DeleteOnClose);
        return opener;
    }
    void endAtOnce() override { log << "EndAtOnce"; }

    // Makes a data disk folder whose path the options or the data-disk window can name.
    QString disk(const QString& name)
    {
        QDir(programDir.path()).mkpath(name);
        return programDir.filePath(name);
    }
};

// Main as the envelope's activation runs it, with a net against a window left open.
MainOutcome runMain(ScriptedSteps& steps)
{
    QDialog envelope;
    // The timer can fire only while Main runs an event loop, as its windows do. It is destroyed
    // when this function returns, so it cannot fire in a later test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (platform::WindowBase* w : platform::WindowBase::loadedWindows())
            w->unload();
        ADD_FAILURE() << "a window was still open after 5 s";
    });
    guard.start(5000);
    const MainOutcome outcome = Main(envelope, steps);
    // Unloads anything still loaded so that the next test starts with no windows.
    for (platform::WindowBase* w : platform::WindowBase::loadedWindows())
        w->unload();
    return outcome;
}

// chopped(6) drops " shown", so "frmMain shown" becomes "frmMain". The opening window is left out.
QStringList windowsShown(const QStringList& log)
{
    QStringList shown;
    for (const QString& line : log) {
        if (line.endsWith(QLatin1String(" shown")) && !line.startsWith(QLatin1String("Opener")))
            shown << line.chopped(6);
    }
    return shown;
}

} // namespace

// With a single choice aborted during loading but naming a system, the main window opens straight
// away and the list is loaded but never shown. DataRoot becomes the drive followed by /Tavlino/.
TEST(Main, PreparesInOrderThenOneSystemOpensTheMainWindowWithoutTheList)
{
    test::ScriptedDialogs dialogs;
    ScriptedSteps steps;
    steps.optionsDrive = steps.disk(QStringLiteral("cd"));
    steps.versionFiles = {QStringLiteral("4.1")};
    steps.choices = {{true, QStringLiteral("/cd/Tavlino/Zuruzez/Tavlino.mdb")}};

    EXPECT_EQ(runMain(steps), MainOutcome::Finished);

    const QString version = steps.optionsDrive + QStringLiteral("/Tavlino/Version.ver");
    const QStringList expected = {
        "InitKeypadMap",   "SetDefaults",         "ReadOptions",    "ReadVersionFile " + version,
        "LoadCustomFonts", "DetectHebrewSupport", "ReadFlagsFile",  "OpenHelpDatabase",
        "Opener load",     "Opener shown",        "frmSubDir load", "frmMain load",
        "frmMain shown",   "UnloadCustomFonts",
    };
    EXPECT_EQ(steps.log, expected);
    EXPECT_EQ(appState().DataVersion, QStringLiteral("4.1"));
    EXPECT_EQ(appState().DataRoot, steps.optionsDrive + QStringLiteral("/Tavlino/"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Two shown choices, then one naming no system, give list, main, list, main, list. An opening
// window is made for each of the three lists.
TEST(Main, SeveralSystemsBringBackTheListAfterTheMainWindowUntilExit)
{
    test::ScriptedDialogs dialogs;
    ScriptedSteps steps;
    steps.optionsDrive = steps.disk(QStringLiteral("cd"));
    steps.versionFiles = {QStringLiteral("4.1")};
    steps.choices
        = {{false, QStringLiteral("a.mdb")}, {false, QStringLiteral("b.mdb")}, {false, QString()}};

    EXPECT_EQ(runMain(steps), MainOutcome::Finished);

    EXPECT_EQ(windowsShown(steps.log),
              QStringList({"frmSubDir", "frmMain", "frmSubDir", "frmMain", "frmSubDir"}));
    EXPECT_EQ(steps.openersShown, 3);
    EXPECT_EQ(steps.log.last(), QStringLiteral("UnloadCustomFonts"));
}

// Every failed version read asks the data-disk window once. A drive missing from the options leads
// straight to the window before the queued read succeeds.
TEST(Main, DataDiskWindowIsAskedUntilAVersionFileIsRead)
{
    const struct
    {
        const char* name;
        bool optionsNameADrive;
        std::deque<std::optional<QString>> versionFiles;
        int dataDiskWindows;
    } cases[] = {
        {"no drive in the options", false, {QStringLiteral("4.1")}, 1},
        {"version file missing, then read", true, {std::nullopt, QStringLiteral("4.1")}, 1},
        {"missing twice", true, {std::nullopt, std::nullopt, QStringLiteral("4.1")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        ScriptedSteps steps;
        if (c.optionsNameADrive)
            steps.optionsDrive = steps.disk(QStringLiteral("gone"));
        steps.drivesPicked = {steps.disk(QStringLiteral("cd")), steps.disk(QStringLiteral("cd"))};
        steps.versionFiles = c.versionFiles;
        steps.choices = {{true, QStringLiteral("z.mdb")}};

        EXPECT_EQ(runMain(steps), MainOutcome::Finished);
        EXPECT_EQ(steps.log.count(QStringLiteral("frmSelDrive shown")), c.dataDiskWindows);
        EXPECT_EQ(appState().DataDrive, steps.disk(QStringLiteral("cd")));
        EXPECT_TRUE(steps.log.contains(QStringLiteral("frmMain shown")));
    }
}

TEST(Main, BlankVersionTakesTheVersionTheOptionsKept)
{
    test::ScriptedDialogs dialogs;
    ScriptedSteps steps;
    steps.optionsDrive = steps.disk(QStringLiteral("cd"));
    steps.savedVersion = QStringLiteral("3.9");
    steps.versionFiles = {QStringLiteral("  ")};
    // The empty system name only lets the run finish; the check is that a version of spaces counts
    // as blank and is replaced by the saved 3.9.
    steps.choices = {{true, QString()}};

    EXPECT_EQ(runMain(steps), MainOutcome::Finished);
    EXPECT_EQ(appState().DataVersion, QStringLiteral("3.9"));
}

TEST(Main, EndsAtOnceWithoutShutDownSteps)
{
    const struct
    {
        const char* name;
        std::function<void(ScriptedSteps&)> arrange;
        QString lastBeforeEnd;
    } cases[] = {
        {"data-disk window cancelled", [](ScriptedSteps& s) { s.drivesPicked = {QString()}; },
         "frmSelDrive shown"},
        {"custom fonts refused",
         [](ScriptedSteps& s) {
             s.optionsDrive = s.disk(QStringLiteral("cd"));
             s.versionFiles = {QStringLiteral("4.1")};
             s.fontsLoad = false;
         },
         "LoadCustomFonts"},
        // The list was shown once; on the way back its loading ends by itself (the data disk
        // was given up), and the program ends there.
        {"system choice aborted after the main window closed",
         [](ScriptedSteps& s) {
             s.optionsDrive = s.disk(QStringLiteral("cd"));
             s.versionFiles = {QStringLiteral("4.1")};
             s.choices = {{false, QStringLiteral("a.mdb")}, {true, QString()}};
         },
         "frmSubDir load"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        ScriptedSteps steps;
        c.arrange(steps);
        // A temporary picture left from an earlier run is placed in the program directory before
        // Main starts.
        QFile stale(steps.programDir.filePath(QStringLiteral("TEMP3.TIF")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        steps.inMainWindow = [&] {
            QFile made(steps.programDir.filePath(QStringLiteral("TEMP1.TIF")));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        };

        EXPECT_EQ(runMain(steps), MainOutcome::EndedAtOnce);
        ASSERT_GE(steps.log.size(), 2);
        EXPECT_EQ(steps.log.last(), QStringLiteral("EndAtOnce"));
        // The entry just before EndAtOnce shows where the run stopped: right after the data-disk
        // window was shown, right after LoadCustomFonts, or right after the list loaded.
        EXPECT_EQ(steps.log.at(steps.log.size() - 2), c.lastBeforeEnd);
        EXPECT_FALSE(steps.log.contains(QStringLiteral("UnloadCustomFonts")));
        // Whatever the run left behind stays: step 15 did not run.
        const bool mainRan = steps.log.contains(QStringLiteral("frmMain shown"));
        EXPECT_EQ(QFile::exists(steps.programDir.filePath(QStringLiteral("TEMP1.TIF"))), mainRan);
    }
}

TEST(Main, SecondCopyIsToldAndEndsBeforeTheFonts)
{
    test::ScriptedDialogs dialogs;
    ScriptedSteps steps;
    steps.optionsDrive = steps.disk(QStringLiteral("cd"));
    steps.versionFiles = {QStringLiteral("4.1")};
    steps.otherCopy = true;

    EXPECT_EQ(runMain(steps), MainOutcome::EndedAtOnce);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Tavlino"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Application is already running"));
    EXPECT_EQ(int(dialogs.messages[0].style), 48);
    // After being told, the run ends straight after DetectHebrewSupport, and fonts are never
    // loaded. The style is compared as a plain int.
    EXPECT_EQ(steps.log.mid(steps.log.size() - 2),
              QStringList({"DetectHebrewSupport", "EndAtOnce"}));
    EXPECT_FALSE(steps.log.contains(QStringLiteral("LoadCustomFonts")));
}

TEST(Main, TemporaryPicturesAreRemovedAtStartAndAtTheEnd)
{
    test::ScriptedDialogs dialogs;
    ScriptedSteps steps;
    steps.optionsDrive = steps.disk(QStringLiteral("cd"));
    steps.versionFiles = {QStringLiteral("4.1")};
    steps.choices = {{true, QStringLiteral("z.mdb")}};
    // Upper- and lower-case TEMP…TIF names, including TEMP.TIF with no number, must be gone by the
    // time the main window opens. KEEP.TIF and a .TIFF extension stay. The TEMP1.TIF made in the
    // main window is removed at the end.
    const QDir dir(steps.programDir.path());
    for (const char* name : {"TEMP3.TIF", "temp12.tif", "TEMP.TIF", "KEEP.TIF", "TEMP3.TIFF"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList atMainWindow;
    steps.inMainWindow = [&] {
        atMainWindow = dir.entryList(QDir::Files, QDir::Name);
        QFile made(dir.filePath(QStringLiteral("TEMP1.TIF")));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    };

    EXPECT_EQ(runMain(steps), MainOutcome::Finished);

    EXPECT_EQ(atMainWindow, QStringList({"KEEP.TIF", "TEMP3.TIFF"}));
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name), QStringList({"KEEP.TIF", "TEMP3.TIFF"}));
}

// The Hebrew caption follows HebrewInterface alone, while right-to-left layout needs both
// HebrewDisplay and HebrewInterface.
TEST(Main, EnvelopeTakesTheCaptionAndDirectionOfTheStoredOptions)
{
    const struct
    {
        bool display, interface;
        const char* caption;
        Qt::LayoutDirection direction;
    } cases[] = {
        {false, true, "טבלינו", Qt::LeftToRight},
        {true, true, "טבלינו", Qt::RightToLeft},
        {true, false, "Tavlino", Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        test::ScriptedDialogs dialogs;
        QDialog envelope;
        class StoredOptions : public ScriptedSteps
        {
        public:
            bool display = false, interface = false;
            // Adds the two Hebrew flags to what the base readOptions sets.
            void readOptions() override
            {
                ScriptedSteps::readOptions();
                appState().HebrewDisplay = display;
                appState().HebrewInterface = interface;
            }
        } stored;
        stored.display = c.display;
        stored.interface = c.interface;
        // Cancelling the data-disk window ends the run after the options are read, which is enough
        // to set the caption and direction.
        stored.drivesPicked = {QString()};
        EXPECT_EQ(Main(envelope, stored), MainOutcome::EndedAtOnce);
        EXPECT_EQ(envelope.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(envelope.layoutDirection(), c.direction);
    }
}

} // namespace tavlino

namespace tavlino {

TEST(frmEnvelope, FirstActivationRunsMainOnceThenClosesEveryWindowLeft)
{
    test::ScriptedDialogs dialogs;
    // An opening window that stays open until the end, as when no main window closes it.
    QPointer<platform::WindowBase> lingering;
    // An opening window with no script, so it never closes itself.
    class StayingOpener : public platform::WindowBase
    { };
    struct Steps : ScriptedSteps
    {
        // Points at the test's QPointer, which becomes null once the opener is deleted.
        QPointer<platform::WindowBase>* opener = nullptr;
        platform::WindowBase* makeOpener() override
        {
            auto* w = new StayingOpener;
            w->setAttribute(Qt::WA_DeleteOnClose);
            *opener = w;
            return w;
        }
    };
    Steps scripted;
    scripted.optionsDrive = scripted.disk(QStringLiteral("cd"));
    scripted.versionFiles = {QStringLiteral("4.1")};
    scripted.choices = {{true, QStringLiteral("z.mdb")}};
    scripted.opener = &lingering;
    // Set once the envelope is built, before it is shown; the main-window script reads it through
    // a reference.
    frmEnvelope* envelopeWindow = nullptr;
    // Later activations (the main window maximizes the envelope again) do nothing.
    scripted.inMainWindow = [&] {
        envelopeWindow->raiseActivation();
    };

    frmEnvelope envelope(scripted, scripted.programDir.path());
    envelopeWindow = &envelope;
    bool finished = false;
    QObject::connect(&envelope, &frmEnvelope::finished, [&] { finished = true; });
    platform::modalRunner().showModeless(envelope);
    // Processes events for up to 100 × 20 ms, about 2 s, until the envelope reports that it has
    // finished.
    for (int i = 0; i < 100 && !finished; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    ASSERT_TRUE(finished);
    EXPECT_TRUE(envelope.EnvelopeActivated);
    // Raising the activation again from the main window must not run Main a second time, so each
    // step appears once.
    EXPECT_EQ(scripted.log.count(QStringLiteral("InitKeypadMap")), 1);
    EXPECT_EQ(scripted.log.count(QStringLiteral("UnloadCustomFonts")), 1);
    EXPECT_TRUE(platform::WindowBase::loadedWindows().isEmpty());
    EXPECT_FALSE(envelope.isVisible());
    // WA_DeleteOnClose deletes through a deferred-delete event, so those events are delivered
    // before checking that the lingering opener is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lingering.isNull());
}

} // namespace tavlino
