// Tells when a window of a given title is mapped on the X display, for the start-up bench. It
// listens for the display's own notice instead of asking over and over, so that it takes no core
// from the program it times, and it sees the moment itself rather than the next time it asks.
//   velmora_windowshown TITLE
// Prints "ready" once it listens; then, when a top-level window of that title is mapped, the time
// (CLOCK_REALTIME, in nanoseconds) and the window's id.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string textProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    constexpr std::uint32_t longestTitleIn32BitUnits = 64;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         longestTitleIn32BitUnits),
        nullptr));
    if (!reply) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

long long nanosecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

xcb_window_t rootOf(xcb_connection_t* connection, int screenNumber) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int skipped = 0; skipped < screenNumber; ++skipped) {
        xcb_screen_next(&screens);
    }
    return screens.data->root;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TITLE\n", argv[0]);
        return 2;
    }
    const std::string_view title = argv[1];
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    // Without a window manager the program's windows are the root's children, whose mapping the
    // root's substructure notices tell.
    const std::uint32_t notices = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, rootOf(connection, screenNumber), XCB_CW_EVENT_MASK,
                                 &notices);
    const xcb_atom_t utf8Title = atomNamed(connection, "_NET_WM_NAME");
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        constexpr std::uint8_t sentByAClient = 0x80;
        if ((event->response_type & ~sentByAClient) != XCB_MAP_NOTIFY) {
            continue;
        }
        const long long mappedAt = nanosecondsNow();
        const auto window = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
        if (textProperty(connection, window, utf8Title) == title ||
            textProperty(connection, window, XCB_ATOM_WM_NAME) == title) {
            std::printf("%lld %u\n", mappedAt, window);
            return 0;
        }
    }
    std::fprintf(stderr, "%s: the display closed\n", argv[0]);
    return 1;
}
