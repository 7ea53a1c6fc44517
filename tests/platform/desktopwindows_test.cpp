/*
 * Runs the window search, raise and maximise functions against a private X server holding windows
 * made for the test. The functions take no display argument, so the environment decides which
 * server they reach. Tests create windows in a chosen stacking order, make the call, then read
 * back the stack, the focus and the requests meant for a window manager. The last test needs no
 * server: it points DISPLAY at nothing usable.
 */
#include "platform/core/DesktopWindows.h"

#include "tests/common/PrivateDisplay.h"
#include "tests/common/TestDesktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// This is a macro because ASSERT_TRUE returns from the function it stands in; inside a helper it
// would leave only the helper. The server is declared first, so it is destroyed after the desktop
// that uses it.
#define REQUIRE_DISPLAY(desktop)              \
    PrivateDisplay server;                    \
    ASSERT_TRUE(server.Usable()) << "Xvfb";   \
    TestDesktop desktop;                      \
    ASSERT_TRUE(desktop.Usable())

TEST(DesktopWindows, FindsByClassAndExactTitle) {
    REQUIRE_DISPLAY(x);
    const std::string editor = "TQuillpane";
    const std::string title = "Edit Code/Word File";
    // The windows created after this one are near misses in title, letter case or class. X puts
    // new windows on top, so a looser match would meet one of them first.
    const auto exact = x.Window(editor, title);
    x.Window(editor, title + " - report.txt");
    x.Window(editor, "edit code/word file");
    x.Window("Other", title);
    x.Window("Other2", title + "x");

    EXPECT_EQ(platform::FindDesktopWindow(editor, title), exact);
    EXPECT_EQ(platform::FindDesktopWindow(editor, "Edit Code/Word"), 0u);
    EXPECT_EQ(platform::FindDesktopWindow("Missing", title), 0u);
    // The class part of WM_CLASS counts, not the instance part.
    EXPECT_EQ(platform::FindDesktopWindow("instance-" + editor), 0u);
    // Without a title any window of the class will do; the topmost is taken.
    const auto top = x.Window(editor, "anything");
    EXPECT_EQ(platform::FindDesktopWindow(editor), top);
}

TEST(DesktopWindows, ReadsEitherTitlePropertyAndLooksIntoFrames) {
    REQUIRE_DISPLAY(x);
    const std::string cls = "tty";
    // WM_NAME in Latin-1; the caller's text is Windows-1252.
    const auto legacy = x.Window(cls, "Fen\xeatre", false);
    EXPECT_EQ(platform::FindDesktopWindow(cls, std::string("Fen\xeatre")), legacy);
    // A frame of a window manager: no class of its own, the client inside.
    const auto frame = x.Window("", "frame");
    const auto client = x.Window(cls, "caf\xc3\xa9 \xe2\x80\x94", true, true, frame);
    // In Windows-1252 the long dash is 0x97, which Latin-1 does not have, so this match depends on
    // converting the UTF-8 title with the right code page.
    EXPECT_EQ(platform::FindDesktopWindow(cls, std::string("caf\xe9 \x97")), client);
    // Hidden windows are found as well.
    const auto hidden = x.Window(cls, "hidden", true, false);
    EXPECT_EQ(platform::FindDesktopWindow(cls, std::string("hidden")), hidden);
}

TEST(DesktopWindows, BringsTheWindowForwardAndFocusesIt) {
    REQUIRE_DISPLAY(x);
    const std::string cls = "TQuillpane";
    const auto wanted = x.Window(cls, "Edit Code/Word File");
    const auto other = x.Window(cls, "Another title");
    const auto cover = x.Window("Cover", "cover");
    // The result is dropped on purpose: reading the requests here leaves just those of the tested
    // call for the count below.
    x.Requests();
    // The window must start out covered, or the check after the call would pass without any raise.
    ASSERT_LT(x.StackIndex(wanted), x.StackIndex(cover));

    platform::BringWindowForward(platform::FindDesktopWindow(cls, std::string("Edit Code/Word File")));
    EXPECT_GT(x.StackIndex(wanted), x.StackIndex(cover));
    EXPECT_LT(x.StackIndex(other), x.StackIndex(cover));
    EXPECT_EQ(x.Focus(), wanted);
    const auto requests = x.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][0], x.Atom("_NET_ACTIVE_WINDOW"));
    EXPECT_EQ(requests[0][1], wanted);
}

TEST(DesktopWindows, ShowsAWindowMaximisedWhetherShownOrHidden) {
    REQUIRE_DISPLAY(x);
    const xcb_atom_t wmState = x.Atom("_NET_WM_STATE");
    const xcb_atom_t vert = x.Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = x.Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    const std::string cls = "tty";

    const auto shown = x.Window(cls, "dos box");
    x.Window("Cover", "cover");
    x.Requests();
    platform::ShowWindowMaximized(platform::FindDesktopWindow(cls));
    auto requests = x.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // One message carries both directions: the action 1 adds the states that follow, where 0 would
    // remove and 2 would toggle them.
    EXPECT_EQ(requests[0], (std::vector<uint32_t>{wmState, shown, 1, vert, horz}));
    EXPECT_EQ(requests[1][0], x.Atom("_NET_ACTIVE_WINDOW"));
    EXPECT_EQ(x.Focus(), shown);

    const auto hidden = x.Window("tty2", "hidden box", true, false);
    x.Requests();
    platform::ShowWindowMaximized(hidden);
    EXPECT_EQ(x.MapState(hidden), XCB_MAP_STATE_VIEWABLE);
    // For a window not yet shown the states stand in its own property, which a window manager
    // reads when the window is mapped.
    EXPECT_EQ(x.Atoms(hidden, wmState), (std::vector<xcb_atom_t>{vert, horz}));
    EXPECT_EQ(x.Focus(), hidden);
}

TEST(DesktopWindows, WithoutADisplayThereAreNoWindows) {
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
    // The three values stand for an unset variable, an empty one and a display with no server. The
    // cast gives the list a single element type.
    for (const char* value : {static_cast<const char*>(nullptr), "", ":9999"}) {
        if (value)
            ::setenv("DISPLAY", value, 1);
        else
            ::unsetenv("DISPLAY");
        EXPECT_EQ(platform::FindDesktopWindow("tty"), 0u);
        platform::BringWindowForward(12345);
        platform::ShowWindowMaximized(12345);
    }
    if (saved) ::setenv("DISPLAY", display.c_str(), 1);
    // A window that has gone is ignored.
    platform::BringWindowForward(0x7ffffff);
    platform::ShowWindowMaximized(0x7ffffff);
}
