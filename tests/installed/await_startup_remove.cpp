// Waits for the message with which a launched program ends the desktop's
// launch feedback: "remove: ID=<id>", sent to the root window as a run of
// _NET_STARTUP_INFO_BEGIN and _NET_STARTUP_INFO client messages of 20 bytes
// each, the text ending at its first zero byte. Prints "listening" once it
// listens, so that the caller starts the program only then.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/select.h>

namespace {

constexpr std::size_t kChunk = 20;

// Waits up to `deadline` for the next event; false when the time is up.
bool NextEvent(Display* display, std::time_t deadline, XEvent& event) {
    while (XPending(display) == 0) {
        const std::time_t left = deadline - std::time(nullptr);
        if (left <= 0) {
            return false;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval timeout{left, 0};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    XNextEvent(display, &event);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: await_startup_remove STARTUP-ID SECONDS\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("await_startup_remove: cannot open the display\n", stderr);
        return 1;
    }
    const std::string expected = std::string("remove: ID=") + argv[1];
    const std::time_t deadline = std::time(nullptr) + std::strtol(argv[2], nullptr, 10);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // Client messages to the root window reach those who listen for
    // property changes on it.
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    XSync(display, False);
    std::puts("listening");
    std::fflush(stdout);

    std::string message;
    XEvent event{};
    while (NextEvent(display, deadline, event)) {
        if (event.type != ClientMessage || event.xclient.format != 8) {
            continue;
        }
        if (event.xclient.message_type == begin) {
            message.clear();
        } else if (event.xclient.message_type != more) {
            continue;
        }
        const std::size_t length = strnlen(event.xclient.data.b, kChunk);
        message.append(event.xclient.data.b, length);
        if (length < kChunk) {
            if (message == expected) {
                XCloseDisplay(display);
                return 0;
            }
            std::printf("other message: %s\n", message.c_str());
            message.clear();
        }
    }
    std::fprintf(stderr, "await_startup_remove: no \"%s\" in time\n", expected.c_str());
    XCloseDisplay(display);
    return 1;
}
