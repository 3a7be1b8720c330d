#include "platform/db/jet_functions.h"

#include <cstring>

namespace tavlino::db {

namespace {

inline unsigned char asciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

inline bool isContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Characters (code points) in the first size bytes of UTF-8 text.
std::size_t countCharacters(const unsigned char* text, std::size_t size)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i)
        count += !isContinuationByte(text[i]);
    return count;
}

// InStr([start,] text, sought[, compare]): the 1-based character position of sought in text at
// or after start, 0 when absent, Null when text or sought is Null. compare 0 is exact; 1, or no
// compare at all, ignores letter case.
void jetInStr(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    int arg = 0;
    sqlite3_int64 start = 1;
    if (argc >= 3) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
            sqlite3_result_error(context, "InStr: the start position is Null", -1);
            return;
        }
        start = sqlite3_value_int64(argv[0]);
        if (start < 1) {
            sqlite3_result_error(context, "InStr: the start position must be 1 or more", -1);
            return;
        }
        arg = 1;
    }
    bool foldCase = true;
    if (argc == 4) {
        if (sqlite3_value_type(argv[3]) == SQLITE_NULL) {
            sqlite3_result_error(context, "InStr: the compare argument is Null", -1);
            return;
        }
        foldCase = sqlite3_value_int64(argv[3]) != 0;
    }
    sqlite3_value* textValue = argv[arg];
    sqlite3_value* soughtValue = argv[arg + 1];
    if (sqlite3_value_type(textValue) == SQLITE_NULL
        || sqlite3_value_type(soughtValue) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = sqlite3_value_text(textValue);
    const std::size_t textSize = std::size_t(sqlite3_value_bytes(textValue));
    const auto* sought = sqlite3_value_text(soughtValue);
    const std::size_t soughtSize = std::size_t(sqlite3_value_bytes(soughtValue));
    if (!text || !sought) {
        sqlite3_result_error_nomem(context);
        return;
    }

    // Skip to the start character.
    std::size_t from = 0;
    for (sqlite3_int64 skipped = 1; skipped < start; ++skipped) {
        if (from >= textSize) {
            sqlite3_result_int64(context, 0);
            return;
        }
        ++from;
        while (from < textSize && isContinuationByte(text[from]))
            ++from;
    }
    if (soughtSize == 0) {
        sqlite3_result_int64(context, from <= textSize ? start : 0);
        return;
    }
    const std::ptrdiff_t found
        = findBytes(reinterpret_cast<const char*>(text) + from, textSize - from,
                    reinterpret_cast<const char*>(sought), soughtSize, foldCase);
    if (found < 0) {
        sqlite3_result_int64(context, 0);
        return;
    }
    sqlite3_result_int64(context,
                         start + sqlite3_int64(countCharacters(text + from, std::size_t(found))));
}

} // namespace

std::ptrdiff_t findBytes(const char* haystack, std::size_t haystackSize, const char* needle,
                         std::size_t needleSize, bool foldCase)
{
    if (needleSize > haystackSize)
        return -1;
    if (!foldCase) {
        const void* hit = memmem(haystack, haystackSize, needle, needleSize);
        return hit ? static_cast<const char*>(hit) - haystack : -1;
    }
    const auto* h = reinterpret_cast<const unsigned char*>(haystack);
    const auto* n = reinterpret_cast<const unsigned char*>(needle);
    bool hasLetter = false;
    for (std::size_t i = 0; i < needleSize && !hasLetter; ++i)
        hasLetter = asciiLower(n[i]) != n[i] || (n[i] >= 'a' && n[i] <= 'z');
    if (!hasLetter)
        return findBytes(haystack, haystackSize, needle, needleSize, false);

    const unsigned char first = asciiLower(n[0]);
    const std::size_t last = haystackSize - needleSize;
    for (std::size_t p = 0; p <= last; ++p) {
        if (asciiLower(h[p]) != first)
            continue;
        std::size_t k = 1;
        while (k < needleSize && asciiLower(h[p + k]) == asciiLower(n[k]))
            ++k;
        if (k == needleSize)
            return std::ptrdiff_t(p);
    }
    return -1;
}

void registerJetFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (int argc = 2; argc <= 4; ++argc)
        sqlite3_create_function_v2(db, "InStr", argc, flags, nullptr, jetInStr, nullptr, nullptr,
                                   nullptr);
}

} // namespace tavlino::db
