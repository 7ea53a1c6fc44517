/*
 * Translates between character sets and code pages, and finds a character's byte in a code page.
 * Both set lookups search one list of pairs. Byte lookups use a table per code page, built on
 * first use and then kept, so later calls cost one index.
 */
#include "rtf/RtfEncoding.h"

#include "platform/core/CodePage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace rtf {
namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

constexpr CharsetCodePage kSets[] = {
    {0, 1252}, {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {186, 1257}, {177, 1255}, {178, 1256}, {163, 1258},
};

constexpr std::array<int, 9> kSwitchOrder = {1252, 1250, 1251, 1253, 1254, 1257, 1255, 1256, 1258};

// The bytes of the characters of the Basic Multilingual Plane in one code
// page, 0 where it has none (every character at or above 0x80 that it has
// takes a byte at or above 0x80).
std::vector<std::uint8_t> BuildTable(int codePage) {
    // Zero can mean "none" because only bytes from 0x80 up are entered.
    std::vector<std::uint8_t> table(0x10000, 0);
    for (int b = 0x80; b < 0x100; ++b) {
        const char32_t u = codepage::ToUnicode(codePage, static_cast<unsigned char>(b));
        // A byte is entered only if its character converts back to that same byte; the range test
        // comes first to keep the index inside the table.
        if (u < 0x10000 && codepage::FromUnicode(codePage, u) == b) table[u] = static_cast<std::uint8_t>(b);
    }
    return table;
}

const std::vector<std::uint8_t>* Table(int codePage) {
    static std::array<std::unique_ptr<std::vector<std::uint8_t>>, 9> tables;
    static std::array<std::once_flag, 9> once;
    if (codePage < 1250 || codePage > 1258) return nullptr;
    const auto k = static_cast<std::size_t>(codePage - 1250);
    // Threads asking for the same page at once wait for a single build. Page 1252 uses slot 2.
    std::call_once(once[k], [&] { tables[k] = std::make_unique<std::vector<std::uint8_t>>(BuildTable(codePage)); });
    return tables[k].get();
}

}  // namespace

int CodePageOfCharset(int charset) {
    for (const auto& s : kSets)
        if (s.charset == charset) return s.codePage;
    return 0;
}

int CharsetOfCodePage(int codePage) {
    for (const auto& s : kSets)
        if (s.codePage == codePage) return s.charset;
    return kAnsiCharset;
}

int ByteOf(int codePage, char32_t u) {
    // ASCII is answered before the page is looked at, so it succeeds for unsupported pages too,
    // and NUL gives 0, not -1.
    if (u < 0x80) return static_cast<int>(u);
    const std::vector<std::uint8_t>* table = Table(codePage);
    if (table == nullptr || u >= 0x10000) return -1;
    const std::uint8_t b = (*table)[u];
    return b == 0 ? -1 : b;
}

std::span<const int> SwitchCodePages() { return kSwitchOrder; }

}  // namespace rtf
