#include "app/start_up.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/resource.h>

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

// Appended piece by piece: GCC 12 at -O3 falsely warns (-Wrestrict, GCC bug
// 105329) where a literal is put before a string.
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

void EndCleanly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!started && IsMissingPlugin(type, context, message)) {
        missingPluginLine = MissingPluginLine(message, triedLine);
    }
    const bool noThread = IsThreadFailure(type, message);
    const bool noDisplay = type == QtFatalMsg && !started;
    if (noThread) {
        std::fputs(kNoThreadLine, stderr);
    } else if (noDisplay) {
        std::fputs(
            missingPluginLine.empty() ? missingDisplayLine.c_str() : missingPluginLine.c_str(),
            stderr);
    }
    qtHandler(type, context, message);
    if (noDisplay || noThread) {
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

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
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
