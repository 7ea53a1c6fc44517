#pragma once
// The system clipboard for plain text.

#include <string>

namespace platform {

// Replaces the clipboard's contents with the text (Windows-1252; CR LF line
// breaks become the platform's LF). Raises Exception "Cannot open clipboard"
// when there is no clipboard or it does not take the text; it is then left
// as it was.
void SetClipboardText(const std::string& text);

}  // namespace platform
