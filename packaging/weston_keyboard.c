/* A weston module for tests: a seat with a keyboard that a test types on, and
 * the compositor's close request for the focused window, both read as lines
 * from the FIFO named by KADENZOR_WESTON_INPUT:
 *   press CODE / release CODE   a key by its Linux key code
 *   close                       ask the focused window to close
 *   paste FILE                  write the clipboard's text into FILE
 * A client of weston's headless output gets its input this way as it would
 * from a real keyboard, its window closes as from a title bar button, and
 * what it copies can be read back as another program would paste it. */
#include <fcntl.h>
#include <libweston/libweston.h>
#include <libweston/zalloc.h>
/* Weston 14 made the desktop library part of libweston. */
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Exported by libweston (10 to 14) for its backends, not declared in its public headers. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

struct driver {
    struct weston_seat seat;
    int fifo;
    char line[256];
    size_t length;
};

static void run(struct driver* driver, const char* command) {
    struct timespec now;
    unsigned code = 0;
    weston_compositor_get_time(&now);
    if (sscanf(command, "press %u", &code) == 1) {
        notify_key(&driver->seat, &now, code, WL_KEYBOARD_KEY_STATE_PRESSED,
                   STATE_UPDATE_AUTOMATIC);
    } else if (sscanf(command, "release %u", &code) == 1) {
        notify_key(&driver->seat, &now, code, WL_KEYBOARD_KEY_STATE_RELEASED,
                   STATE_UPDATE_AUTOMATIC);
    } else if (strcmp(command, "close") == 0) {
        struct weston_keyboard* keyboard = weston_seat_get_keyboard(&driver->seat);
        if (keyboard->focus != NULL && weston_surface_is_desktop_surface(keyboard->focus)) {
            weston_desktop_surface_close(weston_surface_get_desktop_surface(keyboard->focus));
        }
    } else if (strncmp(command, "paste ", 6) == 0) {
        struct weston_data_source* source = driver->seat.selection_data_source;
        const int file = open(command + 6, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (source != NULL && file >= 0) {
            /* Weston closes the file once it has passed it to the client. */
            source->send(source, "text/plain;charset=utf-8", file);
        } else if (file >= 0) {
            close(file);
        }
    } else {
        weston_log("weston_keyboard: unknown command \"%s\"\n", command);
    }
}

static int on_readable(int fd, uint32_t mask, void* data) {
    struct driver* driver = data;
    char buffer[256];
    (void)mask;
    const ssize_t count = read(fd, buffer, sizeof buffer);
    for (ssize_t i = 0; i < count; ++i) {
        if (buffer[i] == '\n') {
            driver->line[driver->length] = '\0';
            run(driver, driver->line);
            driver->length = 0;
        } else if (driver->length + 1 < sizeof driver->line) {
            driver->line[driver->length++] = buffer[i];
        }
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    const char* path = getenv("KADENZOR_WESTON_INPUT");
    if (path == NULL) {
        weston_log("weston_keyboard: KADENZOR_WESTON_INPUT names no FIFO\n");
        return -1;
    }
    struct driver* driver = zalloc(sizeof *driver);
    if (driver == NULL) {
        return -1;
    }
    /* Read and write: the FIFO then never reports end of file between writers. */
    driver->fifo = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (driver->fifo < 0) {
        weston_log("weston_keyboard: cannot open %s\n", path);
        free(driver);
        return -1;
    }
    weston_seat_init(&driver->seat, compositor, "default");
    if (weston_seat_init_keyboard(&driver->seat, NULL) < 0) {
        return -1;
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), driver->fifo,
                         WL_EVENT_READABLE, on_readable, driver);
    return 0;
}
