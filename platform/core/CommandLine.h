#pragma once
// Command lines in the form the suite's programs expect them: one text, split
// into arguments by the usual Windows rules, and started directly from the
// resulting argument list, never through a shell.

#include "platform/core/Process.h"

#include <string>
#include <vector>

namespace platform {

// Splits a whole command line. The first word is the program: up to the first
// blank or tab outside double quotes, the quotes removed and backslashes taken
// literally (a folder may end in one). The arguments after it follow
// SplitArguments.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Splits the arguments part of a command line: blanks and tabs separate
// arguments outside double quotes; a double quote begins or ends a quoted
// stretch, and a doubled quote inside one stands for a quote character;
// 2n backslashes before a quote give n backslashes (the quote then groups),
// 2n+1 give n backslashes and a literal quote; other backslashes are literal.
std::vector<std::string> SplitArguments(const std::string& arguments);

// Starts the program of the command line with its arguments, without waiting.
// An empty command line starts nothing (error ENOENT).
StartResult StartCommandLine(const std::string& commandLine,
                             const std::string& workingFolder = {});

}  // namespace platform
