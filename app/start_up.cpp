#include "app/start_up.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kadenzor {
namespace {

QtMessageHandler qtHandler = nullptr;
// The application object is built; messages may come from any thread.
std::atomic<bool> started = false;
// Composed before the application object: the handler runs inside Qt's
// failure and should do no more than write it.
std::string missingDisplayLine;
// What was tried, as the lines name it.
std::string triedLine;
// Set when Qt reports that it has no plugin for the platform asked for.
std::string missingPluginLine;
constexpr const char* kNoThreadLine =
    "kadenzor: Es konnte kein Thread gestartet werden: zu wenig Arbeitsspeicher oder Adressraum "
    "(etwa durch ulimit -v).\n";

// An outside value as it goes into the line: bytes that a terminal would act
// on are written as \xNN, and a very long value is cut.
std::string Shown(std::string_view value) {
    constexpr std::size_t kLimit = 100;
    std::string shown = "„";
    for (const char c : value.substr(0, kLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    if (value.size() > kLimit) {
        shown += "…";
    }
    return shown + "“";
}

// An environment variable as the start-up lines name it: "NAME nicht
// gesetzt" or NAME and its value, quoted.
std::string Setting(const char* name, const char* value) {
    std::string setting = name;
    if (value == nullptr) {
        setting += " nicht gesetzt";
    } else {
        setting += ' ';
        setting += Shown(value);
    }
    return setting;
}

// The value of a Qt option given as -name VALUE or --name VALUE, as Qt reads
// it; null if it is not given.
const char* Option(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view option = argv[i];
        if (option.starts_with("--")) {
            option.remove_prefix(1);
        }
        if (option.starts_with('-') && option.substr(1) == name) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

// What was tried: the platform asked for (else Qt's default), and the
// displays, the X display given with -display in place of DISPLAY.
std::string Tried(int argc, char** argv) {
    std::string tried;
    const char* platform = Option(argc, argv, "platform");
    if (platform == nullptr) {
        platform = std::getenv("QT_QPA_PLATFORM");
    }
    if (platform != nullptr) {
        tried += "Qt-Plattform " + Shown(platform) + ", ";
    }
    if (const char* display = Option(argc, argv, "display")) {
        tried += "-display " + Shown(display);
    } else {
        tried += Setting("DISPLAY", std::getenv("DISPLAY"));
    }
    return tried + ", " + Setting("WAYLAND_DISPLAY", std::getenv("WAYLAND_DISPLAY"));
}

constexpr const char* kNoDisplay = "kadenzor: Es konnte keine grafische Anzeige geöffnet werden";

// Qt names the plugin it looked for in quotes: 'Could not find the Qt
// platform plugin "xcb" in ""'.
bool IsMissingPlugin(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    return type == QtWarningMsg && context.category != nullptr &&
           std::string_view(context.category) == "qt.qpa.plugin" &&
           message.startsWith(QLatin1String("Could not find the Qt platform plugin \""));
}

std::string MissingPluginLine(const QString& message, const std::string& tried) {
    const QString name = message.section(QLatin1Char('"'), 1, 1);
    return std::string(kNoDisplay) + ": Das Qt-Plattformmodul " + Shown(name.toStdString()) +
           " ist nicht installiert (" + tried + ").\n";
}

// Below these limits Qt cannot even build its event loop: it stops in GLib
// (SIGTRAP) or crashes on its stack. The window needed 10 descriptors
// and 96 KiB of stack on Xvfb; the minimums leave room for the session and
// accessibility buses, input methods, fonts and the error box.
constexpr rlim_t kMinimumFiles = 64;
constexpr rlim_t kMinimumStackKiB = 256;

// `causes`: the settings that scale the window, as Setting() shows them.
std::string ScaleLine(const std::string& causes) {
    return "kadenzor: Bei dieser Skalierung fasst der Bildschirm kein Fenster (" + causes + ").\n";
}

// The settings that make the window larger, as Qt reads them; empty if none
// does. Screens draw at scale 1 at 96 dpi.
std::string EnlargingSettings() {
    constexpr int kUnscaledDpi = 96;
    std::string causes;
    const auto name = [&causes](const char* variable) {
        causes += (causes.empty() ? "" : ", ") + Setting(variable, std::getenv(variable));
    };
    bool isNumber = false;
    if (qgetenv("QT_SCALE_FACTOR").toDouble(&isNumber) > 1 && isNumber) {
        name("QT_SCALE_FACTOR");
    }
    // A list of factors separated by ";", each alone or as SCREEN=FACTOR.
    const QList<QByteArray> factors = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
    if (std::any_of(factors.begin(), factors.end(), [](const QByteArray& factor) {
            bool isFactor = false;
            return factor.split('=').constLast().toDouble(&isFactor) > 1 && isFactor;
        })) {
        name("QT_SCREEN_SCALE_FACTORS");
    }
    if (qEnvironmentVariableIntValue("QT_FONT_DPI") > kUnscaledDpi) {
        name("QT_FONT_DPI");
    }
    return causes;
}

// Why `screen` cannot hold a window of at least `smallest`.
std::string TooSmallLine(const QScreen& screen, QSize smallest) {
    if (const std::string causes = EnlargingSettings(); !causes.empty()) {
        return ScaleLine(causes);
    }
    const QSize available = screen.availableGeometry().size();
    std::string line = "kadenzor: Der Bildschirm " + Shown(screen.name().toStdString());
    if (screen.devicePixelRatio() != 1) {
        line += " fasst bei seiner Skalierung kein Fenster";
    } else {
        line += " fasst kein Fenster";
    }
    return line + " (frei: " + std::to_string(available.width()) + " × " +
           std::to_string(available.height()) +
           " Pixel, nötig: " + std::to_string(smallest.width()) + " × " +
           std::to_string(smallest.height()) + ").\n";
}

// Checked before Qt is asked for anything: the limits above, and a scale
// factor (read as Qt reads it) of 0, below 0, NaN or infinity, with which Qt
// hangs while it builds the application object.
std::string BeforeStartLine() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < kMinimumFiles) {
        return "kadenzor: Es dürfen zu wenige Dateien offen sein (ulimit -n " +
               std::to_string(files.rlim_cur) + "); das Programm braucht mindestens " +
               std::to_string(kMinimumFiles) + ".\n";
    }
    rlimit stack{};
    if (getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY &&
        stack.rlim_cur < kMinimumStackKiB * 1024) {
        return "kadenzor: Der Stapelspeicher ist zu klein (ulimit -s " +
               std::to_string(stack.rlim_cur / 1024) + "); das Programm braucht mindestens " +
               std::to_string(kMinimumStackKiB) + " KiB.\n";
    }
    bool isNumber = false;
    const double factor = qgetenv("QT_SCALE_FACTOR").toDouble(&isNumber);
    if (isNumber && !(factor > 0 && std::isfinite(factor))) {
        return ScaleLine(Setting("QT_SCALE_FACTOR", std::getenv("QT_SCALE_FACTOR")));
    }
    return {};
}

// Where Qt has opened its platform but the window could never be shown on
// it; empty if it can be.
std::string UnshowableLine() {
    const std::string platform = Shown(QGuiApplication::platformName().toStdString());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return std::string(kNoDisplay) + ": Die Qt-Plattform " + platform +
               " hat keinen Bildschirm.\n";
    }
    // This plugin shows Vulkan surfaces only, never a widget.
    if (QGuiApplication::platformName() == QLatin1String("vkkhrdisplay")) {
        return "kadenzor: Die Qt-Plattform " + platform + " kann kein Fenster zeigen.\n";
    }
    return {};
}

// A thread Qt cannot start (too little address space) leaves work queued for
// it that is never done, and its caller, a paint, waits for good.
bool IsThreadFailure(QtMsgType type, const QString& message) {
    return (type == QtWarningMsg || type == QtCriticalMsg) &&
           message.startsWith(QLatin1String("QThread::start: "));
}

// Qt's own end where the display's connection breaks once it is open: on
// X11 a warning and exit(1), on Wayland an abort with a core file.
bool IsDisplayGone(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection "));
}

void EndCleanly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!started && IsMissingPlugin(type, context, message)) {
        missingPluginLine = MissingPluginLine(message, triedLine);
    }
    const bool noThread = IsThreadFailure(type, message);
    const bool noDisplay = type == QtFatalMsg && !started;
    const bool displayGone = started && IsDisplayGone(message);
    if (noThread) {
        std::fputs(kNoThreadLine, stderr);
    } else if (noDisplay) {
        std::fputs(
            missingPluginLine.empty() ? missingDisplayLine.c_str() : missingPluginLine.c_str(),
            stderr);
    } else if (displayGone) {
        std::fputs(
            ("kadenzor: Die Verbindung zur grafischen Anzeige ist abgebrochen (Qt-Plattform " +
             Shown(QGuiApplication::platformName().toStdString()) + ").\n")
                .c_str(),
            stderr);
    }
    qtHandler(type, context, message);
    if (noDisplay || noThread || displayGone) {
        // Not exit(): the half-built application object must not be torn down.
        std::_Exit(EXIT_FAILURE);
    }
}

