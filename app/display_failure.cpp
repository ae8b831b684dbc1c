#include "app/display_failure.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kadenzor {
namespace {

QtMessageHandler qtHandler = nullptr;
// The application object is built; messages may come from any thread.
std::atomic<bool> started = false;
// Composed before the application object: the handler runs inside Qt's
// failure and should do no more than write it.
std::string missingDisplayLine;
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

// The platform asked for with -platform (or --platform), as Qt reads it, else
// from QT_QPA_PLATFORM; null for Qt's default.
const char* AskedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "-platform" || option == "--platform") {
            return argv[i + 1];
        }
    }
    return std::getenv("QT_QPA_PLATFORM");
}

std::string MissingDisplayLine(int argc, char** argv) {
    std::string line = "kadenzor: Es konnte keine grafische Anzeige geöffnet werden (";
    if (const char* platform = AskedPlatform(argc, argv)) {
        line += "Qt-Plattform " + Shown(platform) + ", ";
    }
    line += Setting("DISPLAY", std::getenv("DISPLAY")) + ", ";
    line += Setting("WAYLAND_DISPLAY", std::getenv("WAYLAND_DISPLAY")) + ").\n";
    return line;
}

// A thread Qt cannot start (too little address space) leaves work queued for
// it that is never done, and its caller, a paint, waits for good.
bool IsThreadFailure(QtMsgType type, const QString& message) {
    return (type == QtWarningMsg || type == QtCriticalMsg) &&
           message.startsWith(QLatin1String("QThread::start: "));
}

void EndCleanly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool noThread = IsThreadFailure(type, message);
    const bool noDisplay = type == QtFatalMsg && !started;
    if (noDisplay || noThread) {
        std::fputs(noThread ? kNoThreadLine : missingDisplayLine.c_str(), stderr);
    }
    qtHandler(type, context, message);
    if (noDisplay || noThread) {
        // Not exit(): the half-built application object must not be torn down.
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    missingDisplayLine = MissingDisplayLine(argc, argv);
    // The only fatal error Qt raises while building the application object is
    // that no platform could be opened; later ones are Qt's own again.
    qtHandler = qInstallMessageHandler(EndCleanly);
    auto application = std::make_unique<QApplication>(argc, argv);
    started = true;
    return application;
}

}  // namespace kadenzor
