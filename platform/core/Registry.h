#pragma once
// The per-user settings store that stands in for the system registry. A
// Registry object is used the way the program uses the registry: create one,
// open a key, read or write a few typed values, close it (or drop it).
//
// All keys and values live in one small text file of the current user,
// $XDG_CONFIG_HOME/vantrell/registry (default ~/.config/vantrell/registry):
//
//     # comment
//     [\Software\Vantrell\Ver36\Printer]
//     DeviceName=string:Office printer
//     UseDefault=integer:1
//
// Names and string values are byte texts; bytes below 0x20, 0x7F, '\', '='
// (in names), ']' (in keys) are written as \xHH. Every write rewrites the whole
// file through a temporary file in the same folder and a rename, so the file
// is never left half written. A file that cannot be parsed is never
// overwritten: opening it raises an Exception naming the file and the line.

#include <map>
#include <string>
#include <utility>

#include "platform/core/Exception.h"

namespace platform {

class Registry {
public:
    // The store of the current user (see above).
    Registry();
    // A store in the given file (tests, tools).
    explicit Registry(std::string filePath);

    static std::string DefaultFilePath();
    const std::string& FilePath() const { return filePath_; }

    // Opens a key ("\A\B" or "A\B"); with canCreate a missing key is created
    // (written at once). False when the key is missing and may not be created,
    // or the file cannot be read or written. A damaged file raises Exception.
    bool OpenKey(const std::string& key, bool canCreate);
    void CloseKey();
    bool HasCurrentKey() const { return open_; }

    bool ValueExists(const std::string& name) const;
    // Empty when the value is missing; "Failed to get data for '%s'" when it
    // is not a string.
    std::string ReadString(const std::string& name) const;
    // "Failed to get data for '%s'" when the value is missing or not an integer.
    int ReadInteger(const std::string& name) const;
    // Store the value and write the file at once; "Failed to set data for
    // '%s'" when no key is open or the file cannot be written.
    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int value);

private:
    struct Value {
        bool isInteger = false;
        std::string text;
        int number = 0;
    };
    using Key = std::map<std::string, Value>;

    void SetValue(const std::string& name, const Value& value);
    const Value* Find(const std::string& name) const;
    bool Save() const;

    std::string filePath_;
    std::string key_;
    bool open_ = false;
    // Keys and value names compare without regard to case, as in the
    // registry; the maps are indexed by the lower-case form and remember the
    // spelling they were written with.
    std::map<std::string, Key> keys_;
    std::map<std::string, std::string> keyNames_;
    std::map<std::pair<std::string, std::string>, std::string> names_;  // (key, name) -> spelling
};

}  // namespace platform
