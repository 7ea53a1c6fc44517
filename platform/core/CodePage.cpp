/*
 * Converts texts between single-byte code pages and UTF-8, one character at a time with char32_t
 * as the middle step. ToUtf8 looks bytes up in a table, and FromUtf8 searches the same table
 * backwards. The tables cover bytes 0x80 to 0xFF, with 0 for an undefined byte, and an unsupported
 * code page falls back to the table of 1252.
 */
#include "platform/core/CodePage.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/CodePageTables.inc"

namespace codepage {
namespace {

const char32_t* Table(int codePage) {
    using namespace codepage_tables;
    switch (codePage) {
    case 1250: return kCp1250;
    case 1251: return kCp1251;
    case 1252: return kCp1252;
    case 1253: return kCp1253;
    case 1254: return kCp1254;
    case 1255: return kCp1255;
    case 1256: return kCp1256;
    case 1257: return kCp1257;
    case 1258: return kCp1258;
    default: return nullptr;
    }
}

// U+20AC, for example, takes the three-byte form E2 82 AC, with six bits of the character in each
// byte after the first.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; a malformed byte is taken as U+FFFD.
char32_t NextUtf8(const std::string& text, size_t& i) {
    // i must lie inside the text. The lead byte is consumed even when it is malformed, so a
    // caller's loop moves on with every call.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed but decoded next on its own: C3 41 gives
        // U+FFFD and then the letter A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

}  // namespace

bool IsSupported(int codePage) { return Table(codePage) != nullptr; }

char32_t ToUnicode(int codePage, unsigned char b) {
    if (b < 0x80) return b;
    const char32_t* table = Table(codePage);
    if (!table) table = Table(1252);
    const char32_t c = table[b - 0x80];
    return c ? c : static_cast<char32_t>(b);
}

int FromUnicode(int codePage, char32_t c) {
    // Returning ASCII first also keeps U+0000 from matching the 0 that marks an undefined byte in
    // the table.
    if (c < 0x80) return static_cast<int>(c);
    const char32_t* table = Table(codePage);
    if (!table) table = Table(1252);
    for (int i = 0; i < 128; ++i)
        if (table[i] == c) return 0x80 + i;
    // Undefined bytes round-trip as U+0080..U+00FF.
    if (c >= 0x80 && c <= 0xFF && table[c - 0x80] == 0) return static_cast<int>(c);
    return -1;
}

std::string ToUtf8(const std::string& text, int codePage) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char ch : text) AppendUtf8(out, ToUnicode(codePage, static_cast<unsigned char>(ch)));
    return out;
}

std::string FromUtf8(const std::string& utf8, int codePage) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const int b = FromUnicode(codePage, NextUtf8(utf8, i));
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string FromSystemText(const std::string& text, int codePage) {
    // The whole text is checked before any of it is converted, so one malformed sequence returns
    // everything unchanged instead of a half-converted mixture.
    for (size_t i = 0; i < text.size();)
        if (NextUtf8(text, i) == 0xFFFD) return text;
    return FromUtf8(text, codePage);
}

int SystemAnsiCodePage() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. The first one with a value decides alone, even when
        // it names no codeset and the answer is 1252.
        if (!value || !*value) continue;
        std::string v(value);
        const auto dot = v.find('.');
        if (dot == std::string::npos) return 1252;
        std::string codeset;
        for (size_t i = dot + 1; i < v.size() && v[i] != '@'; ++i)
            codeset += static_cast<char>(std::toupper(static_cast<unsigned char>(v[i])));
        // "ru_RU.cp1251" gives the codeset CP1251 and the result 1251, while "UTF-8" matches no
        // prefix and ends in 1252.
        for (const std::string prefix : {"CP", "WINDOWS-", "WINDOWS"}) {
            if (codeset.rfind(prefix, 0) == 0) {
                // atoi gives 0 when no digits follow the prefix, and IsSupported refuses that.
                const int cp = std::atoi(codeset.c_str() + prefix.size());
                if (IsSupported(cp)) return cp;
            }
        }
        return 1252;
    }
    return 1252;
}

}  // namespace codepage
