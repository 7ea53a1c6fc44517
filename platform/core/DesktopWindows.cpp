/*
 * Finds top-level X11 windows by class and title, and raises, activates or maximises them over
 * XCB. Each public function opens a Display of its own, tests Usable and disconnects on return, so
 * no state survives a call and a handle is merely a window id that may have gone stale.
 * FindDesktopWindow filters the windows gathered by CollectClients, while the other two probe the
 * handle with MapState and finish in Activate.
 */
#include "platform/core/DesktopWindows.h"

#include "platform/core/CodePage.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// XCB allocates replies with malloc and leaves them to the caller, so they are released with free;
// a failed request gives a null reply, which callers of Own test.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// One connection to the display for one request of the caller.
class Display {
public:
    // root_ stays 0 on every early return, and that is what Usable reports. xcb_connect returns an
    // object even when connecting fails, so connection_ is kept for the destructor to release.
    Display() {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') return;
        int screenNumber = 0;
        connection_ = xcb_connect(name, &screenNumber);
        if (xcb_connection_has_error(connection_)) return;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        // xcb_connect reports the screen named in DISPLAY: ":0.1" gives 1, so one step leads to
        // the second root. A number past the last screen leaves root_ at 0.
        for (; it.rem > 0 && screenNumber > 0; --screenNumber) xcb_screen_next(&it);
        if (it.rem > 0) root_ = it.data->root;
    }
    ~Display() {
        if (connection_ != nullptr) xcb_disconnect(connection_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Usable() const { return root_ != 0; }
    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }

    xcb_atom_t Atom(const char* name) const {
        auto reply = Own(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The property's type and bytes; type NONE when the window lacks it.
    std::pair<xcb_atom_t, std::string> Property(xcb_window_t window, xcb_atom_t property) const {
        // The length counts 4-byte units, so at most 65536 * 4 = 262144 bytes are read and a
        // longer value is cut there.
        auto reply = Own(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
            nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE) return {XCB_ATOM_NONE, {}};
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return {reply->type, std::string(data, static_cast<size_t>(xcb_get_property_value_length(reply.get())))};
    }

    // The children of the window, topmost first.
    std::vector<xcb_window_t> Children(xcb_window_t window) const {
        std::vector<xcb_window_t> out;
        auto reply = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!reply) return out;
        const xcb_window_t* children = xcb_query_tree_children(reply.get());
        // The server lists children from bottom to top, hence the backward walk.
        for (int i = xcb_query_tree_children_length(reply.get()); i-- > 0;) out.push_back(children[i]);
        return out;
    }

    // XCB_MAP_STATE_*, or -1 when the window does not exist.
    int MapState(xcb_window_t window) const {
        auto reply = Own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return reply ? reply->map_state : -1;
    }

    // A request to the window manager about a client window.
    void SendToRoot(xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5]) const {
        // EWMH requests go to the root window with both substructure masks, which is how a window
        // manager receives them; event.window names the client that is meant.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        std::memcpy(event.data.data32, data, sizeof data);
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
    }

    // Waits until the server has handled everything sent so far.
    void Sync() const { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// Latin-1 codes equal the first 256 Unicode code points, so two bytes suffice: 0xE9 becomes 0xC0 |
// 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string Latin1ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// No value means the property is absent, which makes CollectClients look inside the window. A
// property without a separator gives an empty class instead, and the window still counts as a
// client.
std::optional<std::string> ClassOf(const Display& d, xcb_window_t window) {
    auto [type, bytes] = d.Property(window, XCB_ATOM_WM_CLASS);
    if (type == XCB_ATOM_NONE) return std::nullopt;
    // "instance\0class\0"
    const size_t first = bytes.find('\0');
    if (first == std::string::npos) return std::string();
    const size_t end = bytes.find('\0', first + 1);
    return bytes.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
}

// UTF-8: _NET_WM_NAME is UTF-8, WM_NAME mostly Latin-1.
std::string TitleOf(const Display& d, xcb_window_t window, xcb_atom_t netWmName) {
    auto [type, bytes] = d.Property(window, netWmName);
    if (type != XCB_ATOM_NONE) return bytes;
    std::tie(type, bytes) = d.Property(window, XCB_ATOM_WM_NAME);
    return type == XCB_ATOM_STRING ? Latin1ToUtf8(bytes) : bytes;
}

// The client windows of the desktop, topmost first. A window manager puts each
// client into a frame of its own, so a child of the root without a class is
// searched for the client windows inside it.
void CollectClients(const Display& d, xcb_window_t parent, int depth, std::vector<xcb_window_t>& out) {
    // A window with a class is not searched further. The starting depth of 2 covers the root's
    // children and two levels below them, and the depth-first walk keeps the stacking order.
    for (const xcb_window_t child : d.Children(parent)) {
        if (ClassOf(d, child))
            out.push_back(child);
        else if (depth > 0)
            CollectClients(d, child, depth - 1, out);
    }
}

void Activate(const Display& d, xcb_window_t window) {
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(d.Connection(), window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    // Source 2: the request comes from the user's own action.
    d.SendToRoot(window, d.Atom("_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
    // Focusing a window that is not viewable is a protocol error, so the earlier requests are
    // completed first and the map state is read afterwards.
    d.Sync();
    if (d.MapState(window) == XCB_MAP_STATE_VIEWABLE)
        xcb_set_input_focus(d.Connection(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    // XCB buffers requests; this round trip sends the focus change before the caller's Display
    // disconnects.
    d.Sync();
}

}  // namespace

WindowHandle FindDesktopWindow(const std::string& className, const std::optional<std::string>& title) {
    Display d;
    if (!d.Usable()) return 0;
    const std::string wantedClass = codepage::ToUtf8(className);
    const std::optional<std::string> wantedTitle =
        title ? std::optional<std::string>(codepage::ToUtf8(*title)) : std::nullopt;
    const xcb_atom_t netWmName = d.Atom("_NET_WM_NAME");
    std::vector<xcb_window_t> clients;
    CollectClients(d, d.Root(), 2, clients);
    for (xcb_window_t w : clients) {
        // A window destroyed since it was listed has no class any more; an absent value never
        // equals the wanted one, so it is skipped.
        if (ClassOf(d, w) != wantedClass) continue;
        if (wantedTitle && TitleOf(d, w, netWmName) != *wantedTitle) continue;
        return w;
    }
    return 0;
}

void BringWindowForward(WindowHandle window) {
    Display d;
    if (!d.Usable() || window == 0 || d.MapState(window) < 0) return;
    Activate(d, window);
}

void ShowWindowMaximized(WindowHandle window) {
    Display d;
    if (!d.Usable() || window == 0) return;
    const int state = d.MapState(window);
    if (state < 0) return;
    const xcb_atom_t wmState = d.Atom("_NET_WM_STATE");
    const xcb_atom_t vert = d.Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = d.Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    if (state == XCB_MAP_STATE_UNMAPPED) {
        // A hidden window states its wish before it is mapped.
        const xcb_atom_t states[] = {vert, horz};
        xcb_change_property(d.Connection(), XCB_PROP_MODE_APPEND, window, wmState, XCB_ATOM_ATOM, 32, 2,
                            states);
        xcb_map_window(d.Connection(), window);
    }
    // Both directions travel in one message. Adding a state that is already set changes nothing,
    // so this is also sent after the mapping above; the 2 again marks a direct user action.
    d.SendToRoot(window, wmState, {1 /* add */, vert, horz, 2, 0});
    Activate(d, window);
}

}  // namespace platform