// A descriptor 0-2 the caller left closed would be the next file or
// connection opened (with "2>&-" the X connection, and Qt's warnings went into
// the X stream), so each is opened on /dev/null. False if one could not be.
bool OpenStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        // The lowest free descriptor is taken, and those below are open.
        if (fcntl(descriptor, F_GETFD) == -1 &&
            open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY) != descriptor) {
            return false;
        }
    }
    return true;
}

// What the desktop's servers answer before Qt connects to them. Qt connects
// to the display, the session and accessibility buses and the input method
// IBus with no time limit: one that accepts the connection and never
// answers, as a stopped or hung one does, kept the program from starting for
// good. Each is asked first as Qt will ask it, here within kAnswerWithin; one
// silent so long the program goes without, saying so in a German line. One
// that refuses the connection Qt gets past at once by itself. The platform
// themes connect to nothing of their own: Qt's gnome and kde themes and the
// xdgdesktopportal plugin ask the session bus, which is asked here, and only
// with calls that wait for no answer; GTK, under the gtk3 theme, opens the
// same display and finds its accessibility bus as Qt does. A call Qt makes
// later to a service on a bus that answered here waits at most D-Bus's reply
// timeout of 25 s.
constexpr auto kAnswerWithin = std::chrono::seconds(5);
constexpr const char* kWithin = " antwortet nicht innerhalb von 5 s";
using Clock = std::chrono::steady_clock;

