/*
 * Builds the table definitions, as column and index lists, for three sample databases: the main
 * one, the text one and the help one. Small helpers set each column's type and whether it is
 * required. bothForms adds paired visual and logical text columns. The MUSAG, SEFER, TAMZIT and
 * T_Nose_N builders are shared by the main and text databases, with flags choosing the variant.
 * tableNamed then finds one definition in a returned list.
 */
#include "sample/sample_schema.h"

#include <stdexcept>

namespace tavlino::sample {

using db::ColumnDef;
using db::ColumnType;
using db::IndexDef;
using db::TableDef;

namespace {

// Field order is name, type, size, required; size 0 is used for every non-text type.
ColumnDef number(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Long, 0, true};
}

ColumnDef smallNumber(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Integer, 0, true};
}

ColumnDef flag(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Boolean, 0, true};
}

// Text columns default to 255 characters and required; memo and binary columns below are always
// optional.
ColumnDef text(const char* name, int size = 255, bool required = true)
{
    return {QString::fromLatin1(name), ColumnType::Text, size, required};
}

ColumnDef memo(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Memo, 0, false};
}

ColumnDef binary(const char* name)
{
    return {QString::fromLatin1(name), ColumnType::Binary, 0, false};
}

// Columns enter the index in the order given. The index is not unique unless asked.
IndexDef index(const char* name, std::initializer_list<const char*> columns, bool unique = false)
{
    IndexDef def;
    def.name = QString::fromLatin1(name);
    for (const char* c : columns)
        def.columns.append({QString::fromLatin1(c), false});
    def.unique = unique;
    return def;
}

// A one-column unique index flagged primary; its name is given apart from the column, as in
// key("NUMBER", "Number").
IndexDef key(const char* name, const char* column)
{
    IndexDef def = index(name, {column}, true);
    def.primary = true;
    return def;
}

// A Hebrew display field in its visual and logical forms (XX_Name, XX0Name).
void bothForms(QList<ColumnDef>& columns, const char* visual, bool required = true, int size = 255)
{
    // The logical name swaps the first underscore for '0', e.g. "MS_Musag" gives "MS0Musag" and
    // "N3_NOSES3" gives "N30NOSES3". The visual name must hold an underscore. Both columns share
    // size and required.
    QString name = QString::fromLatin1(visual);
    columns.append({name, ColumnType::Text, size, required});
    name[name.indexOf(QLatin1Char('_'))] = QLatin1Char('0');
    columns.append({name, ColumnType::Text, size, required});
}

TableDef table(const char* name, QList<ColumnDef> columns, QList<IndexDef> indexes)
{
    return {QString::fromLatin1(name), std::move(columns), std::move(indexes)};
}

// The text database's variant adds a Picture column after the two name forms.
TableDef musag(bool withPicture)
{
    QList<ColumnDef> c {number("NUMBER")};
    bothForms(c, "MS_Musag");
    if (withPicture)
        c.append(binary("Picture"));
    return table("MUSAG", c, {key("NUMBER", "NUMBER")});
}

// With details, optional prefix (50 characters) and author forms and the ISEFER index are added.
// The SF1 columns and the NUMBER key are in both variants.
TableDef sefer(bool withDetails)
{
    QList<ColumnDef> c {number("Number")};
    bothForms(c, "SF_Sefer");
    if (withDetails) {
        bothForms(c, "SF_Prfx", false, 50);
        bothForms(c, "SF_Mehaber", false);
    }
    c.append({number("SF1Year"), text("SF1Sefer"), text("SF1Prfx", 50, false)});
    QList<IndexDef> i {key("NUMBER", "Number")};
    if (withDetails)
        i.append(index("ISEFER", {"SF1Sefer", "SF1Prfx", "Number"}));
    return table("SEFER", c, i);
}

// With text, the two memo columns come right after Number and Picture comes last. The key and both
// lookup indexes are the same in either variant.
TableDef tamzit(bool withText)
{
    QList<ColumnDef> c {number("Number")};
    if (withText)
        c.append({memo("Tz_Tamzit"), memo("Tz0Tamzit")});
    c.append({number("TZ_Shut"), number("TZ_Musag")});
    bothForms(c, "TZ_Mikum", true, 100);
    c.append(text("TZ1Mikum", 100));
    if (withText)
        c.append(binary("Picture"));
    return table(
        "TAMZIT", c,
        {key("NUMBER", "Number"), index("TZ_Shut", {"TZ_Shut"}), index("TZ_Musag", {"TZ_Musag"})});
}

TableDef tNoseN()
{
    return table("T_Nose_N", {number("TN_Tamzit"), number("TN_Nose")},
                 {index("TN_Tamzit", {"TN_Tamzit"}), index("TN_Nose", {"TN_Nose"})});
}

} // namespace

