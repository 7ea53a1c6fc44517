/*
 * Plays the part of other programs on an X display and asks the server what became of their
 * windows. The constructor connects to the display that DISPLAY names and finds the root window,
 * which the other methods rely on, so Usable has to be asked first. Changes are queued on the one
 * connection; methods that wait for a reply also bring in the events that Requests later drains.
 * The server destroys the windows when the connection closes, so the object must outlive their
 * use.
 */
#pragma once
// Windows of "other programs" for the tests, made on an X11 connection of the
// test's own, and what a window manager would see of them: stacking order,
// input focus, properties and the requests sent to the root window.

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>


class TestDesktop {
public:
    TestDesktop() {
        connection_ = xcb_connect(nullptr, nullptr);
        // A failed connection is still an object that must be disconnected, so the destructor does
        // that in either case; root_ stays 0 and marks the failure.
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        // Listen on the root as a window manager would (without taking its role).
        const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        // Any number of clients may select this mask, while the redirect mask belongs to one
        // client at a time. Client messages sent to the root for substructure listeners arrive
        // here too.
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, mask);
        xcb_flush(connection_);
    }
    ~TestDesktop() {
        if (connection_) xcb_disconnect(connection_);
    }
    bool Usable() const { return root_ != 0; }

    // A parent of 0 means the root. With netName false the title is in WM_NAME alone, which
    // exercises the fallback in Title.
    xcb_window_t Window(const std::string& cls, const std::string& title, bool netName = true,
                        bool map = true, xcb_window_t parent = 0) {
        const xcb_window_t w = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, parent ? parent : root_, 10, 10, 100, 80,
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (!cls.empty()) {
            // WM_CLASS holds two strings, instance then class, each ended by a NUL: "Foo" gives
            // "instance-Foo", NUL, "Foo", NUL, 17 bytes in all.
            const std::string wmClass = "instance-" + cls + '\0' + cls + '\0';
            Set(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
        }
        if (netName)
            Set(w, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), title);
        else
            Set(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
        // Mapped after the properties are set, so whoever reacts to the window appearing can
        // already read its class and title.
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
    // The server handles a connection's requests in order, so this reply proves that the earlier
    // ones are done and visible to other clients.
    void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    // Position in the root's stacking order (higher is nearer the top).
    long StackIndex(xcb_window_t w) {
        auto* r = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        const xcb_window_t* c = xcb_query_tree_children(r);
        const int n = xcb_query_tree_children_length(r);
        // Children are listed from bottom to top. A window that is not a direct child of the root
        // gives the number of children.
        const long i = std::find(c, c + n, w) - c;
        std::free(r);
        return i;
    }
    // The window's _NET_WM_NAME (UTF-8), else its WM_NAME.
    std::string Title(xcb_window_t w) {
        for (const xcb_atom_t property : {Atom("_NET_WM_NAME"), xcb_atom_t{XCB_ATOM_WM_NAME}}) {
            auto* r = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr);
            if (r == nullptr) continue;
            const std::string title(static_cast<const char*>(xcb_get_property_value(r)),
                                    static_cast<size_t>(xcb_get_property_value_length(r)));
            // A missing property has type None and leads on to the next one; one that is present
            // but empty ends the search with an empty title.
            const bool found = r->type != XCB_ATOM_NONE;
            std::free(r);
            if (found) return title;
        }
        return "";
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
        // 0 is unmapped, 1 mapped below an unmapped ancestor, 2 viewable.
        const int s = r->map_state;
        std::free(r);
        return s;
    }
    std::vector<xcb_atom_t> Atoms(xcb_window_t w, xcb_atom_t property) {
        auto* r = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, w, property, XCB_ATOM_ATOM, 0, 64), nullptr);
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        // The length is in bytes and an atom takes 4, so 12 bytes are 3 atoms. A missing property
        // or one of another type gives an empty list.
        std::vector<xcb_atom_t> out(a, a + xcb_get_property_value_length(r) / 4);
        std::free(r);
        return out;
    }
    // The requests sent to the window manager since the last call, as
    // (message type, window, data[0..2]).
    std::vector<std::vector<uint32_t>> Requests() {
        // The round trip pulls events already sent by the server into the local queue, which the
        // loop then empties without blocking.
        Sync();
        std::vector<std::vector<uint32_t>> out;
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
            // The top bit marks events sent by a client: 161 & 0x7f is 33, a client message. Other
            // notifications, such as windows being created or mapped, are dropped.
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
