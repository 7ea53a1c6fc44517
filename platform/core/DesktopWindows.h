#pragma once
// Top-level windows of other programs on the desktop, found by their window
// class and title and brought forward. On X11 the class is the class part of
// WM_CLASS and the title _NET_WM_NAME (or WM_NAME); raising and activating go
// through the window manager's EWMH requests as well as the core protocol, so
// they work with and without a window manager. Without an X11 display there
// are no such windows: the search finds nothing and the rest does nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using WindowHandle = std::uint32_t;  // 0: no window

// The topmost window whose class equals className and, when a title is given,
// whose title equals it exactly (class and title are Windows-1252 texts).
WindowHandle FindDesktopWindow(const std::string& className,
                               const std::optional<std::string>& title = std::nullopt);

// Raises the window to the top, makes it the active window and gives it the
// keyboard focus. A window that no longer exists is ignored.
void BringWindowForward(WindowHandle window);

// Shows the window (mapping it when hidden) maximised and makes it the
// active window.
void ShowWindowMaximized(WindowHandle window);

}  // namespace platform
