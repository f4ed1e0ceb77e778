// An X server of the test's own, for what only a real window shows: Xvfb with one screen of a
// given size, optionally with a small window manager (jwm, configured without panels), and
// what its screen shows, read through Xlib. SDL's video connects to one X server for the rest
// of the process (it is kept running), so a process holds one such server: CTest runs each
// test in a process of its own. Tests that use it link Xlib (PkgConfig::X11).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// What the screen shows: 0xRRGGBB words, rows from the top.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class XServer {
public:
    // Why an X server for the test cannot be had ("" when it can): Xvfb (and jwm, for a
    // window manager) must be installed, and SDL's video must not have started in this process
    // yet. The first call that answers "" claims the process's video for the server.
    static std::string Unavailable(bool windowManager) {
        if (!HaveProgram("Xvfb"))
            return "Xvfb is not installed (scripts/setup.sh installs it): what a real X server "
                   "shows is not tested";
        if (windowManager && !HaveProgram("jwm"))
            return "jwm is not installed (scripts/setup.sh installs it): nothing is tested "
                   "under a window manager";
        static bool s_videoTaken = false;
        if (s_videoTaken)
            return "SDL's video already runs on another X server in this process: each test "
                   "on an X server needs a process of its own, as CTest runs them";
        s_videoTaken = true;
        return "";
    }

    // Starts Xvfb on a free display number and connects to it; Error() tells why not.
    XServer(int width, int height) {
        int ready[2];
        if (pipe(ready) != 0) {
            m_error = "no pipe for Xvfb";
            return;
        }
        m_server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                          std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                          "tcp", "-terminate"});
        close(ready[1]);
        // Xvfb writes its display number when it takes connections.
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (m_server > 0 && poll(&wait, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 &&
               c != '\n')
            number += c;
        close(ready[0]);
        if (number.empty()) {
            m_error = "Xvfb did not start";
            return;
        }
        m_name = ":" + number;
        m_display = XOpenDisplay(m_name.c_str());
        if (!m_display)
            m_error = "cannot connect to Xvfb on " + m_name;
    }
    // Stops the window manager. The server ends by itself when its last client leaves: SDL's
    // connection stays until the process ends.
    ~XServer() {
        if (m_manager > 0) {
            kill(m_manager, SIGTERM);
            waitpid(m_manager, nullptr, 0);
        }
        if (m_display)
            XCloseDisplay(m_display);
        if (m_server > 0)
            waitpid(m_server, nullptr, WNOHANG);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool IsRunning() const { return m_display != nullptr; }
    const std::string& Error() const { return m_error; }

    // Points SDL's video at this server; call before the video starts.
    void UseForVideo() const {
        setenv("DISPLAY", m_name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    // Starts jwm with a configuration of its own, written into `folder`, and waits until it
    // manages the screen and has said which hints it knows.
    bool StartWindowManager(const std::string& folder) {
        const std::string config = folder + "/jwmrc";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<JWM></JWM>\n";
        m_manager = Spawn({"jwm", "-display", m_name, "-f", config});
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_manager > 0 && !IsManaged()) {
            if (std::chrono::steady_clock::now() > end) {
                m_error = "jwm did not start";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_manager > 0;
    }

    Screenshot Shoot() const {
        Screenshot shot;
        const Window root = DefaultRootWindow(m_display);
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_display, root, &attributes);
        XImage* image = XGetImage(m_display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return shot;
        const Visual* visual = attributes.visual;
        shot.width = attributes.width;
        shot.height = attributes.height;
        shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                shot.pixels[static_cast<size_t>(y) * shot.width + x] =
                    (Channel(pixel, visual->red_mask) << 16) |
                    (Channel(pixel, visual->green_mask) << 8) | Channel(pixel, visual->blue_mask);
            }
        XDestroyImage(image);
        return shot;
    }

    // Whether the window shows: mapped, as are its parents (a minimised window is not).
    bool IsShowing(unsigned long window) const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    // Where a window's own area (its frame aside) lies on the screen.
    ScreenRect WindowRect(unsigned long window) const {
        ScreenRect rect;
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(m_display, window, &root, &x, &y, &width, &height, &border, &depth) ||
            !XTranslateCoordinates(m_display, window, root, 0, 0, &rect.x, &rect.y, &child))
            return {};
        rect.width = static_cast<int>(width);
        rect.height = static_cast<int>(height);
        return rect;
    }

private:
    static bool HaveProgram(const std::string& name) {
        return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
    }

    static pid_t Spawn(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = -1;
        return posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child
                                                                                          : -1;
    }

    // An 8-bit colour channel of a pixel, by its mask.
    static uint32_t Channel(unsigned long pixel, unsigned long mask) {
        if (!mask)
            return 0;
        while (!(mask & 1)) {
            mask >>= 1;
            pixel >>= 1;
        }
        return static_cast<uint32_t>(pixel & mask);
    }

    // A window manager redirects the root window's children and publishes the hints it knows.
    bool IsManaged() const {
        XWindowAttributes root{};
        XGetWindowAttributes(m_display, DefaultRootWindow(m_display), &root);
        if (!(root.all_event_masks & SubstructureRedirectMask))
            return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                           XInternAtom(m_display, "_NET_SUPPORTED", False), 0, 1, False, XA_ATOM,
                           &type, &format, &count, &remaining, &data);
        if (data)
            XFree(data);
        return count > 0;
    }

    pid_t m_server = -1;
    pid_t m_manager = -1;
    std::string m_name;
    Display* m_display = nullptr;
    std::string m_error;
};
