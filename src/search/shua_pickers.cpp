/*
 * Drives six cascading place pickers: each list is filled from its own table, restricted by the
 * part number and the keys chosen above it, and each typed entry is checked against that refreshed
 * list. A check first checks every level above as required, then stores the matched part, topic or
 * level key in the public fields, which later lists and ChapterSearch read. Methods that touch the
 * pickers hold a Working guard on working_; changed and left ignore notifications while it is
 * nonzero, so the class's own refills neither clear lower pickers nor start new checks.
 */
#include "search/shua_pickers.h"

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "search/search_texts.h"

#include <QWidget>

namespace tavlino {

namespace {

using namespace texts;

// The two messages of one level: one for a blank entry when an entry is required, one for a typed
// entry that no item matches.
struct LevelTexts
{
    TextPair must;
    TextPair invalid;
};

// The siman to ot levels.
const LevelTexts& levelTexts(ShuaLevel level)
{
    // Rows follow the enum order from Siman; for example Seif gives index 3 - 2 = 1, the seif
    // messages. Part and Topic have no row.
    static const LevelTexts levels[] = {{MustSelectSiman, InvalidSiman},
                                        {MustSelectSeif, InvalidSeif},
                                        {MustSelectSeifKatan, InvalidSeifKatan},
                                        {MustSelectOt, InvalidOt}};
    return levels[int(level) - int(ShuaLevel::Siman)];
}

// Marks the pickers' own notifications while this class works on them.
class Working
{
public:
    // Raises the shared counter on entry and lowers it on exit, so nested guards stack and the
    // count comes back down on every return path.
    explicit Working(int& depth)
        : depth_(++depth)
    { }
    ~Working() { --depth_; }
    Working(const Working&) = delete;
    Working& operator=(const Working&) = delete;

private:
    // Refers to the owner's counter, which must outlive the guard.
    int& depth_;
};

// One level coarser: Topic gives Part, and Part has no level above it.
ShuaLevel above(ShuaLevel level)
{
    return ShuaLevel(int(level) - 1);
}

// The key part of a typed text: up to the first blank (right to left) or after the last one.
QString keyPart(const QString& text)
{
    // Right-to-left items keep the code first, so the first word is taken; visual items keep it
    // last. Example: visual "name  *  12" gives "12".
    if (appState().HebrewDisplay) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        return blank < 0 ? text : text.left(blank);
    }
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

// An item begins (right to left) or ends (visual) with its code.
bool itemMatches(const QString& item, const QString& typed)
{
    return appState().HebrewDisplay ? item.startsWith(typed) : item.endsWith(typed);
}

// A topic item without its four marker characters.
QString topicDescription(const QString& item)
{
    // The four are what itemExpression puts around the topic text: a blank, the marker and two
    // blanks before it right to left, or two blanks, the marker and a blank after it visually.
    return appState().HebrewDisplay ? item.mid(4) : item.left(item.size() - 4);
}

// The item expression of the topic to ot lists, evaluated by the engine as Dsc.
QString itemExpression(ShuaLevel level)
{
    struct Fields
    {
        const char* code;
        const char* description;
    };
    // Rows run from Topic in enum order; the topic's code is empty because its item shows no code.
    static const Fields fields[] = {{"", "NO0Teur"},
                                    {"SN0Siman", "SN0Teur"},
                                    {"SE0Seif", "SE0Teur"},
                                    {"SK0Seifk", "SK0Teur"},
                                    {"OT0Ot", "OT0Teur"}};
    const Fields& f = fields[int(level) - int(ShuaLevel::Topic)];
    const QString code = QLatin1String(f.code);
    const QString description = QLatin1String(f.description);
    // The topic returns before any index is taken, since its empty code has no character at index
    // 2.
    if (level == ShuaLevel::Topic) {
        return appState().HebrewDisplay
            ? QStringLiteral("' ' & IIf(Has_Musag, '*', ' ') & '  ' & NO0Teur")
            : QStringLiteral("NO_Teur & '  ' & IIf(Has_Musag, '*', ' ') & ' '");
    }
    // Right to left the code leads, which itemMatches tests with startsWith; visually the field
    // names take '_' for the '0' at index 2, so SN0Siman becomes SN_Siman, and the code trails.
    if (appState().HebrewDisplay)
        return code + QStringLiteral(" & ' ' & IIf(Has_Musag, '*', ' ') & '  ' & ") + description;
    QString visualCode = code;
    QString visualDescription = description;
    visualCode[2] = QLatin1Char('_');
    visualDescription[2] = QLatin1Char('_');
    return visualDescription + QStringLiteral(" & '  ' & IIf(Has_Musag, '*', ' ') & ' ' & ")
        + visualCode;
}

} // namespace

QString QuotedKey(const QString& text)
{
    // Example: ab'c becomes 'ab''c'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QLatin1Char('\'');
}

ShuaPickers::ShuaPickers(const std::array<platform::ComboSelector*, 6>& pickers)
    : pickers_(pickers)
{ }

platform::ComboSelector& ShuaPickers::picker(ShuaLevel level) const
{
    return *pickers_[std::size_t(level)];
}

QString& ShuaPickers::key(ShuaLevel level)
{
    // Any other level, Part and Topic included, gets OtKey; the shown callers pass only Siman to
    // Ot.
    switch (level) {
    case ShuaLevel::Siman:
        return SimanKey;
    case ShuaLevel::Seif:
        return SeifKey;
    case ShuaLevel::SeifKatan:
        return SeifKatanKey;
    default:
        return OtKey;
    }
}

bool ShuaPickers::refuse(ShuaLevel level, const QString& message)
{
    // Returns false so a check can end with return refuse(...); the focus moves while the caller's
    // Working guard is up, so left ignores it.
    ShowExclamation(ErrorTitle(), message);
    FocusAndSelect(picker(level));
    return false;
}

void FillShuaList(platform::ComboSelector& part)
{
    // Rebuilds the list from the SHUA table in NUMBER index order.
    part.clear();
    auto shua = appState().MainDb->openTable(QStringLiteral("SHUA"));
    shua->setIndex(QStringLiteral("NUMBER"));
    const bool rightToLeft = appState().HebrewDisplay;
    for (; !shua->eof(); shua->moveNext()) {
        const QString number = shua->value(QStringLiteral("Number")).toString();
        const QString name = NullToEmpty(
            shua->value(rightToLeft ? QStringLiteral("Shua0name") : QStringLiteral("Shua_name")));
        const QString marker = shua->value(QStringLiteral("Has_musag")).toBool()
            ? QStringLiteral("*")
            : QStringLiteral(" ");
        // The marker is * when Has_musag is set; the item data holds the number that ValidateShua
        // compares with the typed one.
        part.addItem(rightToLeft
                         ? number + QStringLiteral("  ") + marker + QStringLiteral("  ") + name
                         : name + QStringLiteral("  ") + marker + QStringLiteral("  ") + number);
        part.setItemData(part.newIndex(), shua->value(QStringLiteral("Number")).toInt());
    }
}

void ShuaPickers::FillShuaList()
{
    // Keeps the clear and refill from reaching changed and emptying the pickers below.
    const Working working(working_);
    tavlino::FillShuaList(picker(ShuaLevel::Part));
}

void ShuaPickers::changed(ShuaLevel level)
{
    // Ot has no level below, and ShuaLevel(int(Ot) + 1) would lie outside the enum.
    if (working_ == 0 && level != ShuaLevel::Ot)
        ClearBelow(ShuaLevel(int(level) + 1));
}

void ShuaPickers::ClearBelow(ShuaLevel from)
{
    // The setText calls below report changes; the guard keeps those reports from coming back here.
    const Working working(working_);
    for (int l = int(from); l <= int(ShuaLevel::Ot); ++l) {
        const auto level = ShuaLevel(l);
        picker(level).setText(QString());
        if (level == ShuaLevel::Topic) {
            ShuaTopicName.clear();
            ShuaTopicNumber = 0;
        } else {
            key(level).clear();
        }
        // The topic and the siman hang on the part, every other level on the one above it.
        const ShuaLevel governor = level == ShuaLevel::Siman ? ShuaLevel::Part : above(level);
        // Example: ClearBelow(Topic) with a part chosen enables Topic and Siman, whose governor is
        // Part, and disables Seif to Ot, whose governors were just emptied.
        picker(level).widget()->setEnabled(!IsBlank(picker(governor).text()));
    }
}

bool ShuaPickers::FillLevelList(ShuaLevel level)
{
    // A failed check above leaves the list as it was.
    if (!Validate(above(level), true))
        return false;
    fillList(level);
    return true;
}

void ShuaPickers::fillList(ShuaLevel level)
{
    const Working working(working_);
    const bool hebrew = appState().HebrewDisplay;
    // Every statement is restricted to the part; each lower level adds the keys of the levels
    // above it.
    const QString part = QuotedKey(ShuaNumber);
    QString sql;
    switch (level) {
    case ShuaLevel::Topic:
        sql = QStringLiteral("SELECT Number, ") + itemExpression(level)
            + QStringLiteral(" AS Dsc FROM NSH_NOSE WHERE NO_SHUA = ") + part;
        break;
    case ShuaLevel::Siman:
        sql = QStringLiteral("SELECT ") + itemExpression(level)
            + QStringLiteral(" AS Dsc FROM NSIMAN WHERE SN_SHUA = ") + part;
        // The siman list narrows to the topic only when a topic was matched.
        if (!IsBlank(ShuaTopicName))
            sql += QStringLiteral(" AND SN_NOSE = ") + QString::number(ShuaTopicNumber);
        break;
    case ShuaLevel::Seif:
        sql = QStringLiteral("SELECT ") + itemExpression(level)
            + QStringLiteral(" AS Dsc FROM NSEIF WHERE SE_SHUA = ") + part
            + FieldForm(QStringLiteral(" AND SE_SIMAN = ")) + QuotedKey(SimanKey);
        break;
    case ShuaLevel::SeifKatan:
        sql = QStringLiteral("SELECT ") + itemExpression(level)
            + QStringLiteral(" AS Dsc FROM NSEIFK WHERE SK_SHUA = ") + part
            + FieldForm(QStringLiteral(" AND SK_SIMAN = ")) + QuotedKey(SimanKey)
            + FieldForm(QStringLiteral(" AND SK_SEIF = ")) + QuotedKey(SeifKey);
        break;
    case ShuaLevel::Ot:
        sql = QStringLiteral("SELECT ") + itemExpression(level)
            + QStringLiteral(" AS Dsc FROM nOT WHERE OT_SHUA = ") + part
            + FieldForm(QStringLiteral(" AND OT_SIMAN")) + QStringLiteral(" = ")
            + QuotedKey(SimanKey) + FieldForm(QStringLiteral(" AND OT_SEIF"))
            + QStringLiteral(" = ") + QuotedKey(SeifKey)
            + FieldForm(QStringLiteral(" AND OT_SEIFK")) + QStringLiteral(" = ")
            + QuotedKey(SeifKatanKey);
        break;
    case ShuaLevel::Part:
        // The part list comes from FillShuaList, so the part picker is left untouched here.
        return;
    }
    ShowBusy();
    platform::ComboSelector& list = picker(level);
    // The typed text is kept across the clear so it can be matched or put back.
    const QString typed = list.text();
    list.clear();
    int chosen = -1;
    QString typedTopic = typed.trimmed();
    // A star typed where the marker sits (start right to left, end visually) is dropped before
    // matching descriptions, unless the text is a single character.
    if (level == ShuaLevel::Topic && typedTopic.size() > 1) {
        if (hebrew && typedTopic.startsWith(QLatin1Char('*')))
            typedTopic = typedTopic.mid(1).trimmed();
        else if (!hebrew && typedTopic.endsWith(QLatin1Char('*')))
            typedTopic = typedTopic.chopped(1).trimmed();
    }
    for (auto rs = appState().MainDb->openRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString item = NullToEmpty(rs->value(QStringLiteral("Dsc")));
        list.addItem(item);
        if (level == ShuaLevel::Topic)
            list.setItemData(list.newIndex(), rs->value(QStringLiteral("Number")).toInt());
        // The first matching item wins; topics match on their description, other levels on their
        // code.
        if (chosen < 0 && !IsBlank(typed)) {
            const bool matches = level == ShuaLevel::Topic
                ? itemMatches(topicDescription(item), typedTopic)
                : itemMatches(item, typed);
            if (matches)
                chosen = list.count() - 1;
        }
    }
    // With no match the typed text is put back, so the check that follows can refuse it.
    if (chosen >= 0)
        list.setListIndex(chosen);
    else
        list.setText(typed);
    ShowNormal();
}

void ShuaPickers::left(ShuaLevel level)
{
    // Leaving a picker checks it without requiring it, so a blank picker passes.
    if (working_ == 0)
        Validate(level, false);
}

bool ShuaPickers::Validate(ShuaLevel level, bool required)
{
    // Covers the recursion and any refusal's message box.
    const Working working(working_);
    switch (level) {
    case ShuaLevel::Part:
        return ValidateShua(required);
    case ShuaLevel::Topic:
        return ValidateShuaTopic();
    default:
        // Each level above is checked as required, so checking Ot rechecks Part through SeifKatan
        // in turn and refreshes their keys.
        if (!Validate(above(level), true))
            return false;
        return ValidateLevelEntry(level, required);
    }
}

bool ShuaPickers::ValidateShua(bool required)
{
    // Cleared first, so a blank or failed check leaves no stale part behind.
    ShuaNumber.clear();
    ShuaName.clear();
    platform::ComboSelector& part = picker(ShuaLevel::Part);
    const QString text = part.text();
    if (IsBlank(text))
        return required ? refuse(ShuaLevel::Part, PickByLanguage(MustSelectShua)) : true;
    // The number is read from the code word and compared with each item's data, not with the item
    // text.
    const double number = LeadingValue(keyPart(text));
    for (int i = 0; i < part.count(); ++i) {
        if (part.itemData(i) != number)
            continue;
        if (part.listIndex() != i)
            part.setListIndex(i);
        ShuaNumber = QString::number(part.itemData(i));
        const QString chosen = part.text();
        // Six characters are the number, two blanks, the marker and two blanks for a one-character
        // number: "1  *  name" right to left gives "name".
        ShuaName = appState().HebrewDisplay ? chosen.mid(6) : chosen.left(chosen.size() - 6);
        return true;
    }
    return refuse(ShuaLevel::Part, PickByLanguage(InvalidShua));
}

bool ShuaPickers::ValidateShuaTopic()
{
    // A topic needs a valid part even when the topic itself is blank.
    if (!ValidateShua(true))
        return false;
    ShuaTopicName.clear();
    ShuaTopicNumber = 0;
    platform::ComboSelector& topic = picker(ShuaLevel::Topic);
    if (IsBlank(topic.text()))
        return true;
    // Refills the topics of the current part, which also selects the first match.
    fillList(ShuaLevel::Topic);
    QString text = topic.text().trimmed();
    const bool hebrew = appState().HebrewDisplay;
    if (text.size() > 1) {
        if (hebrew && text.startsWith(QLatin1Char('*')))
            text = text.mid(1).trimmed();
        else if (!hebrew && text.endsWith(QLatin1Char('*')))
            text = text.chopped(1).trimmed();
    }
    // The topic is matched on its description, and its number comes from the item data, unlike the
    // lower levels.
    for (int i = 0; i < topic.count(); ++i) {
        const QString description = topicDescription(topic.itemText(i));
        if (!itemMatches(description, text))
            continue;
        if (topic.listIndex() != i)
            topic.setListIndex(i);
        ShuaTopicName = description;
        ShuaTopicNumber = int16_t(topic.itemData(i));
        return true;
    }
    return refuse(ShuaLevel::Topic, PickByLanguage(InvalidTopic));
}

bool ShuaPickers::ValidateLevelEntry(ShuaLevel level, bool required)
{
    // Cleared first so a failed check leaves no key behind.
    key(level).clear();
    platform::ComboSelector& list = picker(level);
    if (IsBlank(list.text()))
        return required ? refuse(level, PickByLanguage(levelTexts(level).must)) : true;
    fillList(level);
    // Example, right to left: "12 text" gives "12", and the first item starting with "12" is
    // taken; the key kept is the typed part, not the item text.
    const QString typed = keyPart(list.text());
    for (int i = 0; i < list.count(); ++i) {
        if (!itemMatches(list.itemText(i), typed))
            continue;
        if (list.listIndex() != i)
            list.setListIndex(i);
        key(level) = typed;
        return true;
    }
    return refuse(level, PickByLanguage(levelTexts(level).invalid));
}

bool ShuaPickers::ChapterSearch()
{
    const Working working(working_);
    AppState& s = appState();
    // The part is required; the topic adds no condition to the statement.
    if (!ValidateShua(true))
        return false;
    const bool hebrew = s.HebrewDisplay;
    QString sql = QStringLiteral("SELECT M_SHUA_N.MS_MUSAG, ")
        + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM M_SHUA_N INNER JOIN MUSAG ON M_SHUA_N.MS_MUSAG = MUSAG.NUMBER "
                         "WHERE M_SHUA_N.MS_SHUA = ")
        + QuotedKey(ShuaNumber);
    QString place = ShuaName;
    // With no siman a chosen topic narrows nothing, so the user confirms a search of the whole
    // part.
    if (IsBlank(picker(ShuaLevel::Siman).text())) {
        if (!IsBlank(picker(ShuaLevel::Topic).text())
            && !AskOkCancel(PickByLanguage(IncompleteTitle), PickByLanguage(IncompleteText)))
            return false;
    } else {
        struct Step
        {
            ShuaLevel level;
            const char* condition;
            const char* name;
        };
        static const Step steps[] = {
            {ShuaLevel::Siman, " AND MS_SIMAN = ", ", סימן "},
            {ShuaLevel::Seif, " AND MS_Seif = ", ", סעיף "},
            {ShuaLevel::SeifKatan, " AND MS_Seifk = ", ", ס\"ק "},
            {ShuaLevel::Ot, " AND MS_Ot = ", ", אות "},
        };
        for (const Step& step : steps) {
            // Conditions stop at the first blank picker, so pickers below a gap are not read.
            if (IsBlank(picker(step.level).text()))
                break;
            // Not required itself, but each call checks every level above as required, so a bad
            // entry at any level stops the search.
            if (!Validate(step.level, false))
                return false;
            const QString& levelKey = key(step.level);
            sql += FieldForm(QLatin1String(step.condition)) + QuotedKey(levelKey);
            // Right to left each level is appended with its label; visually the key alone goes in
            // front, so key 5 before "name" gives "5 ,name".
            place = hebrew ? place + QString::fromUtf8(step.name) + levelKey
                           : levelKey + QStringLiteral(" ,") + place;
        }
    }
    // Grouping lists each concept once, however many of its filings match.
    sql += QStringLiteral(" GROUP BY M_SHUA_N.MS_MUSAG, ")
        + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"));
    s.ConceptListSql = sql;
    s.PlaceDescription = place;
    return true;
}

} // namespace tavlino
