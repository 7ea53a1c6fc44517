// Windows-style command lines: any text splits without fault, and the
// arguments, quoted again by the rules they were split by, split back into
// the same arguments.

#include "FuzzCheck.h"
#include "platform/core/CommandLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One argument as a command line gives it: quoted when it is empty or holds
// a blank, a tab or a quote; backslashes before a quote (or the closing one)
// doubled, a quote as \".
std::string Quote(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(2 * backslashes + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    out += '"';
    return out;
}

std::string Join(const std::vector<std::string>& args, std::size_t from) {
    std::string line;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from) line += ' ';
        line += Quote(args[i]);
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto args = platform::SplitArguments(text);
    FUZZ_CHECK(platform::SplitArguments(Join(args, 0)) == args);

    const auto words = platform::SplitCommandLine(text);
    if (words.empty()) {
        FUZZ_CHECK(text.find_first_not_of(" \t") == std::string::npos);
        return 0;
    }
    // The program comes back from quotes around it (it holds no quote).
    FUZZ_CHECK(words[0].find('"') == std::string::npos);
    std::vector<std::string> again = platform::SplitCommandLine("\"" + words[0] + "\" " + Join(words, 1));
    FUZZ_CHECK(again == words);
    return 0;
}
