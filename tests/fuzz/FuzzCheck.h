#pragma once
// What the fuzz targets share: a broken expectation stops the run with a
// message, so libFuzzer keeps the input that showed it; a scratch folder for
// the files a target writes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: expectation failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

namespace fuzz {

// A folder of the run named after the target, memory-backed where the
// machine has /dev/shm (the targets write a file per input).
inline const std::string& ScratchFolder(const char* target) {
    static const std::string folder = [target] {
        std::string templ = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/") + target + "-XXXXXX";
        FUZZ_CHECK(::mkdtemp(templ.data()) != nullptr);
        return templ;
    }();
    return folder;
}

}  // namespace fuzz
