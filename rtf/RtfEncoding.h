#pragma once
// Character sets and code pages of rich text. A run's text is single-byte in
// the code page of its character set; a character that code page lacks is
// written in the first other supported code page that has it, with that code
// page's character set, as a rich-text control switches the set of such a
// character.

#include <span>

namespace rtf {

inline constexpr int kAnsiCharset = 0;
inline constexpr int kDefaultCharset = 1;
inline constexpr int kSymbolCharset = 2;

// The single-byte code page of a character set; 0 for the sets without one
// (DEFAULT, symbol, OEM, the Asian sets ...).
int CodePageOfCharset(int charset);
// The character set of a code page; ANSI for 1252 and for code pages without
// a set of their own.
int CharsetOfCodePage(int codePage);
// The byte of u in the code page (one of 1250..1258), or -1.
int ByteOf(int codePage, char32_t u);
// The code pages tried for a character that the run's code page lacks.
std::span<const int> SwitchCodePages();

}  // namespace rtf
