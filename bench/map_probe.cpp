// Start-up as a desktop sees it: runs a program and reports the time from its
// exec to the X server mapping its window with the given caption (WM_NAME),
// on the monotonic clock, and the program's peak resident memory. It then
// closes the window as a window manager would, so the program paints and
// quits on its own.
// Usage: map_probe CAPTION PROGRAM [ARGUMENTS...]
// Prints: map_ms=<milliseconds> peak_kb=<kB>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <span>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t child = 0;

// A program that never shows its window is ended.
void GiveUp(int /*signal*/) {
    kill(child, SIGKILL);
    _exit(1);
}

double Milliseconds(const timespec& from, const timespec& to) {
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
           static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e6;
}

bool HasCaption(Display* display, Window window, std::string_view caption) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return false;
    }
    const bool same = caption == name;
    XFree(name);
    return same;
}

void AskToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    const std::span args(argv, static_cast<std::size_t>(argc));
    if (args.size() < 3) {
        std::fputs("usage: map_probe CAPTION PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const std::string_view caption = args[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("map_probe: cannot open the display\n", stderr);
        return 1;
    }
    // Top-level windows are children of the root: their MapNotify comes here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    timespec started{};
    clock_gettime(CLOCK_MONOTONIC, &started);
    child = fork();
    if (child == 0) {
        execvp(args[2], &args[2]);
        std::perror("map_probe: exec");
        _exit(127);
    }
    std::signal(SIGALRM, GiveUp);
    alarm(60);

    double mapped = -1;
    while (mapped < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && HasCaption(display, event.xmap.window, caption)) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            mapped = Milliseconds(started, now);
            AskToClose(display, event.xmap.window);
        }
    }

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fputs("map_probe: the program did not quit cleanly after its window closed\n", stderr);
        return 1;
    }
    XCloseDisplay(display);
    std::printf("map_ms=%.2f peak_kb=%ld\n", mapped, usage.ru_maxrss);
    return 0;
}