enum class Reach {
    // It answered, or it cannot be asked here (a transport not tried).
    Answers,
    // No server takes the connection.
    Refuses,
    // Connected, then no answer by the deadline.
    Silent,
};

// A connection to a server, every wait on it bounded by one deadline.
class Probe {
public:
    explicit Probe(int descriptor)
        : descriptor_(descriptor), deadline_(Clock::now() + kAnswerWithin) {}
    ~Probe() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    Probe(Probe&&) = delete;
    Probe& operator=(Probe&&) = delete;

    // Whether all of data went out before the deadline.
    bool Send(std::string_view data) {
        while (!data.empty()) {
            const ssize_t sent =
                Wait(POLLOUT) ? send(descriptor_, data.data(), data.size(), MSG_NOSIGNAL) : -1;
            if (sent <= 0) {
                return false;
            }
            data.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // Exactly `size` bytes, or none if the deadline or the end came first.
    std::optional<std::string> Receive(std::size_t size) {
        std::string data(size, '\0');
        for (std::size_t got = 0; got < size;) {
            const ssize_t read = Wait(POLLIN) ? recv(descriptor_, &data[got], size - got, 0) : -1;
            if (read <= 0) {
                return std::nullopt;
            }
            got += static_cast<std::size_t>(read);
        }
        return data;
    }

    // Silent if the deadline has passed, else the server hung up: what made
    // the last call fail.
    [[nodiscard]] Reach Failure() const {
        return Clock::now() >= deadline_ ? Reach::Silent : Reach::Refuses;
    }

private:
    [[nodiscard]] bool Wait(short events) const {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        pollfd wanted{descriptor_, events, 0};
        return left > 0 && poll(&wanted, 1, static_cast<int>(left)) == 1 &&
               (wanted.revents & events) != 0;
    }

    int descriptor_;
    Clock::time_point deadline_;
};

// A connection to a Unix socket ("\0name" in the abstract namespace) or,
// given a port, to a TCP host; none if no server takes it.
std::unique_ptr<Probe> ConnectTo(const std::string& where, const char* port = nullptr) {
    if (port != nullptr) {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(where.c_str(), port, &hints, &found) != 0) {
            return nullptr;
        }
        std::unique_ptr<Probe> probe;
        for (const addrinfo* entry = found; entry != nullptr && !probe; entry = entry->ai_next) {
            const int descriptor = socket(entry->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (descriptor >= 0 && connect(descriptor, entry->ai_addr, entry->ai_addrlen) == 0) {
                probe = std::make_unique<Probe>(descriptor);
            } else if (descriptor >= 0) {
                close(descriptor);
            }
        }
        freeaddrinfo(found);
        return probe;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (where.empty() || where.size() >= sizeof(address.sun_path)) {
        return nullptr;
    }
    where.copy(address.sun_path, where.size());
    // A path ends at its NUL; an abstract name is as long as it is.
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + where.size() +
                                             (where.front() == '\0' ? 0 : 1));
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own type.
    if (descriptor >= 0 && connect(descriptor, reinterpret_cast<sockaddr*>(&address), size) == 0) {
        return std::make_unique<Probe>(descriptor);
    }
    if (descriptor >= 0) {
        close(descriptor);
    }
    return nullptr;
}

// The few D-Bus messages a probe sends, little-endian, and the replies it
// reads: method calls with string arguments, replies holding a boolean or a
// string, plain or in a variant.
void Align(std::string& data, std::size_t boundary) {
    data.resize((data.size() + boundary - 1) / boundary * boundary, '\0');
}

void AppendUint32(std::string& data, std::uint32_t value) {
    Align(data, 4);
    for (int shift = 0; shift < 32; shift += 8) {
        data += static_cast<char>((value >> shift) & 0xFFU);
    }
}

void AppendString(std::string& data, std::string_view text, bool signature = false) {
    if (signature) {
        data += static_cast<char>(text.size());
    } else {
        AppendUint32(data, static_cast<std::uint32_t>(text.size()));
    }
    data += text;
    data += '\0';
}

std::string MethodCall(std::uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member,
                       std::initializer_list<std::string_view> strings = {}) {
    std::string body;
    for (const std::string_view text : strings) {
        AppendString(body, text);
    }
    std::string fields;
    const auto field = [&fields](char code, char type, std::string_view value) {
        Align(fields, 8);
        fields += code;
        AppendString(fields, std::string_view(&type, 1), true);
        AppendString(fields, value, type == 'g');
    };
    field(1, 'o', path);
    field(2, 's', interface);
    field(3, 's', member);
    field(6, 's', destination);
    const std::string signature(strings.size(), 's');
    if (!signature.empty()) {
        field(8, 'g', signature);
    }
    // Little-endian, a method call, no flags, protocol version 1.
    std::string message = {'l', 1, 0, 1};
    AppendUint32(message, static_cast<std::uint32_t>(body.size()));
    AppendUint32(message, serial);
    AppendUint32(message, static_cast<std::uint32_t>(fields.size()));
    message += fields;
    Align(message, 8);
    return message + body;
}

// Bytes of a message read in its sender's byte order; past their end, zeros
// and nothing, whatever a server sends.
struct Reply {
    std::string body;
    std::string signature;
    bool bigEndian = false;

    [[nodiscard]] unsigned Byte(std::size_t at) const {
        return at < body.size() ? static_cast<unsigned char>(body[at]) : 0U;
    }
    [[nodiscard]] std::string Bytes(std::size_t at, std::size_t size) const {
        return at < body.size() ? body.substr(at, size) : std::string();
    }
    [[nodiscard]] std::uint32_t Uint32(std::size_t at) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value |= Byte(at + i) << (8 * (bigEndian ? 3 - i : i));
        }
        return value;
    }
    // The body's string, or the string in its variant; empty if it has none.
    [[nodiscard]] std::string Text() const {
        std::size_t at = 0;
        if (signature == "v" && Bytes(0, 3) == std::string("\1s\0", 3)) {
            at = 4;
        } else if (signature != "s") {
            return {};
        }
        return Bytes(at + 4, Uint32(at));
    }
};

