#pragma once
// Single-byte Windows code pages (1250..1258) and the conversion of their
// texts to and from Unicode. The program keeps every text as bytes of a code
// page (1252 unless said otherwise) and converts only where it meets Unicode.

#include <string>

namespace codepage {

// True for the code pages this module has tables for.
bool IsSupported(int codePage);

// The Unicode character of byte b in the code page. Bytes below 0x80 are
// ASCII; a byte the code page leaves undefined maps to itself (U+0080..U+00FF),
// as the system's conversion does, so nothing is lost on a round trip.
char32_t ToUnicode(int codePage, unsigned char b);

// The byte of character c in the code page, or -1 when it has none.
int FromUnicode(int codePage, char32_t c);

// Whole texts, UTF-8 on the Unicode side. Characters without a byte become '?'.
std::string ToUtf8(const std::string& text, int codePage = 1252);
std::string FromUtf8(const std::string& utf8, int codePage = 1252);

// A text the system gives (a file name, the reason of a failed call) as a
// text of the code page, for a message: the system's texts are UTF-8 here.
// Bytes that are not UTF-8 stay as they are.
std::string FromSystemText(const std::string& text, int codePage = 1252);

// The system's ANSI code page: the user's locale codeset when it is one of
// CP1250..CP1258 (LC_ALL, LC_CTYPE, LANG, in that order), else 1252.
int SystemAnsiCodePage();

}  // namespace codepage
