#pragma once
// The folder of the running program file, without a trailing '/'. The title
// file, the working files and the sibling programs live there.

#include <string>

namespace platform {

// From /proc/self/exe; "." when the link cannot be read.
std::string ProgramFolder();

}  // namespace platform
