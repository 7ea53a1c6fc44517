#include "platform/core/DesktopWindows.h"

#include "tests/common/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Windows of "other programs", made on a connection of the test's own to an X
// server of the test's own.
namespace {

class TestDesktop {
public:
    TestDesktop() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Listen on the root as a window manager would (without taking its role).
        const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, mask);
        xcb_flush(connection_);
    }
    ~TestDesktop() {
        if (connection_) xcb_disconnect(connection_);
    }
    bool Usable() const { return root_ != 0; }

    xcb_window_t Window(const std::string& cls, const std::string& title, bool netName = true,
                        bool map = true, xcb_window_t parent = 0) {
        const xcb_window_t w = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, parent ? parent : root_, 10, 10, 100, 80,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (!cls.empty()) {
            const std::string wmClass = "instance-" + cls + '\0' + cls + '\0';
            Set(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
        }
        if (netName)
            Set(w, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), title);
        else
            Set(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
        if (map) xcb_map_window(connection_, w);
        Sync();
        return w;
    }
    void Set(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& bytes) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                            static_cast<uint32_t>(bytes.size()), bytes.data());
    }
    xcb_atom_t Atom(const char* name) {
        auto* r = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = r->atom;
        std::free(r);
        return a;
    }
    void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    // Position in the root's stacking order (higher is nearer the top).
    long StackIndex(xcb_window_t w) {
        auto* r = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        const xcb_window_t* c = xcb_query_tree_children(r);
        const int n = xcb_query_tree_children_length(r);
        const long i = std::find(c, c + n, w) - c;
        std::free(r);
        return i;
    }
    xcb_window_t Focus() {
        auto* r = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t f = r->focus;
        std::free(r);
        return f;
    }
    int MapState(xcb_window_t w) {
        auto* r = xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, w),
                                                  nullptr);
        const int s = r->map_state;
        std::free(r);
        return s;
    }
    std::vector<xcb_atom_t> Atoms(xcb_window_t w, xcb_atom_t property) {
        auto* r = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, w, property, XCB_ATOM_ATOM, 0, 64), nullptr);
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        std::vector<xcb_atom_t> out(a, a + xcb_get_property_value_length(r) / 4);
        std::free(r);
        return out;
    }
    // The requests sent to the window manager since the last call, as
    // (message type, window, data[0..2]).
    std::vector<std::vector<uint32_t>> Requests() {
        Sync();
        std::vector<std::vector<uint32_t>> out;
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                out.push_back({m->type, m->window, m->data.data32[0], m->data.data32[1], m->data.data32[2]});
            }
            std::free(e);
        }
        return out;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

#define REQUIRE_DISPLAY(desktop)              \
    PrivateDisplay server;                    \
    ASSERT_TRUE(server.Usable()) << "Xvfb";   \
    TestDesktop desktop;                      \
    ASSERT_TRUE(desktop.Usable())

}  // namespace

TEST(DesktopWindows, FindsByClassAndExactTitle) {
    REQUIRE_DISPLAY(x);
    const std::string editor = "TQuillpane";
    const std::string title = "Edit Code/Word File";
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
    x.Requests();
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
    EXPECT_EQ(requests[0], (std::vector<uint32_t>{wmState, shown, 1, vert, horz}));
    EXPECT_EQ(requests[1][0], x.Atom("_NET_ACTIVE_WINDOW"));
    EXPECT_EQ(x.Focus(), shown);

    const auto hidden = x.Window("tty2", "hidden box", true, false);
    x.Requests();
    platform::ShowWindowMaximized(hidden);
    EXPECT_EQ(x.MapState(hidden), XCB_MAP_STATE_VIEWABLE);
    EXPECT_EQ(x.Atoms(hidden, wmState), (std::vector<xcb_atom_t>{vert, horz}));
    EXPECT_EQ(x.Focus(), hidden);
}

TEST(DesktopWindows, WithoutADisplayThereAreNoWindows) {
    const char* saved = std::getenv("DISPLAY");
    const std::string display = saved ? saved : "";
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
