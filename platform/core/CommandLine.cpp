/*
 * Turns one text into an argument list and hands that list to StartProgram. SplitCommandLine reads
 * the program word by a simpler quoting rule and stops at the blank after it; AppendArguments
 * carries on from that position, calling ReadArgument once per argument, so both splitters share
 * the same argument rules. Positions only move forward and nothing is kept between calls.
 */
#include "platform/core/CommandLine.h"

#include <cerrno>

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

size_t SkipBlanks(const std::string& s, size_t i) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    return i;
}

// Reads one argument from position i (not a blank) and returns the position
// after it.
size_t ReadArgument(const std::string& s, size_t i, std::string& arg) {
    bool quoted = false;
    while (i < s.size()) {
        size_t backslashes = 0;
        while (i < s.size() && s[i] == '\\') {
            ++backslashes;
            ++i;
        }
        if (i < s.size() && s[i] == '"') {
            // Three backslashes before a quote give 3 / 2 = 1 backslash and, being odd, a literal
            // quote; four give two and leave the quote to group.
            arg.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                arg += '"';
            } else if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
                // Within quotes "a""b" reads as a"b: this branch skips one quote of the pair, the
                // shared increment below skips the other, and quoting stays on.
                arg += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            ++i;
            continue;
        }
        arg.append(backslashes, '\\');
        if (i >= s.size() || (!quoted && IsBlank(s[i]))) break;
        arg += s[i++];
    }
    return i;
}

void AppendArguments(const std::string& s, size_t i, std::vector<std::string>& out) {
    // ReadArgument starts on a non-blank and so consumes at least one character, which ends this
    // loop; a bare "" still yields an empty argument.
    for (i = SkipBlanks(s, i); i < s.size(); i = SkipBlanks(s, i)) {
        std::string arg;
        i = ReadArgument(s, i, arg);
        out.push_back(std::move(arg));
    }
}

}  // namespace

std::vector<std::string> SplitArguments(const std::string& arguments) {
    std::vector<std::string> out;
    AppendArguments(arguments, 0, out);
    return out;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> out;
    size_t i = SkipBlanks(commandLine, 0);
    if (i >= commandLine.size()) return out;
    std::string program;
    bool quoted = false;
    for (; i < commandLine.size() && (quoted || !IsBlank(commandLine[i])); ++i) {
        if (commandLine[i] == '"')
            quoted = !quoted;
        else
            program += commandLine[i];
    }
    out.push_back(std::move(program));
    AppendArguments(commandLine, i, out);
    return out;
}

StartResult StartCommandLine(const std::string& commandLine, const std::string& workingFolder) {
    const auto argv = SplitCommandLine(commandLine);
    if (argv.empty()) return StartResult{false, ENOENT};
    return StartProgram(argv, workingFolder);
}

}  // namespace platform