// Sends the call and reads until its reply (a return or an error) comes;
// none if the deadline or the end of the connection came first.
std::optional<Reply> Call(Probe& probe, const std::string& call, std::uint32_t serial) {
    if (!probe.Send(call)) {
        return std::nullopt;
    }
    while (const std::optional<std::string> head = probe.Receive(16)) {
        Reply reply;
        reply.bigEndian = (*head)[0] == 'B';
        reply.body = *head;
        const std::uint32_t bodySize = reply.Uint32(4);
        const std::uint32_t fieldsSize = reply.Uint32(12);
        constexpr std::uint32_t kLargest = 1U << 20;
        if (bodySize > kLargest || fieldsSize > kLargest) {
            return std::nullopt;
        }
        const std::size_t padded = (std::size_t{fieldsSize} + 7) / 8 * 8;
        const std::optional<std::string> rest = probe.Receive(padded + bodySize);
        if (!rest) {
            return std::nullopt;
        }
        const auto type = static_cast<unsigned char>((*head)[1]);
        reply.body = *rest;
        // The header fields: the reply serial (5, "u") and the signature (8, "g").
        std::uint32_t answering = 0;
        for (std::size_t at = 0; at + 4 <= fieldsSize;) {
            at = (at + 7) / 8 * 8;
            const unsigned code = reply.Byte(at);
            const std::string sort = reply.Bytes(at + 2, reply.Byte(at + 1));
            at += 3 + sort.size();
            if (sort == "u" || sort == "s" || sort == "o") {
                at = (at + 3) / 4 * 4;
                const std::uint32_t value = reply.Uint32(at);
                answering = code == 5 ? value : answering;
                at += 4 + (sort == "u" ? 0 : std::size_t{value} + 1);
            } else if (sort == "g") {
                const std::string signature = reply.Bytes(at + 1, reply.Byte(at));
                reply.signature = code == 8 ? signature : reply.signature;
                at += 2 + signature.size();
            } else {
                break;
            }
        }
        if ((type == 2 || type == 3) && answering == serial) {
            reply.body = rest->substr(padded);
            if (type == 3) {
                reply.signature.clear();
            }
            return reply;
        }
    }
    return std::nullopt;
}

