// Long use: many clicks on one window (offscreen Qt), in turn a calculation, a
// distance of 0 ("Falsche Eingabe") and a failure that opens the error box,
// which is answered with OK as a person would. The clicks run from inside the
// message loop, as they do in use, so paints and deferred deletions happen in
// between. Prints the resident memory (VmRSS) before the clicks, after the
// first click of each kind and at the end. Fails when a click does not end as
// it should or the window no longer calculates afterwards.
// Usage: soak_bench [CLICKS]   (default 100000)
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/resident_memory.h"
#include "tests/ui/window_fixture.h"

namespace kadenzor {
namespace {

struct Click {
    std::array<const char*, 4> inputs;
    int position;
    // What the click ends in: the marathon's text, Edit1's answer, or the
    // error box's text.
    enum { Result, Answer, ErrorBox } outcome;
    const char* expected;
};

// Taken in turn: a calculation, "Falsche Eingabe", an error box; each kind
// cycles through its own variants.
constexpr std::array kCalculations = {
    Click{{"10", "0", "45", "0"}, 25, Click::Result, "3:34:49"},
    Click{{"42,195", "3", "0", "0"}, 50, Click::Result, "3:00:00"},
    Click{{"21,0975", "1", "30", "0"}, 25, Click::Result, "3:13:06"},
};
constexpr std::array kAnswers = {
    Click{{"0", "", "", ""}, 25, Click::Answer, "Falsche Eingabe"},
    Click{{"0,0", "1", "2", "3"}, 0, Click::Answer, "Falsche Eingabe"},
};
constexpr std::array kFailures = {
    Click{{"zehn", "0", "45", "0"},
          25,
          Click::ErrorBox,
          "'\u2068zehn\u2069' ist kein gültiger Gleitkommawert."},
    Click{{"-10", "0", "45", "0"}, 25, Click::ErrorBox, "Ungültige Gleitkommaoperation."},
    Click{{"21,0975", "0", "0", "1e308"}, 25, Click::ErrorBox, "Gleitkommaüberlauf."},
};

const Click& NthClick(long n) {
    const auto round = static_cast<std::size_t>(n / 3);
    switch (n % 3) {
        case 0:
            return kCalculations.at(round % kCalculations.size());
        case 1:
            return kAnswers.at(round % kAnswers.size());
        default:
            return kFailures.at(round % kFailures.size());
    }
}

class Soak {
public:
    Soak(const testing::Window& window, long clicks) : window_(window), clicks_(clicks) {}

    void Start() {
        startKilobytes_ = ResidentKilobytes();
        QTimer::singleShot(0, [this] { Step(); });
    }

    // Runs one click, then queues the next behind whatever it posted.
    void Step() {
        if (done_ == warmUp_) {
            warmKilobytes_ = ResidentKilobytes();
        }
        if (done_ == clicks_) {
            endKilobytes_ = ResidentKilobytes();
            QCoreApplication::quit();
            return;
        }
        Run(NthClick(done_));
        ++done_;
        QTimer::singleShot(0, [this] { Step(); });
    }

    [[nodiscard]] long Done() const { return done_; }
    [[nodiscard]] long WarmUp() const { return warmUp_; }
    [[nodiscard]] long Wrong() const { return wrong_; }
    [[nodiscard]] long StartKilobytes() const { return startKilobytes_; }
    [[nodiscard]] long WarmKilobytes() const { return warmKilobytes_; }
    [[nodiscard]] long EndKilobytes() const { return endKilobytes_; }

private:
    void Fill(const Click& click) {
        QStringList inputs;
        for (const char* input : click.inputs) {
            inputs << QString::fromUtf8(input);
        }
        window_.Fill(inputs);
        window_.Slider()->setValue(click.position);
        window_.Edit(10)->clear();
    }

    void Run(const Click& click) {
        Fill(click);
        const testing::ErrorBox box = window_.Calculate();
        const QString expected = QString::fromUtf8(click.expected);
        const QString seen = click.outcome == Click::Result   ? window_.Edit(10)->text()
                             : click.outcome == Click::Answer ? window_.Edit(1)->text()
                                                              : box.text;
        if (seen != expected) {
            ++wrong_;
            if (wrong_ <= 5) {
                std::fprintf(stderr, "click %ld: %s instead of %s\n", done_ + 1, qPrintable(seen),
                             qPrintable(expected));
            }
        }
    }

    const testing::Window& window_;
    long clicks_;
    // What the first click of each kind allocates for good (the error box's
    // window, icon and fonts) is not growth.
    long warmUp_ = std::min(clicks_, 3L);
    long done_ = 0;
    long wrong_ = 0;
    long startKilobytes_ = 0;
    long warmKilobytes_ = 0;
    long endKilobytes_ = 0;
};

}  // namespace
}  // namespace kadenzor

int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 0);
    const QApplication application(argc, argv);
    const long clicks = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    if (clicks <= 0) {
        std::fputs("usage: soak_bench [CLICKS]\n", stderr);
        return 2;
    }
    kadenzor::testing::UseGermanLocale();
    kadenzor::testing::Window window;
    if (!window.Show()) {
        return 1;
    }

    kadenzor::Soak soak(window, clicks);
    soak.Start();
    QApplication::exec();

    const bool calculates = window.StillCalculates();
    const long growth = soak.EndKilobytes() - soak.WarmKilobytes();
    std::printf("clicks: %ld (a third each: calculation, Falsche Eingabe, error box)\n",
                soak.Done());
    std::printf("VmRSS before the clicks:         %ld kB\n", soak.StartKilobytes());
    std::printf("VmRSS after the first %ld clicks: %ld kB\n", soak.WarmUp(), soak.WarmKilobytes());
    std::printf("VmRSS at the end:                %ld kB\n", soak.EndKilobytes());
    std::printf("growth after the first clicks:   %ld kB (%s 1024 kB)\n", growth,
                growth < 1024 ? "under" : "NOT under");
    std::printf("growth from before the clicks:   %ld kB\n",
                soak.EndKilobytes() - soak.StartKilobytes());
    std::printf("clicks that ended wrongly:       %ld\n", soak.Wrong());
    std::printf("the window still calculates:     %s\n", calculates ? "yes" : "no");
    return soak.Wrong() == 0 && calculates ? 0 : 1;
}
