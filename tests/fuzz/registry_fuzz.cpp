// The settings file: any content either opens or raises the damaged-file
// error (and is then left as it was). A file that opens keeps its values
// through a write: what was read before reads the same afterwards.

#include "FuzzCheck.h"
#include "platform/core/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names of the values of a key, as the file spells them (escapes read).
std::vector<std::pair<std::string, std::string>> KeysAndNames(const std::string& content) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(content);
    std::string line, key;
    const auto unescape = [](const std::string& s) {
        std::string r;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 3 < s.size()) {
                r += static_cast<char>(std::stoi(s.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                r += s[i];
            }
        }
        return r;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            key = unescape(line.substr(1, line.size() - 2));
            out.emplace_back(key, std::string());
        } else {
            out.emplace_back(key, unescape(line.substr(0, line.find('='))));
        }
    }
    return out;
}

struct Seen {
    bool exists = false;
    bool isInteger = false;
    int number = 0;
    std::string text;
    bool operator==(const Seen&) const = default;
};

Seen Look(platform::Registry& r, const std::string& name) {
    Seen s;
    s.exists = r.ValueExists(name);
    if (!s.exists) return s;
    try {
        s.number = r.ReadInteger(name);
        s.isInteger = true;
    } catch (const Exception&) {
        s.text = r.ReadString(name);
    }
    return s;
}

// One of the two values the target writes (names ignore letter case).
bool Written(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name == "fuzz marker" || name == "fuzz number";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::ScratchFolder("registry-fuzz") + "/registry";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    platform::Registry registry(path);
    try {
        (void)registry.OpenKey("\\Software\\Fuzz", false);
    } catch (const Exception&) {
        FUZZ_CHECK(ReadAll(path) == content);  // a damaged file is never overwritten
        return 0;
    }

    // Every value of every key, read before anything is written, reads the
    // same after the target's key is made and two values are written there.
    const auto names = KeysAndNames(content);
    std::vector<Seen> before;
    for (const auto& [key, name] : names) {
        FUZZ_CHECK(registry.OpenKey(key, false));
        before.push_back(name.empty() ? Seen{} : Look(registry, name));
    }
    if (!registry.OpenKey("\\Software\\Fuzz", true)) return 0;
    FUZZ_CHECK(registry.OpenKey("\\Software\\Fuzz", false));
    registry.WriteString("Fuzz Marker", content.substr(0, 64));
    registry.WriteInteger("Fuzz Number", static_cast<int>(size));

    platform::Registry again(path);
    for (std::size_t i = 0; i < names.size(); ++i) {
        FUZZ_CHECK(again.OpenKey(names[i].first, false));
        const Seen after = names[i].second.empty() ? Seen{} : Look(again, names[i].second);
        FUZZ_CHECK(after == before[i] || Written(names[i].second));
    }
    FUZZ_CHECK(again.OpenKey("\\Software\\Fuzz", false));
    FUZZ_CHECK(again.ReadString("Fuzz Marker") == content.substr(0, 64));
    FUZZ_CHECK(again.ReadInteger("Fuzz Number") == static_cast<int>(size));
    return 0;
}
