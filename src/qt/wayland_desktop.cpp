#include "qt/wayland_desktop.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qt/evdev_keys.h"

extern "C" {
#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
}

namespace pv::qt {

namespace {

constexpr uint32_t kToplevelVersion = 2;
constexpr uint32_t kKeyPressed = 1;
constexpr uint32_t kKeyReleased = 0;
constexpr uint32_t kKeymapFormatXkbV1 = 1;

// The compositor compiles the includes from its own keyboard data; the codes in evdev_keys
// are this layout's.
constexpr char kUsKeymap[] =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compat { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
    "};\n";

struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    WindowHandle id = 0;
    std::string title;
    bool activated = false;
    // Changes take effect together at "done".
    std::string pendingTitle;
    bool pendingActivated = false;
};

}  // namespace

struct WaylandConnection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    std::vector<std::unique_ptr<Toplevel>> toplevels;  // oldest first
    WindowHandle nextId = 1;
    std::unique_ptr<QSocketNotifier> notifier;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    ~WaylandConnection() {
        notifier.reset();
        for (auto& toplevel : toplevels) zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
        if (keyboard) zwp_virtual_keyboard_v1_destroy(keyboard);
        if (keyboardManager) zwp_virtual_keyboard_manager_v1_destroy(keyboardManager);
        if (manager) zwlr_foreign_toplevel_manager_v1_destroy(manager);
        if (seat) wl_seat_destroy(seat);
        if (registry) wl_registry_destroy(registry);
        if (display) wl_display_disconnect(display);
    }

    bool connected() const { return display && wl_display_get_error(display) == 0; }

    // Sends what is asked and handles every answer; false once the connection is broken.
    bool roundtrip() { return connected() && wl_display_roundtrip(display) >= 0; }

    // Handles what the compositor sent meanwhile, without waiting: titles change all the time
    // and would otherwise pile up in the socket.
    void dispatchWaiting() {
        if (!connected()) return;
        while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&readable, 1, 0) > 0) {
            wl_display_read_events(display);
        } else {
            wl_display_cancel_read(display);
        }
        wl_display_dispatch_pending(display);
    }

    Toplevel* find(WindowHandle id) {
        for (auto& toplevel : toplevels) {
            if (toplevel->id == id) return toplevel.get();
        }
        return nullptr;
    }

    uint32_t now() const {
        const auto elapsed = std::chrono::steady_clock::now() - started;
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

    void key(unsigned code, uint32_t state) { zwp_virtual_keyboard_v1_key(keyboard, now(), code, state); }

    void stroke(const KeyStroke& stroke) {
        const std::vector<unsigned> modifiers = modifierCodes(stroke.modifiers);
        for (unsigned code : modifiers) key(code, kKeyPressed);
        if (stroke.modifiers) zwp_virtual_keyboard_v1_modifiers(keyboard, stroke.modifiers, 0, 0, 0);
        key(stroke.code, kKeyPressed);
        key(stroke.code, kKeyReleased);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) key(*it, kKeyReleased);
        if (stroke.modifiers) zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
    }

    bool makeKeyboard() {
        if (!keyboardManager || !seat) return false;
        const int fd = memfd_create("partvane-keymap", MFD_CLOEXEC);
        if (fd < 0) return false;
        const std::size_t size = sizeof kUsKeymap;  // with its closing zero, as the protocol wants
        const bool written = write(fd, kUsKeymap, size) == static_cast<ssize_t>(size);
        if (written) {
            keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboardManager, seat);
            zwp_virtual_keyboard_v1_keymap(keyboard, kKeymapFormatXkbV1, fd, static_cast<uint32_t>(size));
        }
        close(fd);
        return written && roundtrip();
    }
};

