/*
 * Checks how the four custom font files are loaded from a program directory. Each file must
 * register under its own font id with the expected family, a face name asked for by the windows
 * must reach the installed family, and UnloadCustomFonts must remove every registration. The
 * fixture copies the fonts the build names by TAVLINO_FONT_* into a temporary folder; each test
 * loads from there, and TearDown unloads and resets the state. A file that cannot be registered
 * must stop loading and show one English error message.
 */
#include "core/app_state.h"
#include "core/fonts.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino {
namespace {

// A program directory holding the installation's four font files, copied from the culmus
// package under the names the program looks for.
class FontsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts from the default state, whatever an earlier test left.
        resetAppState();
        ASSERT_TRUE(folder.isValid());
        const struct
        {
            const char* source;
            const char* name;
        } files[] = {
            {TAVLINO_FONT_MIRYAM, "Mryam.ttf"},
            {TAVLINO_FONT_AHARONI, "Ahroybd.ttf"},
            {TAVLINO_FONT_DAVID, "Davyd.ttf"},
            {TAVLINO_FONT_DAVID_BOLD, "Davydbd.ttf"},
        };
        // Any failed copy stops the test, since a missing file would make loading fail for the
        // wrong reason.
        for (const auto& f : files)
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(f.source), path(f.name)));
    }
    void TearDown() override
    {
        // Unloading here keeps registrations from reaching the next test, which registers the same
        // files again.
        UnloadCustomFonts();
        resetAppState();
    }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
};

TEST_F(FontsTest, RegistersTheFourFilesAndRemovesThemAtTheEnd)
{
    test::ScriptedDialogs dialogs;
    ASSERT_TRUE(LoadCustomFonts(folder.path()));
    EXPECT_TRUE(dialogs.messages.empty());

    // Expected values by slot: the family the file registers, the face name the program records,
    // and whether the slot is bold; slots 2 and 3 share a family and differ only in bold.
    const char* families[] = {"Nachlieli CLM", "Aharoni CLM", "David CLM", "David CLM"};
    const char* faces[] = {"Miryam", "Aharony", "Davyd", "Davyd"};
    const bool bold[] = {false, true, false, true};
    const char* files[] = {"Mryam.ttf", "Ahroybd.ttf", "Davyd.ttf", "Davydbd.ttf"};
    QList<int> ids;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int id = CustomFontId(i);
        ASSERT_GE(id, 0);
        // Each slot must have an id of its own.
        EXPECT_FALSE(ids.contains(id));
        ids.append(id);
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id),
                  QStringList {QLatin1String(families[i])});
        EXPECT_EQ(appState().CustomFonts[i].path, path(files[i]));
        EXPECT_EQ(appState().CustomFonts[i].face, QLatin1String(faces[i]));
        EXPECT_EQ(appState().CustomFonts[i].bold, bold[i]);
    }
    // The windows ask for the design's face names.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Miryam"))).family(), QStringLiteral("Nachlieli CLM"));
    // Slot 1 is the bold Aharoni face, so the font built for it must be bold as well.
    EXPECT_EQ(QFontInfo(CustomFontOf(1, 10)).family(), QStringLiteral("Aharoni CLM"));
    EXPECT_TRUE(CustomFontOf(1, 10).bold());
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("David"))).family(), QStringLiteral("David CLM"));

    // Loading again first removes this run's earlier registration (whose id Qt may reuse).
    ASSERT_TRUE(LoadCustomFont(0, QStringLiteral("Mryam.ttf"), QStringLiteral("Miryam"), false,
                               folder.path()));
    // When Qt hands back the same id, the old id cannot be checked separately; otherwise the old
    // id must have no families left, and the new id is kept for the final check.
    if (CustomFontId(0) != ids[0]) {
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(ids[0]).isEmpty());
        ids[0] = CustomFontId(0);
    }

    UnloadCustomFonts();
    for (int i = 0; i < 4; ++i) {
        // An unloaded slot reports -1, and its former id has no families left.
        EXPECT_EQ(CustomFontId(i), -1);
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(ids[i]).isEmpty());
    }
}

// A face that lacks a character has it drawn from another family, in another size and shape:
// every registered face draws English captions, numbers, punctuation and Hebrew by itself.
TEST_F(FontsTest, EveryFaceDrawsAsciiAndHebrewByItself)
{
    test::ScriptedDialogs dialogs;
    ASSERT_TRUE(LoadCustomFonts(folder.path()));
    // The printable ASCII range 0x21 to 0x7E followed by the Hebrew letters U+05D0 to U+05EA,
    // final forms included.
    QString characters;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        characters += QChar(c);
    for (char16_t c = 0x05D0; c <= 0x05EA; ++c)
        characters += QChar(c);
    for (int i = 0; i < 4; ++i) {
        const QFont font = CustomFontOf(i, 10);
        SCOPED_TRACE(font.family().toStdString());
        // QRawFont resolves to the font that will actually draw, so the family comparison proves
        // no fallback was picked.
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        EXPECT_EQ(raw.familyName().compare(QFontInfo(font).family(), Qt::CaseInsensitive), 0)
            << raw.familyName().toStdString();
        QString missing;
        for (const QChar c : characters) {
            if (!raw.supportsCharacter(c))
                missing += c;
        }
        EXPECT_EQ(missing, QString());
    }
}

TEST_F(FontsTest, AFontThatCannotBeRegisteredGivesTheEnglishMessageAndStops)
{
    const struct
    {
        const char* name;
        const char* file;
        QByteArray content; // empty: the file is missing
    } cases[] = {
        {"missing", "Davyd.ttf", {}},
        {"not a font", "Ahroybd.ttf", QByteArray("not a font at all", 17)},
        {"truncated", "Mryam.ttf", QByteArray("\x00\x01\x00\x00\x00\x0c", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir broken;
        // Each case starts from a full set of the four good files, so only the one file named is
        // broken.
        for (const char* f : {"Mryam.ttf", "Ahroybd.ttf", "Davyd.ttf", "Davydbd.ttf"})
            QFile::copy(path(f), broken.filePath(QLatin1String(f)));
        const QString target = broken.filePath(QLatin1String(c.file));
        QFile::remove(target);
        if (!c.content.isEmpty()) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        // The interface is set to Hebrew, yet the message must still be the English one.
        appState().HebrewInterface = true;
        test::ScriptedDialogs dialogs;
        EXPECT_FALSE(LoadCustomFonts(broken.path()));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
        EXPECT_EQ(
            dialogs.messages[0].text,
            QStringLiteral("Cannot load custom font.\r\nYou may have to re-install the software."));
        // Only the low byte of the message style is compared.
        EXPECT_EQ(int(dialogs.messages[0].style) & 0xFF, 16);
        // Unloads whatever the failed attempt registered before the next case.
        UnloadCustomFonts();
    }
}

} // namespace
} // namespace tavlino
