/*
 * Tests the free functions behind the system services, plus the Qt implementation's lock probe and
 * the fake that tests install. The functions tell right-to-left languages and keyboard layouts
 * apart, read keyboard layouts from xkb query output and Debian keyboard configuration, and derive
 * a drive type from a file system and device. FakeSystemServices replaces what systemServices()
 * returns for as long as it exists and puts the previous one back when destroyed. Tests set its
 * fields and count its calls.
 */
#include "platform/system/qt_system_services.h"
#include "support/fake_system_services.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

TEST(SystemServices, RightToLeftLanguagesAndLayouts)
{
    const struct
    {
        const char* name;
        // Names are accepted as locale tags, with region or encoding suffixes, and as keyboard
        // layout names, with a variant in parentheses.
        bool rightToLeft;
    } cases[] = {
        {"he", true},      {"he-IL", true}, {"he_IL.UTF-8", true}, {"yi", true},
        {"ar-EG", true},   {"fa-IR", true}, {"ur", true},          {"il", true},
        {"il(lyx)", true}, {"ara", true},   {"ir", true},          {"pk", true},
        {"en-US", false},  {"en", false},   {"us", false},         {"de(nodeadkeys)", false},
        {"", false},       {"hr", false},   {"ru", false},         {"fr-CA", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isRightToLeftLanguage(QLatin1String(c.name)), c.rightToLeft);
    }
    EXPECT_TRUE(anyRightToLeft({QStringLiteral("en-US"), QStringLiteral("he")}));
    // An empty list has no right-to-left entry.
    EXPECT_FALSE(anyRightToLeft({}));
}

TEST(SystemServices, KeyboardLayoutsFromXkbQueryAndDebianConfiguration)
{
    // Layouts come from the comma-separated "layout:" line; the variant line does not add to the
    // list.
    const QString query = QStringLiteral("rules:      evdev\nmodel:      pc105\n"
                                         "layout:     us,il\nvariant:    ,lyx\n");
    EXPECT_EQ(keyboardLayoutsFrom(query),
              (QStringList {QStringLiteral("us"), QStringLiteral("il")}));
    // Debian's XKBLAYOUT value is quoted and comma-separated like the query's layout line.
    const QString debian = QStringLiteral("XKBMODEL=\"pc105\"\nXKBLAYOUT=\"us,ara\"\n"
                                          "XKBVARIANT=\"\"\nXKBOPTIONS=\"grp:alt_shift_toggle\"\n");
    EXPECT_EQ(keyboardLayoutsFrom(debian),
              (QStringList {QStringLiteral("us"), QStringLiteral("ara")}));
    // Without a layout line, no layouts are found.
    EXPECT_TRUE(keyboardLayoutsFrom(QStringLiteral("XKBMODEL=\"pc105\"\n")).isEmpty());
}

TEST(SystemServices, DriveTypeOfMount)
{
    const struct
    {
        // A CD-ROM device such as /dev/sr0 wins over the file system, while iso9660 and udf make
        // even a loop device a CD-ROM. Empty values give Unknown.
        const char* fs;
        const char* device;
        DriveType type;
    } cases[] = {
        {"iso9660", "/dev/loop3", DriveType::CdRom}, {"udf", "/dev/loop0", DriveType::CdRom},
        {"ext4", "/dev/sr0", DriveType::CdRom},      {"ext4", "/dev/sda1", DriveType::Fixed},
        {"nfs4", "server:/x", DriveType::Remote},    {"cifs", "//host/share", DriveType::Remote},
        {"tmpfs", "tmpfs", DriveType::RamDisk},      {"", "", DriveType::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fs);
        EXPECT_EQ(driveTypeOf(c.fs, c.device), c.type);
    }
}

TEST(SystemServices, LockBesideNeedsAFolderThatTakesAFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtSystemServices real;
    // The database file need not exist; its folder must exist and accept a new file.
    EXPECT_TRUE(real.canLockBeside(folder.filePath(QStringLiteral("Tavlino.mdb"))));
    EXPECT_FALSE(real.canLockBeside(folder.filePath(QStringLiteral("gone/Tavlino.mdb"))));
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(folder.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST(FakeSystemServices, InstallsItselfAndAnswersAsSet)
{
    SystemServices* before = &systemServices();
    {
        test::FakeSystemServices fake;
        EXPECT_EQ(&systemServices(), &fake);
        fake.rightToLeft = true;
        fake.drives = {{QStringLiteral("/media/cdrom"), QStringLiteral("CD"), DriveType::CdRom}};
        // The lock answer is looked up by the file's folder, and folders not listed answer true.
        fake.lockable[QStringLiteral("/media/cdrom/Tavlino/Zoraz")] = false;
        EXPECT_TRUE(systemServices().rightToLeftSupport());
        EXPECT_EQ(systemServices().driveType(QStringLiteral("/media/cdrom/Tavlino")),
                  DriveType::CdRom);
        // "/media/cdrom2" only shares a string prefix with the CD mount and is not inside it, so
        // it gets the Fixed default.
        EXPECT_EQ(systemServices().driveType(QStringLiteral("/media/cdrom2")), DriveType::Fixed);
        EXPECT_FALSE(systemServices().canLockBeside(
            QStringLiteral("/media/cdrom/Tavlino/Zoraz/Tavlino.mdb")));
        EXPECT_TRUE(systemServices().canLockBeside(QStringLiteral("/home/u/Tavlino.mdb")));
        systemServices().beep();
        systemServices().beep();
        EXPECT_EQ(fake.beeps, 2);
    }
    // Once the fake is destroyed, the services in use before it are back.
    EXPECT_EQ(&systemServices(), before);
}

} // namespace
} // namespace tavlino::platform
