#pragma once
// A font resource of the open document: its key, its resource name ("/F"
// and its place in the canvas font list) and the object number of its font
// dictionary, which the shared resources list at the end of the document.

#include <cstdint>
#include <string>
#include <utility>

class TPdfFont {
public:
    explicit TPdfFont(std::string key) : key_(std::move(key)) {}
    TPdfFont(const TPdfFont&) = delete;
    TPdfFont& operator=(const TPdfFont&) = delete;
    virtual ~TPdfFont() = default;

    const std::string& Key() const { return key_; }
    const std::string& ResourceName() const { return resourceName_; }
    void SetResourceName(std::string name) { resourceName_ = std::move(name); }
    std::int32_t FontDictNumber() const { return fontDictNumber_; }
    void SetFontDictNumber(std::int32_t number) { fontDictNumber_ = number; }

private:
    std::string key_;
    std::string resourceName_;
    std::int32_t fontDictNumber_ = 0;
};
