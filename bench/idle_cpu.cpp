// What a long text in the focused field costs while nobody touches the
// window: the processor time (getrusage) of the whole process over a few
// seconds of idle message loop, with 0, 1 M and 10 M characters in Edit1 and
// the text cursor in it, and the resident memory. Then how long one click
// with that text takes until its error box is open (the texts are set by the
// program: a user's paste over a million characters is refused), and how long
// pasting 1 M and 10 M characters takes: with Ctrl+V, with the context
// menu's "Einfügen", 26 times over the whole text, and from a clipboard owner
// that takes a second to answer each request.
// Usage: idle_cpu [SECONDS]   (default 5; run offscreen or on an X server)
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

#include "bench/resident_memory.h"
#include "tests/ui/window_fixture.h"
#include "ui/field_edit.h"

namespace kadenzor {
namespace {

// Seconds of processor time (user and system) used by the process so far.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A pasted column of digits without its line breaks: not a number.
QString LongText(qsizetype length) {
    const QString digits = QStringLiteral("1234567890");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += digits.left(length - text.size());
    }
    return text;
}

// The window shown, with the focus in its distance field, or the end of the
// benchmark.
QLineEdit* FocusedDistanceField(testing::Window& window) {
    if (!window.Show()) {
        std::fprintf(stderr, "the window did not become active\n");
        std::exit(1);
    }
    QLineEdit* field = window.Edit(1);
    field->setFocus(Qt::OtherFocusReason);
    return field;
}

void Measure(qsizetype length, int seconds) {
    testing::Window window;
    QLineEdit* field = FocusedDistanceField(window);
    field->setText(LongText(length));
    // The first paint of the text is not idle time.
    QTest::qWait(1000);

    const double before = ProcessorSeconds();
    QElapsedTimer wall;
    wall.start();
    // A plain message loop: QTest::qWait would poll every 10 ms.
    QEventLoop idle;
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double used = ProcessorSeconds() - before;
    const double share = 100.0 * used / (static_cast<double>(wall.elapsed()) / 1000.0);

    QElapsedTimer click;
    click.start();
    const testing::ErrorBox box = window.Calculate();
    const qint64 clickMilliseconds = click.elapsed();

    std::printf(
        "%10lld characters: idle %6.2f %% of a core, VmRSS %7ld kB, click to box %5lld ms%s\n",
        static_cast<long long>(length), share, ResidentKilobytes(),
        static_cast<long long>(clickMilliseconds), box.shown ? "" : " (no box!)");
    std::fflush(stdout);
}

// A paste of length characters into the focused Edit1 (over the limit: it is
// refused with the error box), until the box is open or the paste is in.
void Paste(qsizetype length) {
    testing::Window window;
    QLineEdit* field = FocusedDistanceField(window);
    QGuiApplication::clipboard()->setText(LongText(length));
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    const testing::ErrorBox box =
        length > kFieldLengthLimit ? testing::AnswerErrorBox() : testing::ErrorBox{};
    std::printf("%10lld characters pasted: %s after %lld ms\n", static_cast<long long>(length),
                box.shown ? "refused with the error box" : "taken",
                static_cast<long long>(paste.elapsed()));
    std::fflush(stdout);
}

// A Ctrl+V of ten million characters and the same through the context
// menu's "Einfügen": until the box refuses it, and the resident memory the
// paste leaves grown.
void RefusedPastes() {
    for (const bool menu : {false, true}) {
        testing::Window window;
        QLineEdit* field = FocusedDistanceField(window);
        QGuiApplication::clipboard()->setText(LongText(10000000));
        const long before = ResidentKilobytes();
        QElapsedTimer paste;
        paste.start();
        if (menu) {
            QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                   field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &open);
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (QAction* action : popup->actions()) {
                if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                    action->trigger();
                }
            }
            popup->close();
        } else {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        const testing::ErrorBox box = testing::AnswerErrorBox();
        std::printf(
            "  10000000 characters, %-21s %s after %5lld ms, VmRSS grown %6ld kB\n",
            menu ? "context menu Einfügen:" : "Ctrl+V:", box.shown ? "refused" : "NOT refused",
            static_cast<long long>(paste.elapsed()), ResidentKilobytes() - before);
        std::fflush(stdout);
    }
}

// Ctrl+A, Ctrl+V of a million characters, 26 times, and the resident memory
// after the first and the last.
void RepeatedPastes() {
    testing::Window window;
    QLineEdit* field = FocusedDistanceField(window);
    const long before = ResidentKilobytes();
    long afterFirst = 0;
    QElapsedTimer pastes;
    pastes.start();
    constexpr int kPastes = 26;
    for (int paste = 0; paste < kPastes; ++paste) {
        QGuiApplication::clipboard()->setText(LongText(1000000 - paste));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (paste == 0) {
            afterFirst = ResidentKilobytes();
        }
    }
    std::printf(
        "   1000000 characters, Ctrl+A, Ctrl+V %d times: %lld ms each, VmRSS %ld kB before, "
        "%ld kB after the first, %ld kB after the last\n",
        kPastes, static_cast<long long>(pastes.elapsed() / kPastes), before, afterFirst,
        ResidentKilobytes());
    std::fflush(stdout);
}

// Clipboard contents whose owner takes a second to answer each request for
// its data, as a busy or stopped program does until the toolkit gives up.
class SlowMimeData : public QMimeData {
protected:
    [[nodiscard]] QVariant retrieveData(const QString& type, QMetaType wanted) const override {
        QThread::sleep(1);
        return QMimeData::retrieveData(type, wanted);
    }
};

void SlowOwnerPaste() {
    testing::Window window;
    QLineEdit* field = FocusedDistanceField(window);
    auto* data = new SlowMimeData;
    data->setText(QStringLiteral("12"));
    QGuiApplication::clipboard()->setMimeData(data);
    QElapsedTimer fetch;
    fetch.start();
    const QString direct = QGuiApplication::clipboard()->text();
    const qint64 fetchMilliseconds = fetch.elapsed();
    QElapsedTimer paste;
    paste.start();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    std::printf("  a clipboard owner answering after 1 s: one fetch %lld ms, Ctrl+V %lld ms (%s)\n",
                static_cast<long long>(fetchMilliseconds), static_cast<long long>(paste.elapsed()),
                field->text() == direct ? "taken" : "NOT taken");
    std::fflush(stdout);
}

}  // namespace
}  // namespace kadenzor

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    kadenzor::testing::UseGermanLocale();
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    for (const qsizetype length : {qsizetype{0}, qsizetype{1000000}, qsizetype{10000000}}) {
        kadenzor::Measure(length, seconds);
    }
    for (const qsizetype length : {qsizetype{1000000}, qsizetype{10000000}}) {
        kadenzor::Paste(length);
    }
    kadenzor::RefusedPastes();
    kadenzor::RepeatedPastes();
    kadenzor::SlowOwnerPaste();
    return 0;
}
