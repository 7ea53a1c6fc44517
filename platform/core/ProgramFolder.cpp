#include "platform/core/ProgramFolder.h"

#include <climits>
#include <unistd.h>

namespace platform {

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "";  // a program in "/": the folder is "" and files are "/name"
    return path.substr(0, slash);
}

}  // namespace platform