// A D-Bus address's value, its %XX escapes undone.
std::string Unescaped(std::string_view value) {
    std::string plain;
    for (std::size_t at = 0; at < value.size(); ++at) {
        unsigned byte = 0;
        const char* digits = value.data() + at + 1;
        if (value[at] == '%' && at + 2 < value.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            at += 2;
        } else {
            plain += value[at];
        }
    }
    return plain;
}

// The bus at the address after its hello, as libdbus reaches it: the first
// of its entries that takes the connection, authenticated as this user.
// Entries of other transports than unix (path, abstract) and tcp are not
// tried, nor is anything after them.
Reach OpenBus(std::string_view address, std::unique_ptr<Probe>& bus) {
    std::string_view entries = address;
    while (!entries.empty()) {
        const std::string_view entry = entries.substr(0, entries.find(';'));
        entries.remove_prefix(std::min(entries.size(), entry.size() + 1));
        const std::string_view transport = entry.substr(0, entry.find(':'));
        std::string path;
        std::string host;
        std::string port;
        std::string_view keys = entry.substr(std::min(entry.size(), transport.size() + 1));
        while (!keys.empty()) {
            const std::string_view pair = keys.substr(0, keys.find(','));
            keys.remove_prefix(std::min(keys.size(), pair.size() + 1));
            const std::string_view key = pair.substr(0, pair.find('='));
            const std::string value = Unescaped(pair.substr(std::min(pair.size(), key.size() + 1)));
            if (key == "path" || key == "host") {
                (key == "path" ? path : host) = value;
            } else if (key == "abstract") {
                path = '\0' + value;
            } else if (key == "port") {
                port = value;
            }
        }
        if (transport == "unix" && !path.empty()) {
            bus = ConnectTo(path);
        } else if (transport == "tcp" && !port.empty()) {
            bus = ConnectTo(host.empty() ? "localhost" : host, port.c_str());
        } else {
            return Reach::Answers;
        }
        if (bus) {
            break;
        }
    }
    if (!bus) {
        return Reach::Refuses;
    }
    std::string hexUid;
    for (const char digit : std::to_string(getuid())) {
        constexpr std::string_view kHex = "0123456789abcdef";
        hexUid += kHex[static_cast<unsigned char>(digit) >> 4];
        hexUid += kHex[static_cast<unsigned char>(digit) & 0xFU];
    }
    if (!bus->Send(std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n")) {
        return bus->Failure();
    }
    std::string line;
    while (!line.ends_with("\r\n") && line.size() < 512) {
        const std::optional<std::string> next = bus->Receive(1);
        if (!next) {
            return bus->Failure();
        }
        line += *next;
    }
    // Another answer than OK is an answer too; libdbus goes on from there.
    if (!line.starts_with("OK ")) {
        bus.reset();
        return Reach::Answers;
    }
    const std::string hello = MethodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "Hello");
    return bus->Send("BEGIN\r\n") && Call(*bus, hello, 1) ? Reach::Answers : bus->Failure();
}

