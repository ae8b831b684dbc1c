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
#include <xkbcommon/xkbcommon.h>

/* Exported by libweston (10 to 16) for its backends, not declared in its public
 * headers; called here the same way on all of them. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec,
                      const char* seat_name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);

int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]);

struct driver {
    struct weston_seat seat;
    /* The modifiers the keys held down make, as the focused client is told them. */
    struct xkb_state* modifiers;
    int fifo;
    char line[256];
    size_t length;
};

/* The key goes to the focused client through libweston's public keyboard calls,
 * which leave modifiers to the caller: a change of them follows the key. */
static void send_key(struct driver* driver, uint32_t code, enum wl_keyboard_key_state state) {
    struct weston_keyboard* keyboard = weston_seat_get_keyboard(&driver->seat);
    struct timespec now;
    weston_compositor_get_time(&now);
#ifdef KADENZOR_WESTON_KEY_EVENT
    struct weston_key_event event;
    weston_key_event_init(&event, &now, &driver->seat, code, state, STATE_UPDATE_AUTOMATIC);
    weston_keyboard_send_key(keyboard, &event);
#else
    weston_keyboard_send_key(keyboard, &now, code, state);
#endif
    /* Evdev key codes are 8 below their XKB key codes. */
    const enum xkb_state_component changed =
        xkb_state_update_key(driver->modifiers, code + 8,
                             state == WL_KEYBOARD_KEY_STATE_PRESSED ? XKB_KEY_DOWN : XKB_KEY_UP);
    if ((changed & (XKB_STATE_MODS_EFFECTIVE | XKB_STATE_LAYOUT_EFFECTIVE)) != 0) {
        weston_keyboard_send_modifiers(
            keyboard, wl_display_next_serial(driver->seat.compositor->wl_display),
            xkb_state_serialize_mods(driver->modifiers, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(driver->modifiers, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(driver->modifiers, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(driver->modifiers, XKB_STATE_LAYOUT_EFFECTIVE));
    }
}

static void run(struct driver* driver, const char* command) {
    unsigned code = 0;
    if (sscanf(command, "press %u", &code) == 1) {
        send_key(driver, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    } else if (sscanf(command, "release %u", &code) == 1) {
        send_key(driver, code, WL_KEYBOARD_KEY_STATE_RELEASED);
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
    driver->modifiers = xkb_state_new(weston_seat_get_keyboard(&driver->seat)->xkb_info->keymap);
    if (driver->modifiers == NULL) {
        return -1;
    }
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), driver->fifo,
                         WL_EVENT_READABLE, on_readable, driver);
    return 0;
}
