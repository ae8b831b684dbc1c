// The floor for start-up time and memory (bench/startup.sh): the window's 28
// widgets, 16 labels, 10 edit fields, a button and a scroll bar, at the same
// places and in the same font, in a bare Qt window without any logic.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <array>

namespace {

struct Place {
    int x, y, width, height;
};

struct Caption {
    const char* text;
    Place place;
    int pixels;
    bool bold;
};

constexpr std::array kLabels = {
    Caption{"gelaufene Strecke:", {32, 122, 112, 16}, 13, false},
    Caption{"benötigte Zeit:", {312, 122, 84, 16}, 13, false},
    Caption{"3000m:", {168, 320, 42, 16}, 13, false},
    Caption{"5000m:", {168, 368, 42, 16}, 13, false},
    Caption{"7,5km:", {168, 416, 38, 16}, 13, false},
    Caption{"10km:", {432, 320, 35, 16}, 13, false},
    Caption{"Halbmarathon:", {376, 368, 88, 16}, 13, false},
    Caption{"Marathon:", {408, 416, 59, 16}, 13, false},
    Caption{"Ausdauerfähigkeit:", {312, 176, 111, 16}, 13, false},
    Caption{"Programm zur Umrechnung von Laufleistungen", {72, 24, 543, 29}, 24, true},
    Caption{"Mögliche Laufleistungen über ", {248, 264, 284, 24}, 19, true},
    Caption{"h", {456, 122, 7, 16}, 13, false},
    Caption{"min", {536, 122, 21, 16}, 13, false},
    Caption{"sec", {616, 121, 22, 16}, 13, false},
    Caption{"hervorragend", {144, 202, 81, 16}, 13, false},
    Caption{"schlecht", {504, 202, 49, 16}, 13, false},
};

constexpr std::array kEdits = {
    Place{152, 120, 97, 21}, Place{408, 120, 41, 21}, Place{488, 120, 41, 21},
    Place{568, 120, 41, 21}, Place{216, 320, 73, 21}, Place{216, 368, 73, 21},
    Place{216, 416, 73, 21}, Place{472, 320, 73, 21}, Place{472, 368, 73, 21},
    Place{472, 416, 73, 21},
};

QFont Font(const QFont& base, int pixels, bool bold) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Put(QWidget* widget, const Place& place) {
    widget->setGeometry(place.x, place.y, place.width, place.height);
}

}  // namespace

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Startup floor"));
    window.setGeometry(308, 221, 744, 536);
    const QFont base = Font(QFont(QStringLiteral("Liberation Sans")), 11, false);
    window.setFont(base);

    for (const Caption& caption : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(caption.text), &window);
        label->setFont(Font(base, caption.pixels, caption.bold));
        Put(label, caption.place);
    }
    for (const Place& place : kEdits) {
        Put(new QLineEdit(&window), place);
    }
    auto* button = new QPushButton(QStringLiteral("berechnen"), &window);
    button->setFont(Font(base, 13, true));
    Put(button, {312, 464, 89, 25});
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setRange(0, 50);
    bar->setValue(25);
    Put(bar, {240, 200, 249, 17});

    window.show();
    return QApplication::exec();
}
