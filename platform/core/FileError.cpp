/*
 * Builds the exception for a refused file from a fixed text, the quoted path and the system's
 * reason; the public functions differ only in that text, and they return the exception rather than
 * throw it.
 */
#include "platform/core/FileError.h"

#include <cstring>

#include "platform/core/CodePage.h"

namespace {

Exception FileError(const char* text, const std::string& path, int error) {
    return Exception(std::string(text) + " \"" + codepage::FromSystemText(path) + "\". " +
                     codepage::FromSystemText(std::strerror(error)));
}

}  // namespace

Exception CannotOpenFile(const std::string& path, int error) { return FileError("Cannot open file", path, error); }

Exception CannotCreateFile(const std::string& path, int error) {
    return FileError("Cannot create file", path, error);
}
