// Closes a window the way a window manager does: with a WM_DELETE_WINDOW
// message, which the program answers by closing and quitting on its own,
// unlike XDestroyWindow, which pulls the window away from under it.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <span>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: close_window WINDOW-ID\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("close_window: cannot open the display\n", stderr);
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);

    // A window manager kills a client whose window does not take part in the
    // protocol; such a window would fail here anyway, so say so plainly.
    Atom* list = nullptr;
    int count = 0;
    bool takes_part = false;
    if (XGetWMProtocols(display, window, &list, &count) != 0) {
        for (const Atom atom : std::span(list, static_cast<std::size_t>(count))) {
            takes_part = takes_part || atom == delete_window;
        }
        XFree(list);
    }
    if (!takes_part) {
        std::fputs("close_window: the window does not accept WM_DELETE_WINDOW\n", stderr);
        XCloseDisplay(display);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
