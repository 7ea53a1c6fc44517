/*
 * Turns characters and clicks into fake device events that the X server delivers like real ones.
 * The constructor connects, checks for XTEST and copies the keyboard map; Usable is true only once
 * all of that has worked. Key looks up keycodes in that copy, and Key and Click send their presses
 * and releases through Fake in order, then wait in Sync until the server has taken them. That wait
 * does not cover the receiving program, which may still have the events to handle.
 */
#pragma once
// Keys and mouse clicks as a user gives them, through the X server's XTEST
// extension: they reach whichever window has the input focus, or the one
// under the pointer, exactly as real input would. Only ASCII text is typed
// (the server's default US keyboard map).

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

class TestInput {
public:
    TestInput() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) return;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        // This reply belongs to xcb and must not be freed, unlike the keyboard map below.
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection_, &xtest_);
        if (ext == nullptr || !ext->present) return;
        minKeycode_ = setup->min_keycode;
        // Both ends count: keycodes 8 to 255 make 248, which still fits the request's one-byte
        // count.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* map = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<uint8_t>(count)),
            nullptr);
        if (map == nullptr) return;
        perKeycode_ = map->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        // A flat table with perKeycode_ entries for each keycode, copied because the reply is
        // freed next. Later changes to the server's map are not noticed.
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
        std::free(map);
        usable_ = true;
    }
    ~TestInput() {
        if (connection_) xcb_disconnect(connection_);
    }
    TestInput(const TestInput&) = delete;
    TestInput& operator=(const TestInput&) = delete;

    bool Usable() const { return usable_; }

    void Click(int x, int y) {
        // The pointer moves first, in root coordinates, since the press goes to whatever lies
        // under it.
        Fake(XCB_MOTION_NOTIFY, 0, x, y);
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
        Sync();
    }
    // Keysyms: 0xff0d Return, 0xff1b Escape, 0xffe3 Control_L, 'a' ...
    static constexpr xcb_keysym_t Return = 0xff0d;
    static constexpr xcb_keysym_t Escape = 0xff1b;
    static constexpr xcb_keysym_t Control = 0xffe3;
    // The modifier goes down first and comes up last, with Shift inside it, so both are held while
    // the key itself is pressed and nothing stays down afterwards.
    void Key(xcb_keysym_t sym, xcb_keysym_t modifier = 0) {
        if (modifier) Fake(XCB_KEY_PRESS, Keycode(modifier).first);
        const auto [code, shifted] = Keycode(sym);
        if (shifted) Fake(XCB_KEY_PRESS, Keycode(kShift).first);
        Fake(XCB_KEY_PRESS, code);
        Fake(XCB_KEY_RELEASE, code);
        if (shifted) Fake(XCB_KEY_RELEASE, Keycode(kShift).first);
        if (modifier) Fake(XCB_KEY_RELEASE, Keycode(modifier).first);
        Sync();
    }
    void Type(const std::string& text) {
        // Printable ASCII characters have keysyms equal to their codes. Return and Escape lie
        // outside that range and go through Key.
        for (const char c : text) Key(static_cast<unsigned char>(c));
    }

private:
    static constexpr xcb_keysym_t kShift = 0xffe1;

    // The keycode of a keysym, and whether Shift gives it.
    std::pair<uint8_t, bool> Keycode(xcb_keysym_t sym) const {
        for (size_t i = 0; perKeycode_ > 0 && i < keysyms_.size(); ++i) {
            const size_t column = i % perKeycode_;
            // Columns 0 and 1 are the plain and shifted symbols; later columns need a state that
            // Key does not set. With 7 columns and a lowest keycode of 8, index 211 is row 30,
            // column 1: keycode 38 with Shift.
            if (keysyms_[i] == sym && column < 2)
                return {static_cast<uint8_t>(minKeycode_ + i / perKeycode_), column == 1};
        }
        // Keycode 0 stands for not found, as X keycodes start at 8.
        return {0, false};
    }

    // The XTEST request FakeInput: type, detail, time, root, pointer position.
    void Fake(uint8_t type, uint8_t detail, int x = 0, int y = 0) {
        struct {
            uint8_t major = 0, minor = 0;
            uint16_t length = 0;
            uint8_t type = 0, detail = 0;
            uint16_t pad0 = 0;
            uint32_t time = 0;
            xcb_window_t root = 0;
            uint32_t pad1[2] = {};
            int16_t rootX = 0, rootY = 0;
            uint8_t pad2[7] = {};
            uint8_t deviceid = 0;
        } request;
        // The layout must match the wire format: a 4-byte header and a 32-byte event. xcb fills in
        // the opcodes and the length.
        static_assert(sizeof request == 36);
        request.type = type;
        request.detail = detail;
        request.root = root_;
        request.rootX = static_cast<int16_t>(x);
        request.rootY = static_cast<int16_t>(y);
        iovec parts[4];
        parts[2].iov_base = &request;
        parts[2].iov_len = sizeof request;
        parts[3].iov_base = nullptr;
        parts[3].iov_len = 0;
        // Two parts, the extension, request number 2, and no reply expected.
        static const xcb_protocol_request_t fakeInput = {2, &xtest_, 2, 1};
        // xcb uses the two entries before the pointer it is given for itself, hence four parts
        // with the data starting at the third.
        xcb_send_request(connection_, 0, parts + 2, &fakeInput);
    }
    void Sync() {
        xcb_flush(connection_);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    // xcb writes an id into this on first use and finds the extension by it, so the query and the
    // requests must share one object that is not const.
    inline static xcb_extension_t xtest_ = {"XTEST", 0};
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    bool usable_ = false;
    uint8_t minKeycode_ = 0;
    uint8_t perKeycode_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
};
