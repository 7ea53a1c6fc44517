/*
 * Stores style parameters and works out the trimmed range and integer form of a value as it is
 * assigned. Finding and setting by name both try for a key first, so a name with a key never lands
 * in the named table.
 */
#include "pdf/PdfStyleParams.h"

#include "pdf/PdfText.h"

bool TPdfStyleValue::Assign(std::string_view value) {
    // Compares the untrimmed text: " 5" after "5" counts as a change.
    if (value == raw_) return false;
    raw_ = value;
    const std::string_view trimmed = pdftext::Trim(raw_);
    // Kept as an offset, not a pointer, so that it still holds when the value is copied or moved
    // with its string.
    trimStart_ = static_cast<std::size_t>(trimmed.data() - raw_.data());
    trimLength_ = trimmed.size();
    int_ = 0;
    isInt_ = pdftext::TryStrToInt(trimmed, int_);
    return true;
}

// FNV-1a over the upper-cased bytes: names equal without regard to case
// hash alike.
std::size_t TPdfStyleParams::CaseHash::operator()(std::string_view name) const {
    std::size_t h = 14695981039346656037ULL;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(pdftext::UpperChar(c));
        h *= 1099511628211ULL;
    }
    return h;
}

// Must treat the same letters as equal as CaseHash does, or equal names could hash apart and be
// stored twice.
bool TPdfStyleParams::CaseEqual::operator()(std::string_view a, std::string_view b) const {
    return pdftext::SameText(a, b);
}

const TPdfStyleValue* TPdfStyleParams::Find(std::string_view name) const {
    if (const auto key = StyleKeyOf(name)) return Find(*key);
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : &it->second;
}

bool TPdfStyleParams::Set(TStyleKey key, std::string_view value) {
    return keyed_[static_cast<std::size_t>(key)].Assign(value);
}

bool TPdfStyleParams::Set(std::string_view name, std::string_view value) {
    if (const auto key = StyleKeyOf(name)) return Set(*key, value);
    const auto it = named_.find(name);
    if (value.empty()) {
        if (it == named_.end()) return false;
        named_.erase(it);
        return true;
    }
    if (it != named_.end()) return it->second.Assign(value);
    // The value is not empty here, so assigning it to the new, empty entry reports a change.
    return named_[std::string(name)].Assign(value);
}
