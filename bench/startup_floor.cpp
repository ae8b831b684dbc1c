// The floor for start-up time and memory (bench/startup.sh): the window's 28
// components, 16 labels, 10 edit fields, a button and a scroll bar, at the
// places and in the fonts of the window's description, as Qt's bare widgets
// in a window without any logic.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <string_view>

#include "form/layout.h"

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Font(const QFont& base, const kadenzor::form::Font& stored) {
    QFont font = base;
    font.setPixelSize(-stored.height);
    font.setBold(stored.bold);
    return font;
}

QWidget* Create(const kadenzor::form::Component& component, QWidget* window) {
    using kadenzor::form::Kind;
    switch (component.kind) {
        case Kind::Label:
            return new QLabel(Text(component.caption), window);
        case Kind::Edit:
            return new QLineEdit(window);
        case Kind::Button:
            return new QPushButton(Text(component.caption), window);
        case Kind::ScrollBar:
            break;
    }
    auto* bar = new QScrollBar(Qt::Horizontal, window);
    bar->setRange(kadenzor::form::kEnduranceMin, kadenzor::form::kEnduranceMax);
    bar->setValue(kadenzor::form::kEnduranceStart);
    return bar;
}

}  // namespace

int main(int argc, char* argv[]) {
    namespace form = kadenzor::form;
    const QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Startup floor"));
    window.setGeometry(form::kWindow.outer.left, form::kWindow.outer.top, form::kWindow.clientWidth,
                       form::kWindow.clientHeight);
    const QFont base = Font(QFont(QStringLiteral("Liberation Sans")), form::kWindowFont);
    window.setFont(base);

    for (const form::Component& component : form::kComponents) {
        QWidget* widget = Create(component, &window);
        if (component.font) {
            widget->setFont(Font(base, *component.font));
        }
        const form::Rect& place = component.place;
        widget->setGeometry(place.left, place.top, place.width, place.height);
    }

    window.show();
    return QApplication::exec();
}
