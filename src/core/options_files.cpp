#include "core/options_files.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/utilities.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlino {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// One item as the old platform's input statement reads it from a comma-delimited file.
struct Item
{
    enum class Kind { Quoted, Plain, Hashed };
    Kind kind;
    QString text;
};

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Reads items one by one: a quoted text up to its closing mark, a #...# value, or plain text up to
// a comma or the line end (trimmed). Whatever follows a closing mark up to the next delimiter is
// passed over, so a damaged line costs at most its own items.
class ItemReader
{
public:
    explicit ItemReader(QString text)
        : text_(std::move(text))
    { }

    std::optional<Item> next()
    {
        while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
            ++pos_;
        if (pos_ >= text_.size())
            return std::nullopt;

        Item item {Item::Kind::Plain, {}};
        const QChar first = text_[pos_];
        if (first == u'"' || first == u'#') {
            item.kind = first == u'"' ? Item::Kind::Quoted : Item::Kind::Hashed;
            const qsizetype start = ++pos_;
            while (pos_ < text_.size() && text_[pos_] != first && !isLineEnd(text_[pos_]))
                ++pos_;
            item.text = text_.mid(start, pos_ - start);
            if (pos_ < text_.size() && text_[pos_] == first)
                ++pos_;
            while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
                ++pos_;
        } else {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && text_[pos_] != u',' && !isLineEnd(text_[pos_]))
                ++pos_;
            item.text = text_.mid(start, pos_ - start);
            while (item.text.endsWith(u' ') || item.text.endsWith(u'\t'))
                item.text.chop(1);
        }
        skipDelimiter();
        return item;
    }

private:
    void skipDelimiter()
    {
        if (pos_ >= text_.size())
            return;
        if (text_[pos_] == u',') {
            ++pos_;
        } else if (text_[pos_] == u'\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == u'\n')
                ++pos_;
        } else if (text_[pos_] == u'\n') {
            ++pos_;
        }
    }

    QString text_;
    qsizetype pos_ = 0;
};

void readText(ItemReader& reader, QString& field)
{
    const std::optional<Item> item = reader.next();
    if (item && item->kind != Item::Kind::Hashed)
        field = item->text;
}

void readFlag(ItemReader& reader, bool& field)
{
    const std::optional<Item> item = reader.next();
    if (!item || item->kind != Item::Kind::Hashed)
        return;
    if (item->text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        field = true;
    else if (item->text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        field = false;
}

std::optional<QString> readWholeFile(const QString& path)
{
    // Opened without waiting, and read only when it is a regular file: opening a FIFO put in
    // its place would wait for a writer for ever, and a device could be read without end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // These files are a few lines long; whatever lies past the first mebibyte is not read.
    const QByteArray bytes = file.read(1 << 20);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodeSettingsText(bytes);
}

QString quotedItem(const QString& text)
{
    return DoubleQuoted(text) + kLineEnd;
}

QString flagItem(bool value)
{
    return (value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#")) + kLineEnd;
}

} // namespace

QString DecodeSettingsText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder cp1255("windows-1255");
        text = cp1255.isValid() ? QString(cp1255.decode(bytes)) : QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString OptionsFilePath()
{
    return JoinPath(ProgramDirectory(), QStringLiteral("Tavlino.opt"));
}

QString FlagsFilePath()
{
    return JoinPath(ProgramDirectory(), QStringLiteral("Flags.txt"));
}

void SetDefaults()
{
    AppState& s = appState();
    const AppState defaults;
    s.DataVersion = defaults.DataVersion;
    s.HebrewAsked = defaults.HebrewAsked;
    s.HebrewDisplay = defaults.HebrewDisplay;
    s.ShowToolbar = defaults.ShowToolbar;
    s.EnhancedColors = defaults.EnhancedColors;
    s.BeepingMessages = defaults.BeepingMessages;
    s.ConfirmExit = defaults.ConfirmExit;
    s.HebrewInterface = defaults.HebrewInterface;
    s.SkipTopicsScreen = defaults.SkipTopicsScreen;
    s.DataDrive = defaults.DataDrive;
    s.IsNtPlatform = true;
}

void ReadOptions()
{
    const std::optional<QString> text = readWholeFile(OptionsFilePath());
    if (!text)
        return;
    ItemReader reader(*text);
    AppState& s = appState();
    readText(reader, s.SavedDataVersion);
    readFlag(reader, s.HebrewAsked);
    readFlag(reader, s.HebrewDisplay);
    readFlag(reader, s.ShowToolbar);
    readFlag(reader, s.EnhancedColors);
    readFlag(reader, s.BeepingMessages);
    readFlag(reader, s.ConfirmExit);
    readFlag(reader, s.HebrewInterface);
    readFlag(reader, s.SkipTopicsScreen);
    readText(reader, s.DataDrive);
}

QByteArray OptionsFileBytes()
{
    const AppState& s = appState();
    const QString text = quotedItem(s.DataVersion) + flagItem(s.HebrewAsked)
        + flagItem(s.HebrewDisplay) + flagItem(s.ShowToolbar) + flagItem(s.EnhancedColors)
        + flagItem(s.BeepingMessages) + flagItem(s.ConfirmExit) + flagItem(s.HebrewInterface)
        + flagItem(s.SkipTopicsScreen) + quotedItem(s.DataDrive);
    return text.toUtf8();
}

bool WriteOptions()
{
    // The new file is renamed over the old one, or over what a symbolic link there points to:
    // only ever over a regular file (never over a device or a FIFO), or where nothing is yet.
    const QByteArray path = QFile::encodeName(OptionsFilePath());
    struct stat info = {};
    if (stat(path.constData(), &info) == 0 ? !S_ISREG(info.st_mode)
                                           : lstat(path.constData(), &info) == 0)
        return false;
    QSaveFile file(OptionsFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(OptionsFileBytes());
    return file.commit();
}

bool SaveOptions()
{
    if (WriteOptions())
        return true;
    if (!appState().OptionsNotSavedTold) {
        appState().OptionsNotSavedTold = true;
        ShowExclamation(ErrorTitle(),
                        PickByLanguage(texts::OptionsNotSaved).arg(OptionsFilePath()));
    }
    return false;
}

bool ReadVersionFile(const QString& path)
{
    const std::optional<QString> text = readWholeFile(path);
    if (!text)
        return false;
    ItemReader reader(*text);
    const std::optional<Item> item = reader.next();
    if (!item || item->kind == Item::Kind::Hashed)
        return false;
    appState().DataVersion = item->text;
    return true;
}

void ReadFlagsFile()
{
    AppState& s = appState();
    s.DbExclusive = true;
    s.DbReadOnly = true;
    s.HelpEditMode = false;

    const std::optional<QString> text = readWholeFile(FlagsFilePath());
    if (!text || text->isEmpty())
        return;
    QString normalized = *text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    QStringList lines = normalized.split(u'\n');
    // A last line end closes the last line; it does not open another.
    if (normalized.endsWith(u'\n'))
        lines.removeLast();

    bool* const fields[] = {&s.DbExclusive, &s.DbReadOnly, &s.HelpEditMode};
    for (qsizetype i = 0; i < lines.size() && i < 3; ++i)
        *fields[i] = lines[i].left(4).toLower() == u"true";
}

} // namespace tavlino