// Tables are returned in the order they are appended here.
QList<TableDef> mainDatabaseTables()
{
    QList<TableDef> t;
    t.append(musag(false));
    // The unique index on mn_musag allows at most one M_MAIN row per concept.
    t.append(table("M_MAIN", {number("mn_musag"), number("mn_main")},
                   {index("IMSN", {"mn_musag"}, true)}));
    {
        QList<ColumnDef> c {number("NUMBER")};
        bothForms(c, "ML_Mila", true, 50);
        c.append(text("ML1Mila", 50));
        // Each word is unique in its visual and in its logical form. I1MILOT pairs the ML1Mila
        // column with NUMBER and is not unique.
        t.append(
            table("MILOT", c,
                  {key("NUMBER", "NUMBER"), index("I_MILOT", {"ML_Mila"}, true),
                   index("I0MILOT", {"ML0Mila"}, true), index("I1MILOT", {"ML1Mila", "NUMBER"})}));
    }
    {
        // HASHMTA has no numeric key; uniqueness rests on each name form alone.
        QList<ColumnDef> c;
        bothForms(c, "HS_Mila", true, 50);
        t.append(
            table("HASHMTA", c,
                  {index("I_HASHMT", {"HS_Mila"}, true), index("I0HASHMT", {"HS0Mila"}, true)}));
    }
    {
        QList<ColumnDef> c;
        bothForms(c, "LD_Tzura", true, 50);
        c.append(number("LD_Mila"));
        t.append(table("L_DIM_N", c,
                       {index("I_LDND", {"LD_Tzura"}), index("I0LDND", {"LD0Tzura"}),
                        index("LD_Mila", {"LD_Mila"})}));
    }
    t.append(table("M_MILA_N", {number("ML_MILA"), number("ML_MUSAG")},
                   {index("ML_MILA", {"ML_MILA"}), index("ML_MUSAG", {"ML_MUSAG"})}));
    t.append(table("M_MSG_N", {number("MM_MUSAG"), number("MM_MSG")},
                   {index("MM_MUSAG", {"MM_MUSAG"}), index("MM_MSG", {"MM_MSG"})}));
    {
        // Location has two forms plus MU1Mikum. Shita is optional. IMSHM orders rows by concept,
        // book and then MU1Mikum.
        QList<ColumnDef> c {number("MU_Musag"), number("RefMusag"), number("MU_Sefer")};
        bothForms(c, "MU_Mikum", true, 100);
        c.append(text("MU1Mikum", 100));
        bothForms(c, "MU_Shita", false, 255);
        c.append({number("MU_Tamzit"), flag("MU_EXIST")});
        t.append(table("M_SHUT_N", c,
                       {index("IMSHM", {"MU_Musag", "MU_Sefer", "MU1Mikum"}),
                        index("RefMusag", {"RefMusag"}), index("MU_Sefer", {"MU_Sefer"}),
                        index("MU_Tamzit", {"MU_Tamzit"})}));
    }
    t.append(sefer(true));
    t.append(tamzit(false));
    t.append(table("T_MSG_N", {number("TM_TAMZIT"), number("TM_MUSAG")},
                   {index("TM_TAMZIT", {"TM_TAMZIT"}), index("TM_MUSAG", {"TM_MUSAG"})}));
    t.append(tNoseN());
    {
        // NT_SHUA1 is followed by eight Integer columns NT_NOSE2 to NT_NOSE9 and then NT_MUSAG.
        // INDX_N covers only the first three levels.
        QList<ColumnDef> c {smallNumber("NT_SHUA1")};
        for (int level = 2; level <= 9; ++level)
            c.append({QStringLiteral("NT_NOSE%1").arg(level), ColumnType::Integer, 0, true});
        c.append(number("NT_MUSAG"));
        t.append(table("NOSETREE", c,
                       {index("INDX_M", {"NT_MUSAG"}),
                        index("INDX_N", {"NT_SHUA1", "NT_NOSE2", "NT_NOSE3"})}));
    }
    {
        QList<ColumnDef> c {smallNumber("Number")};
        bothForms(c, "T_NOSES1");
        t.append(table("NOSE1", c, {key("NUMBER", "Number")}));
    }
    // Builds NOSE2 to NOSE9. QString::arg fills both %1 markers, so level 4 gives columns
    // N4_NOSES4 and N40NOSES4. Only level 2 gets the extra N21NOSES2 column and the INOSE2 index.
    for (int level = 2; level <= 9; ++level) {
        QList<ColumnDef> c {smallNumber("Number")};
        const QByteArray visual = QStringLiteral("N%1_NOSES%1").arg(level).toLatin1();
        bothForms(c, visual.constData());
        QList<IndexDef> i {key("NUMBER", "Number")};
        if (level == 2) {
            c.append(text("N21NOSES2"));
            i.append(index("INOSE2", {"N21NOSES2", "Number"}));
        }
        // Built with braces rather than table() because the name is already a QString.
        t.append({QStringLiteral("NOSE%1").arg(level), c, i});
    }
    {
        QList<ColumnDef> c {number("Number")};
        bothForms(c, "Shua_name", true, 50);
        c.append(flag("Has_musag"));
        t.append(table("SHUA", c, {key("NUMBER", "Number")}));
    }
    {
        QList<ColumnDef> c {number("Number"), text("NO_SHUA", 10)};
        bothForms(c, "NO_Teur");
        c.append(flag("Has_Musag"));
        t.append(table("NSH_NOSE", c,
                       {key("NUMBER", "Number"), index("NO_SHUA", {"NO_SHUA", "Number"})}));
    }
    {
        // NSIMAN, NSEIF, NSEIFK and nOT each hold the visual and logical forms of their own level
        // and the levels above it. Each index takes the SHUA text first, followed by visual-form
        // columns only.
        QList<ColumnDef> c {text("SN_SHUA", 10), number("SN_NOSE")};
        bothForms(c, "SN_Siman", true, 20);
        bothForms(c, "SN_Teur");
        c.append(flag("Has_Musag"));
        t.append(table("NSIMAN", c, {index("SN_SHUA", {"SN_SHUA", "SN_NOSE"})}));
    }
    {
        QList<ColumnDef> c {text("SE_SHUA", 10)};
        bothForms(c, "SE_SIMAN", true, 20);
        bothForms(c, "SE_Seif", true, 20);
        bothForms(c, "SE_Teur");
        c.append(flag("Has_Musag"));
        t.append(table("NSEIF", c, {index("SE_SHUA", {"SE_SHUA", "SE_SIMAN"})}));
    }
    {
        QList<ColumnDef> c {text("SK_SHUA", 10)};
        bothForms(c, "SK_SIMAN", true, 20);
        bothForms(c, "SK_SEIF", true, 20);
        bothForms(c, "SK_Seifk", true, 20);
        bothForms(c, "SK_Teur");
        c.append(flag("Has_Musag"));
        t.append(table("NSEIFK", c, {index("SK_SHUA", {"SK_SHUA", "SK_SIMAN", "SK_SEIF"})}));
    }
    {
        QList<ColumnDef> c {text("OT_SHUA", 10)};
        bothForms(c, "OT_SIMAN", true, 20);
        bothForms(c, "OT_SEIF", true, 20);
        bothForms(c, "OT_SEIFK", true, 20);
        bothForms(c, "OT_Ot", true, 20);
        bothForms(c, "OT_Teur");
        c.append(flag("Has_Musag"));
        t.append(
            table("nOT", c, {index("OT_SHUA", {"OT_SHUA", "OT_SIMAN", "OT_SEIF", "OT_SEIFK"})}));
    }
    {
        QList<ColumnDef> c {number("MS_MUSAG"), text("MS_SHUA", 10)};
        // Levels below the deepest one given hold the empty text, so they are not required.
        bothForms(c, "MS_SIMAN", false, 20);
        bothForms(c, "MS_Seif", false, 20);
        bothForms(c, "MS_Seifk", false, 20);
        bothForms(c, "MS_Ot", false, 20);
        t.append(
            table("M_SHUA_N", c,
                  {index("MS_MUSAG", {"MS_MUSAG"}), index("MS_SHUA", {"MS_SHUA", "MS_SIMAN"})}));
    }
    {
        // SysInfo is a name/value store; its unique Name index allows one row per name.
        QList<ColumnDef> c {text("Name", 50)};
        bothForms(c, "Fld_Text", false);
        t.append(table("SysInfo", c, {index("Name", {"Name"}, true)}));
    }
    return t;
}

// The text database reuses four main-database builders: MUSAG with Picture, TAMZIT with its memo
// texts and Picture, and SEFER without author or prefix columns.
QList<TableDef> textDatabaseTables()
{
    return {musag(true), tamzit(true), sefer(false), tNoseN()};
}

QList<TableDef> helpDatabaseTables()
{
    // PointCode is unique, so each point maps to one help code, while many points may share a
    // HelpCode. Texts holds the English and Hebrew memo for each code.
    return {table("Map", {smallNumber("PointCode"), smallNumber("HelpCode")},
                  {index("PointCode", {"PointCode"}, true), index("HelpCode", {"HelpCode"})}),
            table("Texts", {smallNumber("Number"), memo("EngText"), memo("HebText")},
                  {key("Number", "Number")})};
}

// A linear, case-insensitive search over the list that returns the first match. The reference
// stays valid only while the given list lives. An unknown name throws std::logic_error.
const TableDef& tableNamed(const QList<TableDef>& tables, const QString& name)
{
    for (const TableDef& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw std::logic_error("no sample table " + name.toStdString());
}

} // namespace tavlino::sample
