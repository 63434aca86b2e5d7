#include "qt/x11_desktop.h"

#include <cstdlib>
#include <string>

extern "C" {
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xdo.h>
}

namespace pv::qt {

namespace {

constexpr useconds_t kKeyDelayMicroseconds = 12000;

}  // namespace

struct X11Desktop::Impl {
    xdo_t* xdo = nullptr;
    Display* display() const { return xdo->xdpy; }

    ~Impl() {
        if (xdo) xdo_free(xdo);
    }

    Atom atom(const char* name) const { return XInternAtom(display(), name, False); }

    // A window-list property of the root window; empty when the window manager has none.
    std::vector<::Window> windowList(const char* property) const {
        std::vector<::Window> windows;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const int status =
            XGetWindowProperty(display(), DefaultRootWindow(display()), atom(property), 0, 1 << 16, False,
                               XA_WINDOW, &type, &format, &count, &remaining, &data);
        if (status == Success && data && format == 32) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            windows.assign(ids, ids + count);
        }
        if (data) XFree(data);
        return windows;
    }

    bool hasWindowManager() const { return !windowList("_NET_SUPPORTING_WM_CHECK").empty(); }

    // Without a window manager's list: the root's mapped children, bottom first.
    std::vector<::Window> mappedRootChildren() const {
        std::vector<::Window> windows;
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display(), DefaultRootWindow(display()), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display(), children[i], &attributes) &&
                    attributes.map_state == IsViewable && !attributes.override_redirect) {
                    windows.push_back(children[i]);
                }
            }
        }
        if (children) XFree(children);
        return windows;
    }

    std::string title(::Window window) const {
        unsigned char* name = nullptr;
        int length = 0;
        int type = 0;
        std::string text;
        if (xdo_get_window_name(xdo, window, &name, &length, &type) == XDO_SUCCESS && name) {
            text.assign(reinterpret_cast<const char*>(name), static_cast<std::size_t>(length));
        }
        if (name) XFree(name);
        return text;
    }
};

X11Desktop::X11Desktop() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    xdo_t* xdo = xdo_new(nullptr);
    if (!xdo) return;
    xdo->quiet = 1;
    impl_ = std::make_unique<Impl>();
    impl_->xdo = xdo;
}

X11Desktop::~X11Desktop() = default;

std::vector<OutsideWindow> X11Desktop::topLevelWindows() {
    std::vector<OutsideWindow> windows;
    if (!impl_) return windows;
    std::vector<::Window> stack = impl_->windowList("_NET_CLIENT_LIST_STACKING");
    if (stack.empty()) stack = impl_->mappedRootChildren();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        windows.push_back({static_cast<WindowHandle>(*it), impl_->title(*it)});
    }
    return windows;
}

bool X11Desktop::activate(WindowHandle handle) {
    if (!impl_) return false;
    const auto window = static_cast<::Window>(handle);
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(impl_->display(), &focused, &revert);
    if (focused == window) return true;
    bool done = false;
    if (impl_->hasWindowManager()) {
        done = xdo_activate_window(impl_->xdo, window) == XDO_SUCCESS;
    }
    if (!done) {
        // No window manager to ask: raise it and give it the focus directly.
        XMapRaised(impl_->display(), window);
        done = xdo_raise_window(impl_->xdo, window) == XDO_SUCCESS;
        done = xdo_focus_window(impl_->xdo, window) == XDO_SUCCESS && done;
    }
    XSync(impl_->display(), False);
    return done;
}

bool X11Desktop::hasFocus(WindowHandle handle) {
    if (!impl_) return false;
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(impl_->display(), &focused, &revert);
    // The focus may sit on a window inside the top-level one.
    for (::Window at = focused; at != 0 && at != PointerRoot;) {
        if (at == static_cast<::Window>(handle)) return true;
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(impl_->display(), at, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == root) return false;
        at = parent;
    }
    return false;
}

bool X11Desktop::sendKeys(const std::vector<KeyStep>& steps, bool wait) {
    if (!impl_) return false;
    bool sent = true;
    for (const KeyStep& step : steps) {
        const int status =
            step.kind == KeyStep::Kind::Keys
                ? xdo_send_keysequence_window(impl_->xdo, CURRENTWINDOW, step.value.c_str(),
                                              kKeyDelayMicroseconds)
                : xdo_enter_text_window(impl_->xdo, CURRENTWINDOW, step.value.c_str(), kKeyDelayMicroseconds);
        sent = status == XDO_SUCCESS && sent;
    }
    if (wait) {
        XSync(impl_->display(), False);
    } else {
        XFlush(impl_->display());
    }
    return sent;
}

}  // namespace pv::qt
