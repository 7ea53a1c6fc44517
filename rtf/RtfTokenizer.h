#pragma once
// Splits RTF into its tokens: group starts and ends, control words with their
// optional parameter, control symbols, hexadecimal bytes (\'hh), runs of
// plain text and the binary data of \bin. It knows nothing of what they mean.
// Any input gives tokens: a control word longer than 32 letters comes as an
// empty word, a parameter beyond the 32-bit range stops at its limit, \bin
// takes at most the bytes that are left, and the end of the input ends all.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rtf {

enum class TokenKind { GroupStart, GroupEnd, Word, Symbol, Hex, Text, Binary, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view word;  // Word: its letters; Text and Binary: the bytes
    bool hasParam = false;  // Word
    std::int32_t param = 0;
    char ch = 0;  // Symbol: the character after the backslash; Hex: the byte
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view input) : in_(input) {}
    Token Next();

private:
    Token ControlWord();
    Token AfterBackslash();

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace rtf
