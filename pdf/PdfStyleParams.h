#pragma once
// The parameters of one style: text values under names that compare without
// regard to the letter case of ASCII letters, each name at most once. The
// names the readers know are kept in slots of their own keys (one step to
// find); any other name in a table searched by its name. Each value keeps
// its trimmed form and whether that is an integer, worked out once when it
// is stored.

#include "pdf/PdfStyleKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TPdfStyleValue {
public:
    // The value as stored, untrimmed; empty when the parameter is not set.
    const std::string& Raw() const { return raw_; }
    // Without leading and trailing blanks and control characters; empty
    // when the value counts as not set.
    std::string_view Trimmed() const { return {raw_.data() + trimStart_, trimLength_}; }
    // Set to a value that is not blank.
    bool Counts() const { return trimLength_ != 0; }
    // The trimmed value is a signed 32-bit decimal integer (pdftext::TryStrToInt).
    bool IsInt() const { return isInt_; }
    std::int32_t Int() const { return int_; }
    // False when the value was stored already.
    bool Assign(std::string_view value);

private:
    std::string raw_;
    std::size_t trimStart_ = 0;
    std::size_t trimLength_ = 0;
    bool isInt_ = false;
    std::int32_t int_ = 0;
};

class TPdfStyleParams {
public:
    // The value stored under the name, or nullptr when it is not set.
    const TPdfStyleValue* Find(std::string_view name) const;
    const TPdfStyleValue* Find(TStyleKey key) const {
        const TPdfStyleValue& v = keyed_[static_cast<std::size_t>(key)];
        return v.Raw().empty() ? nullptr : &v;
    }
    // Stores the value under the name (replacing the value of that name in
    // any letter case); an empty value removes it. False when that changes
    // nothing.
    bool Set(std::string_view name, std::string_view value);
    bool Set(TStyleKey key, std::string_view value);

private:
    struct CaseHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct CaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::array<TPdfStyleValue, kStyleKeyCount> keyed_;
    std::unordered_map<std::string, TPdfStyleValue, CaseHash, CaseEqual> named_;
};