Reach ReachBus(std::string_view address) {
    std::unique_ptr<Probe> bus;
    return OpenBus(address, bus);
}

void Say(const std::string& line) { std::fputs(("kadenzor: " + line + ".\n").c_str(), stderr); }

// An environment variable's value, empty where it is not set.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The accessibility bus Qt looks for: the one AT_SPI_BUS_ADDRESS names,
// else on the session bus the one the service org.a11y.Bus hands out, where
// one owns that name (Qt also reads it off the X root window, where the
// same service puts it). Where that bus or the session bus does not answer,
// the program runs without the session bus; the accessibility bus is the
// only thing it needs it for.
void CheckBuses() {
    if (const std::string named(Environment("AT_SPI_BUS_ADDRESS"));
        !named.empty() && ReachBus(named) == Reach::Silent) {
        Say("Der Barrierefreiheitsbus (AT_SPI_BUS_ADDRESS " + Shown(named) + ")" + kWithin +
            "; das Programm verbindet sich nicht mit ihm");
        unsetenv("AT_SPI_BUS_ADDRESS");
    }
    std::string address(Environment("DBUS_SESSION_BUS_ADDRESS"));
    struct stat found {};
    // libdbus's own choice where nothing names the bus.
    const std::string socket = std::string(Environment("XDG_RUNTIME_DIR")) + "/bus";
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && socket.starts_with('/') &&
        stat(socket.c_str(), &found) == 0 && S_ISSOCK(found.st_mode)) {
        address = "unix:path=" + socket;
    }
    std::unique_ptr<Probe> bus;
    std::string silent;
    if (address.empty()) {
        return;
    }
    if (OpenBus(address, bus) == Reach::Silent) {
        silent = "Der D-Bus-Sitzungsbus " + Shown(address);
    } else if (bus) {
        const std::optional<Reply> owned =
            Call(*bus,
                 MethodCall(2, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "NameHasOwner", {"org.a11y.Bus"}),
                 2);
        const bool launcher = owned && owned->signature == "b" && owned->Uint32(0) == 1;
        const std::optional<Reply> handed =
            launcher
                ? Call(*bus,
                       MethodCall(3, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
                       3)
                : std::nullopt;
        if (!owned) {
            silent = "Der D-Bus-Sitzungsbus " + Shown(address);
        } else if (launcher && !handed) {
            silent = "Der Dienst org.a11y.Bus des D-Bus-Sitzungsbusses";
        } else if (handed && !handed->Text().empty() && ReachBus(handed->Text()) == Reach::Silent) {
            silent = "Der Barrierefreiheitsbus " + Shown(handed->Text());
        }
    }
    if (!silent.empty()) {
        Say(silent + kWithin + "; das Programm läuft ohne Sitzungsbus, ohne Bildschirmleser");
        // Unset, libdbus would look for a bus elsewhere, even start one.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
    }
}

