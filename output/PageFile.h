#pragma once
// The working file of Print Page, ppage.txt: the lines of one report page,
// each ended by CR LF, written whole or not at all.

#include <string>
#include <vector>

// The file's bytes.
std::string PageFileText(const std::vector<std::string>& lines);

// Writes the bytes through a temporary file in the same folder, renamed
// over the file, so that a reader never sees half a file. Raises "Cannot
// create file "<path>". <system's reason>" when the file cannot be made and
// "Stream write error" when its bytes cannot be written; nothing is left
// behind then and an older file stays as it was.
void WriteFileWhole(const std::string& path, const std::string& bytes);
