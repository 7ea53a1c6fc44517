/*
 * Keeps typed values under case-insensitive keys in a text file and works on a parsed copy in
 * memory. OpenKey reads and parses the whole file and selects one key; the read methods then
 * answer from that copy through Find, so they show the file as it was at the last open or write. A
 * write goes through SetValue, which opens the key again to reload the file, changes one value and
 * has Save write everything back. A key counts as open only after the whole file has parsed, so a
 * damaged file never reaches Save.
 */
#include "platform/core/Registry.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/CodePage.h"

namespace platform {
namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Covers what the line format itself uses: control bytes, which include the line breaks, the
// backslash that starts an escape, and the delimiters in special that matter for the text at hand.
bool NeedsEscape(unsigned char c, const char* special) {
    return c < 0x20 || c == 0x7F || c == '\\' || std::strchr(special, c) != nullptr;
}

// With '=' in special, a name a=b becomes a\x3Db: the byte is 0x3D, its high half 3 gives the
// digit 3 and its low half 13 gives D.
std::string Escape(const std::string& text, const char* special) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (NeedsEscape(c, special)) {
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The reverse of Escape, which also takes lower-case hex digits. \x41 gives A (4 * 16 + 1 = 65); a
// backslash without x and two hex digits after it, as in \x4, makes the whole text fail.
std::optional<std::string> Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
        const int hi = HexValue(text[i + 2]);
        const int lo = HexValue(text[i + 3]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 3;
    }
    return out;
}

std::string NormalKey(const std::string& key) {
    std::string k = key;
    while (!k.empty() && k.front() == '\\') k.erase(k.begin());
    while (!k.empty() && k.back() == '\\') k.pop_back();
    return "\\" + k;
}

// Folds ASCII letters only, so the result does not depend on the locale; other bytes must match
// exactly.
std::string Lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

Exception Damaged(const std::string& path, int line, const std::string& what) {
    return Exception("The settings file \"" + codepage::FromSystemText(path) + "\" is damaged (line " + std::to_string(line) +
                     ": " + what + "). It is left as it is; repair or remove it.");
}

// Missing counts as an empty store, but Unreadable must not, or the next write would replace
// settings that could not be read.
enum class ReadStatus { Ok, Missing, Unreadable };

ReadStatus ReadWholeFile(const std::string& path, std::string& content) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadStatus::Unreadable : ReadStatus::Ok;
}

// Creates missing parents first, with access for the user alone (0700). The recursion ends at a
// path that exists, or where no parent is left to split off.
bool MakeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const auto slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
    // Another process may have made the folder since the stat, so EEXIST counts as success.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the file through a temporary file beside it and a rename.
bool ReplaceFile(const std::string& path, const std::string& data) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    if (!MakeFolders(folder)) return false;
    // The temporary file has to be in the target's folder, because rename cannot move a file
    // across file systems.
    std::string temp = path + ".XXXXXX";
    // mkstemp puts the chosen name into its argument, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(name.data(), path.c_str()) != 0) {
        ::unlink(name.data());
        return false;
    }
    return true;
}

}  // namespace

Registry::Registry() : Registry(DefaultFilePath()) {}

Registry::Registry(std::string filePath) : filePath_(std::move(filePath)) {}

// A relative XDG_CONFIG_HOME is ignored, and an unset or empty HOME is replaced by the home folder
// from the user database.
std::string Registry::DefaultFilePath() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string h = home && home[0] ? home : "";
        if (h.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid())) h = pw->pw_dir;
        }
        base = h + "/.config";
    }
    return base + "/vantrell/registry";
}

