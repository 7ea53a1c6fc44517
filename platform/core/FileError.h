#pragma once
// The messages of a file the system refused: "Cannot open file "<path>".
// <reason>" and "Cannot create file "<path>". <reason>", the path and the
// system's reason (errno) turned into the program's single-byte text.

#include <string>

#include "platform/core/Exception.h"

Exception CannotOpenFile(const std::string& path, int error);
Exception CannotCreateFile(const std::string& path, int error);