namespace {

void onTitle(void* data, zwlr_foreign_toplevel_handle_v1*, const char* title) {
    static_cast<Toplevel*>(data)->pendingTitle = title ? title : "";
}
void onAppId(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void onOutputEnter(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void onOutputLeave(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
void onState(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    auto* toplevel = static_cast<Toplevel*>(data);
    toplevel->pendingActivated = false;
    const auto* values = static_cast<const uint32_t*>(states->data);
    for (std::size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
        if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) toplevel->pendingActivated = true;
    }
}
void onDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    auto* toplevel = static_cast<Toplevel*>(data);
    toplevel->title = toplevel->pendingTitle;
    toplevel->activated = toplevel->pendingActivated;
}
void onClosed(void* data, zwlr_foreign_toplevel_handle_v1*) {
    static_cast<Toplevel*>(data)->id = 0;  // destroyed by the next listing
}

const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener = {
    onTitle, onAppId, onOutputEnter, onOutputLeave, onState, onDone, onClosed,
};

void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
    auto* impl = static_cast<WaylandConnection*>(data);
    auto toplevel = std::make_unique<Toplevel>();
    toplevel->handle = handle;
    toplevel->id = impl->nextId++;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, toplevel.get());
    impl->toplevels.push_back(std::move(toplevel));
}
void onFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    auto* impl = static_cast<WaylandConnection*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    impl->manager = nullptr;
}

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {onToplevel, onFinished};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* impl = static_cast<WaylandConnection*>(data);
    if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0 && !impl->manager) {
        impl->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface,
                             std::min(version, kToplevelVersion)));
        zwlr_foreign_toplevel_manager_v1_add_listener(impl->manager, &kManagerListener, impl);
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 &&
               !impl->keyboardManager) {
        impl->keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !impl->seat) {
        impl->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}
void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

}  // namespace

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display && *display;
}

std::unique_ptr<WaylandDesktop> WaylandDesktop::connect() {
    if (!waylandSession()) return nullptr;
    auto impl = std::make_unique<WaylandConnection>();
    impl->display = wl_display_connect(nullptr);
    if (!impl->display) return nullptr;
    impl->registry = wl_display_get_registry(impl->display);
    wl_registry_add_listener(impl->registry, &kRegistryListener, impl.get());
    // The globals, then the windows that exist now.
    if (!impl->roundtrip() || !impl->manager || !impl->roundtrip()) return nullptr;
    impl->makeKeyboard();
    WaylandConnection* raw = impl.get();
    impl->notifier =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(impl->display), QSocketNotifier::Read);
    QObject::connect(impl->notifier.get(), &QSocketNotifier::activated, [raw] { raw->dispatchWaiting(); });
    return std::unique_ptr<WaylandDesktop>(new WaylandDesktop(std::move(impl)));
}

WaylandDesktop::WaylandDesktop(std::unique_ptr<WaylandConnection> impl) : impl_(std::move(impl)) {}

WaylandDesktop::~WaylandDesktop() = default;

std::vector<OutsideWindow> WaylandDesktop::topLevelWindows() {
    impl_->roundtrip();
    std::vector<OutsideWindow> windows;
    auto& toplevels = impl_->toplevels;
    for (auto it = toplevels.begin(); it != toplevels.end();) {
        if ((*it)->id == 0) {  // closed
            zwlr_foreign_toplevel_handle_v1_destroy((*it)->handle);
            it = toplevels.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = toplevels.rbegin(); it != toplevels.rend(); ++it)
        windows.push_back({(*it)->id, (*it)->title});
    return windows;
}

bool WaylandDesktop::activate(WindowHandle window) {
    Toplevel* toplevel = impl_->find(window);
    if (!toplevel || toplevel->id == 0 || !impl_->seat) return false;
    zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, impl_->seat);
    return impl_->roundtrip();
}

bool WaylandDesktop::hasFocus(WindowHandle window) {
    impl_->roundtrip();
    const Toplevel* toplevel = impl_->find(window);
    return toplevel && toplevel->activated;
}

bool WaylandDesktop::typesIntoOtherWindows() const {
    return impl_->keyboard != nullptr && impl_->connected();
}

bool WaylandDesktop::sendKeys(const std::vector<KeyStep>& steps, bool wait) {
    if (!typesIntoOtherWindows()) return false;
    for (const KeyStep& step : steps) {
        for (const KeyStroke& stroke : keyStrokesOf(step)) impl_->stroke(stroke);
    }
    if (wait) return impl_->roundtrip();
    return wl_display_flush(impl_->display) >= 0;
}

}  // namespace pv::qt
