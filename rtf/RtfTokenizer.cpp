#include "rtf/RtfTokenizer.h"

#include <array>
#include <limits>

namespace rtf {
namespace {

constexpr std::size_t kMaxWordLength = 32;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes that end a run of plain text.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    for (const char c : {'\\', '{', '}', '\r', '\n', '\0'}) special[static_cast<unsigned char>(c)] = true;
    return special;
}();

bool IsSpecial(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

}  // namespace

Token Tokenizer::Next() {
    Token t;
    while (pos_ < in_.size()) {
        const char c = in_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            t.kind = TokenKind::GroupStart;
            return t;
        case '}':
            ++pos_;
            t.kind = TokenKind::GroupEnd;
            return t;
        case '\\':
            ++pos_;
            return AfterBackslash();
        case '\r':
        case '\n':
        case '\0':
            ++pos_;  // not part of the text
            continue;
        default: {
            const std::size_t start = pos_;
            while (pos_ < in_.size() && !IsSpecial(in_[pos_])) ++pos_;
            t.kind = TokenKind::Text;
            t.word = in_.substr(start, pos_ - start);
            return t;
        }
        }
    }
    return t;
}

Token Tokenizer::AfterBackslash() {
    Token t;
    if (pos_ >= in_.size()) return t;
    const char c = in_[pos_];
    if (IsLetter(c)) return ControlWord();
    ++pos_;
    if (c == '\r' || c == '\n') {  // a backslash before a line end is a paragraph end
        t.kind = TokenKind::Word;
        t.word = "par";
        return t;
    }
    if (c == '\'') {
        const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
        const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
        if (high >= 0 && low >= 0) {
            pos_ += 2;
            t.kind = TokenKind::Hex;
            t.ch = static_cast<char>(high * 16 + low);
            return t;
        }
    }
    t.kind = TokenKind::Symbol;
    t.ch = c;
    return t;
}

Token Tokenizer::ControlWord() {
    Token t;
    t.kind = TokenKind::Word;
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    if (pos_ - start <= kMaxWordLength) t.word = in_.substr(start, pos_ - start);
    const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    if (pos_ < in_.size() && IsDigit(in_[pos_])) {
        constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
        std::int64_t value = 0;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            if (value <= kLimit) value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (value > kLimit) value = kLimit;
        t.hasParam = true;
        t.param = static_cast<std::int32_t>(negative ? -value : value);
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    if (t.word == "bin" && t.hasParam) {
        const std::size_t n = t.param > 0 ? static_cast<std::size_t>(t.param) : 0;
        const std::size_t take = n < in_.size() - pos_ ? n : in_.size() - pos_;
        t.kind = TokenKind::Binary;
        t.word = in_.substr(pos_, take);
        pos_ += take;
    }
    return t;
}

}  // namespace rtf