// The file where ibus-daemon writes its address, found as Qt's IBus module
// finds it: IBUS_ADDRESS_FILE, else in the configuration folder, named by the
// machine, the display's host and the display (a Wayland display by name).
std::string IbusAddressFile() {
    if (const std::string_view named = Environment("IBUS_ADDRESS_FILE"); !named.empty()) {
        return std::string(named);
    }
    std::string_view display = Environment("WAYLAND_DISPLAY");
    std::string_view host = "unix";
    if (display.empty()) {
        display = Environment("DISPLAY");
        if (const std::size_t colon = display.find(':'); colon != std::string_view::npos) {
            host = colon > 0 ? display.substr(0, colon) : host;
            display.remove_prefix(colon + 1);
        }
        display = display.substr(0, display.find('.'));
    }
    std::string machine;
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        if (std::ifstream(path) >> machine) {
            break;
        }
    }
    const std::string_view config = Environment("XDG_CONFIG_HOME");
    return (config.starts_with('/') ? std::string(config)
                                    : std::string(Environment("HOME")) + "/.config") +
           "/ibus/bus/" + machine + '-' + std::string(host) + '-' +
           std::string(display.empty() ? "0" : display);
}

// The bus of the input method IBus, where Qt's IBus module is asked for and
// not through the desktop portal (which the session bus carries).
void CheckInputMethod() {
    const std::string module(Environment("QT_IM_MODULE"));
    const std::string_view portal = Environment("IBUS_USE_PORTAL");
    if (module.substr(0, module.find(';')) != "ibus" || (!portal.empty() && portal != "0") ||
        std::getenv("SNAP") != nullptr || access("/.flatpak-info", F_OK) == 0) {
        return;
    }
    std::ifstream lines(IbusAddressFile());
    std::string address;
    long daemon = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("IBUS_ADDRESS=")) {
            address = line.substr(line.find('=') + 1);
        } else if (line.starts_with("IBUS_DAEMON_PID=")) {
            daemon = std::strtol(line.c_str() + line.find('=') + 1, nullptr, 10);
        }
    }
    // Qt connects only to a daemon that runs.
    if (!address.empty() && daemon > 0 && kill(static_cast<pid_t>(daemon), 0) == 0 &&
        ReachBus(address) == Reach::Silent) {
        Say("Die Eingabemethode IBus " + Shown(address) + kWithin +
            "; das Programm läuft ohne sie (QT_IM_MODULE " + Shown(module) + " nicht beachtet)");
        unsetenv("QT_IM_MODULE");
    }
}

// Whether the X server of a display name answers a connection's setup, as
// libxcb reaches a local one: "[unix/][unix]:number[.screen]" at a Unix
// socket (abstract, then in /tmp/.X11-unix), or a socket path before the
// colon. A display over TCP is not asked: SSH forwards one so, and rejects a
// connection without the display's cookie with a line on its own terminal.
Reach ReachX(std::string_view display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) {
        return Reach::Answers;
    }
    const std::string_view host = display.substr(0, colon);
    const std::string number(display.substr(colon + 1, display.find('.', colon) - colon - 1));
    std::unique_ptr<Probe> server;
    if (host.starts_with('/')) {
        server = ConnectTo(std::string(host));
    } else if (host.empty() || host == "unix" || host == "unix/unix" || host == "unix/") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        server = ConnectTo('\0' + socket);
        server = server ? std::move(server) : ConnectTo(socket);
    } else {
        return Reach::Answers;
    }
    if (!server) {
        return Reach::Refuses;
    }
    // Little-endian, protocol 11.0, no authorization: any server answers
    // that, if only to refuse it.
    constexpr std::array<char, 12> kSetup = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return server->Send({kSetup.data(), kSetup.size()}) && server->Receive(1) ? Reach::Answers
                                                                              : server->Failure();
}

// Whether the Wayland compositor at the socket answers wl_display.sync.
Reach ReachWayland(const std::string& socket) {
    const std::unique_ptr<Probe> compositor = ConnectTo(socket);
    if (!compositor) {
        return Reach::Refuses;
    }
    // Object 1 (the display), request 0 (sync) of 12 bytes, new object 2.
    constexpr std::array<std::uint32_t, 3> kSync = {1, 12U << 16U, 2};
    std::string sync(sizeof(kSync), '\0');
    std::memcpy(sync.data(), kSync.data(), sizeof(kSync));
    return compositor->Send(sync) && compositor->Receive(8) ? Reach::Answers
                                                            : compositor->Failure();
}

