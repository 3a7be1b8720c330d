/*
 * Supplies text helpers for the sample data: Hebrew strings turned between logical and visual
 * order, sort keys without quote marks, numbers written in Hebrew letters, and a shared word
 * stock. Vocabulary::get builds its lists once from space- or bar-separated literals and returns
 * the same object on every call. The lists keep the order of their literals, so a seeded Rng that
 * picks from them by index gets the same words on every run. visualForm builds on visualOrder, and
 * hebrewNumeralMarked builds on hebrewNumeral.
 */
#include "sample/sample_text.h"

namespace tavlino::sample {

namespace {

// True for the 27 letters alef to tav of the Unicode Hebrew block, final forms included; vowel
// points, geresh and gershayim lie outside the range.
bool isHebrewLetter(QChar c)
{
    return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA;
}

// Splits on single spaces. Runs of spaces give no empty entries, so the literals may be wrapped
// and padded freely.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Splits on '|' for entries that contain spaces themselves. A trailing bar, as in the wrapped
// literals, adds no empty entry.
QStringList lines(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

} // namespace

// Example: "א(ב)" is reversed to ")ב(א", and each bracket is mirrored, giving "(ב)א".
QString visualOrder(const QString& text)
{
    // The result has the same length as the input and is written from its end, so every position
    // of the uninitialized buffer is filled exactly once.
    QString out(text.size(), Qt::Uninitialized);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        out[n - 1 - i] = text[i].mirroredChar();
    return out;
}

// Only the first non-space character decides. "שבת 5" is reversed, while "Shabbat שבת" and "12
// שבת" stay as they are. An empty or all-space text comes back unchanged.
QString visualForm(const QString& logical)
{
    for (QChar c : logical) {
        if (c == QLatin1Char(' '))
            continue;
        return isHebrewLetter(c) ? visualOrder(logical) : logical;
    }
    return logical;
}

// Drops the ASCII " and ' and the Hebrew geresh (U+05F3) and gershayim (U+05F4). Every other
// character, spaces included, is kept in order, so סי׳ gives סי.
QString sortKey(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QChar(0x05F3)
            || c == QChar(0x05F4))
            continue;
        out += c;
    }
    return out;
}

// Example 128: hundreds[1] is ק, and the rest 28 gives tens[2] כ and units[8] ח, so the result is
// קכח.
QString hebrewNumeral(int n)
{
    static const QString hundreds[]
        = {QStringLiteral(""),   QStringLiteral("ק"),  QStringLiteral("ר"),  QStringLiteral("ש"),
           QStringLiteral("ת"),  QStringLiteral("תק"), QStringLiteral("תר"), QStringLiteral("תש"),
           QStringLiteral("תת"), QStringLiteral("תתק")};
    static const QString tens[]
        = {QStringLiteral(""),  QStringLiteral("י"), QStringLiteral("כ"), QStringLiteral("ל"),
           QStringLiteral("מ"), QStringLiteral("נ"), QStringLiteral("ס"), QStringLiteral("ע"),
           QStringLiteral("פ"), QStringLiteral("צ")};
    static const QString units[]
        = {QStringLiteral(""),  QStringLiteral("א"), QStringLiteral("ב"), QStringLiteral("ג"),
           QStringLiteral("ד"), QStringLiteral("ה"), QStringLiteral("ו"), QStringLiteral("ז"),
           QStringLiteral("ח"), QStringLiteral("ט")};
    // The hundreds digit is taken modulo 10, so thousands are dropped: 1128 gives the same as 128,
    // and 0 gives an empty string.
    QString out = hundreds[(n / 100) % 10];
    const int rest = n % 100;
    // 15 and 16 are written as ט with ו or ז instead of tens plus units. Only the last two digits
    // are tested, so 115 gives קטו.
    if (rest == 15)
        return out + QStringLiteral("טו");
    if (rest == 16)
        return out + QStringLiteral("טז");
    return out + tens[rest / 10] + units[rest % 10];
}

QString hebrewNumeralMarked(int n)
{
    QString s = hebrewNumeral(n);
    // A single letter gets an apostrophe after it: 2 gives ב'.
    if (s.size() == 1)
        return s + QLatin1Char('\'');
    // Longer numerals get '"' before the last letter: 128 gives קכ"ח and 15 gives ט"ו.
    return s.left(s.size() - 1) + QLatin1Char('"') + s.right(1);
}

