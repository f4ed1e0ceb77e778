/*
 * Asks the X server directly about a window, through the Xlib display and window that SDL exposes.
 * X11WindowOf returns an empty record for a null window or one not on X11, and each public
 * function returns false on that record before calling Xlib. The full-screen test checks whether
 * any client redirects the root's children, then whether the root's _NET_SUPPORTED list names the
 * full-screen state.
 */
#include "platform/win32/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

X11Window X11WindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

// Whether the root window's list of supported hints (_NET_SUPPORTED) names the atom.
bool RootSupports(Display* display, Atom hint) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    // This reads at most 4096 items of the root's hint list, the length counting 32-bit units. A
    // property of another type or format finds nothing.
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &remaining, &data) != Success)
        return false;
    bool found = false;
    if (type == XA_ATOM && format == 32)
        for (unsigned long i = 0; i < count && !found; ++i)
            found = reinterpret_cast<const Atom*>(data)[i] == hint;
    if (data)
        XFree(data);
    return found;
}

} // namespace

bool QueryX11WindowSize(SDL_Window* window, int* width, int* height) {
    const X11Window x11 = X11WindowOf(window);
    if (!x11.display)
        return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(x11.display, x11.window, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool IsOnX11WithoutFullScreenManager(SDL_Window* window) {
    const X11Window x11 = X11WindowOf(window);
    if (!x11.display)
        return false;
    // A window manager is the one client that redirects the root window's children; the
    // hints it published may outlive it.
    XWindowAttributes root{};
    if (!XGetWindowAttributes(x11.display, DefaultRootWindow(x11.display), &root) ||
        (root.all_event_masks & SubstructureRedirectMask) == 0)
        return true;
    return !RootSupports(x11.display, XInternAtom(x11.display, "_NET_WM_STATE_FULLSCREEN", False));
}

bool PlaceX11Window(SDL_Window* window, int x, int y, int width, int height) {
    const X11Window x11 = X11WindowOf(window);
    // The sizes must be positive, since the X call takes them unsigned.
    if (!x11.display || width <= 0 || height <= 0)
        return false;
    XMoveResizeWindow(x11.display, x11.window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XRaiseWindow(x11.display, x11.window);
    // XSync waits until the server has carried out the move and raise, so a size query that
    // follows sees the new geometry.
    XSync(x11.display, False);
    return true;
}