// The displays of the platforms Qt may open: those asked for, else X11 and
// Wayland. A silent one is taken out of Qt's way (not one given with
// -display), so that Qt goes on to the next or says it found none.
void CheckDisplays(int argc, char** argv) {
    const char* asked = Option(argc, argv, "platform");
    asked = asked != nullptr ? asked : std::getenv("QT_QPA_PLATFORM");
    bool x11 = asked == nullptr || *asked == 0;
    bool wayland = x11;
    for (std::string_view names = asked != nullptr ? asked : ""; !names.empty();) {
        const std::string_view name = names.substr(0, names.find(';'));
        names.remove_prefix(std::min(names.size(), name.size() + 1));
        x11 = x11 || name.substr(0, name.find(':')) == "xcb";
        wayland = wayland || name.starts_with("wayland");
    }
    const char* display = std::getenv("DISPLAY");
    if (x11 && display != nullptr && *display != 0 && Option(argc, argv, "display") == nullptr &&
        ReachX(display) == Reach::Silent) {
        Say("Die X-Anzeige DISPLAY " + Shown(display) + kWithin +
            "; das Programm öffnet sie nicht");
        unsetenv("DISPLAY");
    }
    const char* named = std::getenv("WAYLAND_DISPLAY");
    const std::string name = named != nullptr && *named != 0 ? named : "wayland-0";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string socket =
        name.starts_with('/') || runtime == nullptr ? name : std::string(runtime) + '/' + name;
    if (wayland && socket.starts_with('/') && ReachWayland(socket) == Reach::Silent) {
        Say("Der Wayland-Compositor " + Shown(name) + kWithin + "; das Programm öffnet ihn nicht");
        // A path no compositor listens at.
        setenv("WAYLAND_DISPLAY", "/dev/null", 1);
    }
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    // The program keeps nothing from one run to the next, so it has no use
    // for a session manager; Qt's X11 plugin connects to the one
    // SESSION_MANAGER names inside the application object and waits for it
    // without a limit (a hung manager: no window, for good; an unreachable
    // one: libICE ended the program without a word of ours).
    unsetenv("SESSION_MANAGER");
    // A write to a pipe whose reader has gone (stderr, say) fails instead of
    // ending the program; no write to stderr, ours or Qt's, needs it to work.
    std::signal(SIGPIPE, SIG_IGN);
    if (!OpenStandardDescriptors()) {
        std::fputs(
            "kadenzor: Die geschlossenen Standardkanäle 0-2 konnten nicht auf /dev/null geöffnet "
            "werden.\n",
            stderr);
        return nullptr;
    }
    if (const std::string line = BeforeStartLine(); !line.empty()) {
        std::fputs(line.c_str(), stderr);
        return nullptr;
    }
    triedLine = Tried(argc, argv);
    missingDisplayLine = std::string(kNoDisplay) + " (" + triedLine + ").\n";
    CheckDisplays(argc, argv);
    CheckBuses();
    CheckInputMethod();
    // The only fatal error Qt raises while building the application object is
    // that no platform could be opened; later ones are Qt's own again.
    qtHandler = qInstallMessageHandler(EndCleanly);
    auto application = std::make_unique<QApplication>(argc, argv);
    started = true;
    if (const std::string line = UnshowableLine(); !line.empty()) {
        std::fputs(line.c_str(), stderr);
        return nullptr;
    }
    return application;
}

bool FitsScreen(const QWidget& window) {
    const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QList<QScreen*> screens = window.screen()->virtualSiblings();
    if (std::any_of(screens.begin(), screens.end(), [smallest](const QScreen* screen) {
            const QSize available = screen->availableGeometry().size();
            return available.expandedTo(smallest) == available;
        })) {
        return true;
    }
    std::fputs(TooSmallLine(*window.screen(), smallest).c_str(), stderr);
    return false;
}

}  // namespace kadenzor