bool Registry::OpenKey(const std::string& key, bool canCreate) {
    // Closing first means that a failed or throwing open leaves no key open, so SetValue refuses
    // to save maps that are only partly filled.
    CloseKey();
    std::string content;
    const ReadStatus status = ReadWholeFile(filePath_, content);
    if (status == ReadStatus::Unreadable) return false;
    keys_.clear();
    keyNames_.clear();
    names_.clear();

    std::istringstream in(content);
    std::string line;
    int number = 0;
    std::string current;
    bool inKey = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Comment lines are not stored, so the next write drops them.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // A lone '[' fails here too, so the line has at least two characters when size() - 2
            // is taken below.
            if (line.back() != ']') throw Damaged(filePath_, number, "a key line must end with ']'");
            const auto name = Unescape(line.substr(1, line.size() - 2));
            if (!name) throw Damaged(filePath_, number, "bad escape in the key name");
            current = Lower(NormalKey(*name));
            if (keys_.count(current)) throw Damaged(filePath_, number, "the key appears twice");
            // Enters the key even when no values follow, so that an empty key exists.
            keys_[current];
            keyNames_[current] = NormalKey(*name);
            inKey = true;
            continue;
        }
        if (!inKey) throw Damaged(filePath_, number, "a value before the first key");
        // The first '=' ends the name, because Save writes one inside a name as \x3D; later ones
        // belong to the value.
        const auto eq = line.find('=');
        if (eq == std::string::npos) throw Damaged(filePath_, number, "expected name=type:value");
        const auto name = Unescape(line.substr(0, eq));
        if (!name || name->empty()) throw Damaged(filePath_, number, "bad value name");
        const std::string rest = line.substr(eq + 1);
        Value value;
        if (rest.rfind("string:", 0) == 0) {
            const auto text = Unescape(rest.substr(7));
            if (!text) throw Damaged(filePath_, number, "bad escape in the string value");
            value.text = *text;
        } else if (rest.rfind("integer:", 0) == 0) {
            const std::string digits = rest.substr(8);
            char* end = nullptr;
            errno = 0;
            const long long n = std::strtoll(digits.c_str(), &end, 10);
            // strtoll skips leading spaces, accepts a plus sign and stops at the first character
            // it cannot use, hence the extra tests. 12x leaves end at the x, and 2147483648 fits
            // long long but exceeds INT_MAX.
            if (digits.empty() || *end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX ||
                digits[0] == ' ' || digits[0] == '+')
                throw Damaged(filePath_, number, "bad integer value");
            value.isInteger = true;
            value.number = static_cast<int>(n);
        } else {
            throw Damaged(filePath_, number, "unknown value type");
        }
        auto& values = keys_[current];
        if (values.count(Lower(*name))) throw Damaged(filePath_, number, "the value appears twice");
        values[Lower(*name)] = value;
        names_[{current, Lower(*name)}] = *name;
    }

    const std::string wanted = Lower(NormalKey(key));
    if (!keys_.count(wanted)) {
        if (!canCreate) return false;
        keys_[wanted];
        keyNames_[wanted] = NormalKey(key);
        if (!Save()) return false;
    }
    key_ = wanted;
    open_ = true;
    return true;
}

void Registry::CloseKey() {
    open_ = false;
    key_.clear();
}

// The result points into keys_, which OpenKey clears, so it must not be kept across an open or a
// write.
const Registry::Value* Registry::Find(const std::string& name) const {
    if (!open_) return nullptr;
    const auto k = keys_.find(key_);
    if (k == keys_.end()) return nullptr;
    const auto v = k->second.find(Lower(name));
    return v == k->second.end() ? nullptr : &v->second;
}

bool Registry::ValueExists(const std::string& name) const { return Find(name) != nullptr; }

std::string Registry::ReadString(const std::string& name) const {
    const Value* v = Find(name);
    if (!v) return {};
    if (v->isInteger) throw Exception("Failed to get data for '" + name + "'");
    return v->text;
}

int Registry::ReadInteger(const std::string& name) const {
    const Value* v = Find(name);
    if (!v || !v->isInteger) throw Exception("Failed to get data for '" + name + "'");
    return v->number;
}

void Registry::WriteString(const std::string& name, const std::string& value) {
    Value v;
    v.text = value;
    SetValue(name, v);
}

void Registry::WriteInteger(const std::string& name, int value) {
    Value v;
    v.isInteger = true;
    v.number = value;
    SetValue(name, v);
}

void Registry::SetValue(const std::string& name, const Value& value) {
    if (!open_ || name.empty()) throw Exception("Failed to set data for '" + name + "'");
    // The key and its spelling are copied because OpenKey clears key_ and keyNames_ while it still
    // needs its argument.
    const std::string key = key_;
    const auto known = keyNames_.find(key);
    const std::string keyName = known == keyNames_.end() ? key : known->second;
    // Take up what others wrote since the key was opened (a damaged file
    // raises here and stays untouched).
    if (!OpenKey(keyName, true)) throw Exception("Failed to set data for '" + name + "'");
    keys_[key_][Lower(name)] = value;
    names_[{key_, Lower(name)}] = name;
    if (!Save()) throw Exception("Failed to set data for '" + name + "'");
}

// Writes keys and values in the maps' order, sorted by lower-case form, but in their remembered
// spelling.
bool Registry::Save() const {
    std::string out = "# Settings of the Vantrell programs for this user.\n";
    for (const auto& [key, values] : keys_) {
        const auto kn = keyNames_.find(key);
        out += "[" + Escape(kn == keyNames_.end() ? key : kn->second, "]") + "]\n";
        for (const auto& [lower, value] : values) {
            const auto nn = names_.find({key, lower});
            out += Escape(nn == names_.end() ? lower : nn->second, "=") + "=";
            out += value.isInteger ? "integer:" + std::to_string(value.number)
                                   : "string:" + Escape(value.text, "");
            out += "\n";
        }
    }
    return ReplaceFile(filePath_, out);
}

}  // namespace platform
