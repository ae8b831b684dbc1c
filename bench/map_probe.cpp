// Start-up as a desktop sees it: runs a program and reports, on the monotonic
// clock from its exec, when the X server maps its window with the given
// caption (WM_NAME) and when the program first draws into that window (the
// Damage extension), and the program's peak resident memory. It then closes
// the window as a window manager would, so the program quits on its own.
// Usage: map_probe CAPTION PROGRAM [ARGUMENTS...]
// Prints: map_ms=<ms> paint_ms=<ms> peak_kb=<kB>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <csignal>
#include <cstdio>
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

// Windows of the program may be gone by the time we ask about them.
int IgnoreErrors(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

double MillisecondsSince(const timespec& from) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - from.tv_sec) * 1e3 +
           static_cast<double>(now.tv_nsec - from.tv_nsec) / 1e6;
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
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
        std::fputs("map_probe: no display, or it lacks the Damage extension\n", stderr);
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    // Top-level windows are children of the root: their CreateNotify and
    // MapNotify come here.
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

    Window window = 0;
    double mapped = -1;
    double painted = -1;
    while (painted < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched from its creation, so that no drawing goes unseen.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && window == 0 &&
                   HasCaption(display, event.xmap.window, caption)) {
            mapped = MillisecondsSince(started);
            window = event.xmap.window;
        } else if (event.type == damageEvent + XDamageNotify && window != 0 &&
                   reinterpret_cast<XDamageNotifyEvent&>(event).drawable == window) {
            painted = MillisecondsSince(started);
        }
    }
    AskToClose(display, window);

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fputs("map_probe: the program did not quit cleanly after its window closed\n", stderr);
        return 1;
    }
    XCloseDisplay(display);
    std::printf("map_ms=%.2f paint_ms=%.2f peak_kb=%ld\n", mapped, painted, usage.ru_maxrss);
    return 0;
}
