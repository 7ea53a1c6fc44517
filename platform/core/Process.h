#pragma once
// Starting other programs: always directly (execv), never through a shell,
// and never waiting for them. A started program is detached so it can never
// become a zombie of ours.

#include <string>
#include <vector>

namespace platform {

struct StartResult {
    bool started = false;
    int error = 0;  // errno of the failed start (ENOENT for a missing program)
};

// argv[0] is the program's path (no PATH search unless it has no '/').
// workingFolder empty: the caller's. The child's stdin is /dev/null.
StartResult StartProgram(const std::vector<std::string>& argv,
                         const std::string& workingFolder = {});

}  // namespace platform