// A function-local static built by a lambda is initialized once, and C++ makes that first
// initialization thread-safe. Every caller then shares the same lists.
const Vocabulary& Vocabulary::get()
{
    static const Vocabulary v = [] {
        Vocabulary v;
        v.nouns = words(
            "שבת חג פסח סוכה לולב אתרוג שופר מצה חמץ כשרות בשר חלב עוף דגים יין לחם ברכה "
            "תפילה תפילין ציצית מזוזה טלית תורה כתובה קידושין גט נישואין אישה בעל אב בן בת "
            "יורש ירושה צוואה נזק שומר שכיר שכר הלוואה ריבית משכון ערבות מקח ממכר קנין שטר "
            "עדות דיין שכן חצר גדר בור מים מקוה טבילה טהרה טומאה נידה אבלות קבורה כהן לוי גר "
            "גיור מלאכה הבערה כיבוי בישול אפייה חשמל מעלית מקרר רפואה חולה סכנה נפש צדקה "
            "מעשר תרומה חלה ערלה כלאים שמיטה יובל קדושה כנסת מנין ציבור יחיד חזן רב תלמיד "
            "חכם מנהג איסור היתר ספק ודאי רוב מיעוט ביטול טעם בליעה כלי הגעלה ליבון קדרה "
            "סכין מליחה שחיטה טריפה נבלה בדיקה ניקור דם ביצה תולעים עירוב תחומין הוצאה רשות "
            "מוקצה שבות אמירה נכרי קטן גדול זמן לילה בוקר ערב חודש שנה מועד תענית אבל חתן כלה "
            "סעודה קידוש הבדלה נרות חנוכה פורים מגילה משלוח מתנות אביון הלל ספירה עומר שבועות "
            "ראש יום כיפור סליחות תשובה וידוי קרבן מקדש ירושלים עיר שדה כרם אילן פירות ירקות "
            "תבואה קמח שמן דבש מלח סוכר תבלין משקה שכר בית דירה שכירות משכיר שוכר פועל "
            "אומן מלווה לווה ערב פיקדון גניבה גזילה אבידה מציאה השבה הונאה מחיר מידה משקל "
            "מטבע כסף זהב שותפות עסק מסחר תחרות הסגת גבול קניין רוחני ספר דפוס כתיבה מחיקה "
            "שם מכתב עיתון טלפון מכונית נסיעה דרך ים אוניה מטוס גבול חוץ לארץ ירח שמש מזל "
            "חיה בהמה כלב חתול צער שחרור עבד שפחה יתום אלמנה גרושה נדר שבועה חרם הפרה התרה "
            "מצוה עבירה עונש קנס מלקות כרת נזיר מילה פדיון בכור לידה יולדת מינקת ילד חינוך "
            "כבוד מורא שלום אמת שקר לשון הרע רכילות נקמה נטירה אהבה שנאה ריב מחלוקת פשרה "
            "בורר שופט טוען נתבע תובע שבועת היסת הודאה חזקה מוחזק ראיה");
        v.englishWords = words("Shabbat Electricity Kashrut Eruv Elevator Medicine Daylight "
                               "Refrigerator Telephone Vaccination Surrogacy Copyright");
        // Mixes ASCII quote marks with the Hebrew geresh and gershayim, so both spellings occur in
        // the data. sortKey reduces both to the same letters.
        v.abbreviations = lines("סי'|שו\"ע|חז\"ל|ר\"ה|יוה\"כ|ס\"ת|או\"ח|יו\"ד|אה\"ע|חו\"מ|"
                                "בה\"כ|סי׳|שו״ת|מס׳|יו״ט|חוה\"מ|ק\"ש|ברה\"מ|ת\"ת|ע\"ה");
        v.stopWords = words("של את על עם אם או גם כי לא הוא היא זה זו מה מי אשר כל אל כמו "
                            "רק אבל אך יש אין כן לו לה בו בה the of and in a an to for on "
                            "is");
        v.connectors = words("של על עם לגבי אצל בזמן לאחר לפני בשעת במקום");
        v.prefixes = words("ב ה ל ו מ ש כ וה וב של שה מה בה לה כש");
        v.topicHeads = words("הלכות דיני מנהגי איסור היתר חיוב");
        v.bookFirst = words("אבני דברי שערי מנחת חלקת תורת עמק פני משכנות בית שבט משנת "
                            "אגרות ציץ יביע שואל חתם נודע מהר שארית זכרון עטרת אמרי");
        v.bookSecond = words("יעקב שלמה חיים יצחק אהרן צבי אליעזר משה יוסף דוד הלוי אומר "
                             "ומשיב סופר ביהודה ישראל נזר צדק אפרים יהושע מרדכי זהב חן");
        v.firstNames = words("משה יעקב אברהם יצחק שלמה חיים יוסף אליהו דוד מרדכי שמואל "
                             "צבי אהרן בנימין יהודה מנחם עזריאל זלמן ישראל נתן");
        v.lastNames = words("כהן לוי פרידמן רבינוביץ הורוביץ שפירא וייס גולדברג אייזנברג "
                            "קליין ברגר שטרן מרגליות אשכנזי עטיה מזרחי פינטו דיין טולידנו "
                            "אלפסי");
        // Several opinions are more than one word, so this list is bar-separated.
        v.shitot = lines("מותר|אסור|מותר בשעת הדחק|אסור מדרבנן|אסור מן התורה|צריך עיון|"
                         "יש להחמיר|יש להקל|תלוי במנהג המקום|פטור|חייב|כשר|פסול|"
                         "ספק ספיקא להקל|ראוי להחמיר לכתחילה|Permitted|Forbidden");
        v.textWords
            = words("ולכן אמנם מכל מקום כמבואר עיין בדברי הפוסקים נראה לי שיש לחלק בין כשאין "
                    "וכן כתב הגאון בתשובתו והביא ראיה מדברי הגמרא אלא שיש לדחות דשאני התם ולפי זה "
                    "נמצא שהדין תלוי באופן המעשה ובכוונת העושה והנה ידוע אשר נחלקו בזה הראשונים "
                    "ולדעת המחמירים אין להתיר אלא במקום הפסד מרובה ואולם לדעת המקילים מותר אף "
                    "לכתחילה והעיקר כדברי האחרונים שהכריעו להקל בשעת הדחק ובפרט כשיש עוד צירוף "
                    "ומסקנת הדברים שאין לשנות ממנהג המקום והשואל יעשה כפי הוראת רבו");
        v.englishConcepts = lines("Electricity on Shabbat|Use of an elevator on Shabbat|"
                                  "Kashrut of medicines|Daylight saving time and prayer times|"
                                  "Telephone answering machine on Shabbat|"
                                  "Copyright of printed books|Vaccination of children|"
                                  "Refrigerator door on Shabbat");
        v.englishText = words(
            "The question concerns whether one may rely on the lenient view when the loss is "
            "great and the custom of the place is unclear and the authorities differ about "
            "this case so the answer depends on the circumstances and on the intention of the "
            "person and in practice one should follow the ruling of a competent rabbi who "
            "knows the local custom see also the sources cited above and below");
        v.shuaParts = lines("אורח חיים|יורה דעה|אבן העזר|חושן משפט");
        v.sysInfoTopics
            = lines("הלכות השכמת הבוקר|הלכות ציצית|הלכות תפילין|הלכות ברכות השחר|הלכות קריאת שמע|"
                    "הלכות תפילה|הלכות נשיאת כפים|הלכות קריאת התורה|הלכות בית הכנסת|הלכות סעודה|"
                    "הלכות ברכות|הלכות שבת|הלכות עירובין|הלכות פסח|הלכות יום טוב|הלכות חול המועד|"
                    "הלכות תשעה באב|הלכות ראש השנה|הלכות יום הכיפורים|הלכות סוכה|הלכות לולב|"
                    "הלכות חנוכה|הלכות פורים|הלכות שחיטה|הלכות טריפות|הלכות בשר בחלב|הלכות תערובות|"
                    "הלכות מליחה|הלכות נדה|הלכות אבלות|הלכות צדקה|הלכות קידושין|הלכות גיטין|"
                    "הלכות נזיקין");
        // Only nouns is deduplicated, because its literal repeats words such as שכר and ערב.
        // removeDuplicates keeps the first occurrence, so the order, and with it any pick by
        // index, stays fixed.
        v.nouns.removeDuplicates();
        return v;
    }();
    return v;
}

} // namespace tavlino::sample
