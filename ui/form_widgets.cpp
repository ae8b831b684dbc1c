#include "ui/form_widgets.h"

#include <QFont>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace kadenzor {
namespace {

using Built = std::array<QWidget*, form::kComponents.size()>;

// What the window takes for granted of the description, checked when this
// compiles: the command's fields are edit fields, and each label's component
// is there.
constexpr bool FieldsAreEdits() {
    return std::ranges::all_of(form::kComponents, [](const form::Component& component) {
        return (!component.input && !component.target) || component.kind == form::Kind::Edit;
    });
}
constexpr bool LabelsAreForComponents() {
    return std::ranges::all_of(form::kComponents, [](const form::Component& component) {
        return component.labelFor.empty() ||
               std::ranges::find(form::kComponents, component.labelFor, &form::Component::name) !=
                   form::kComponents.end();
    });
}
static_assert(FieldsAreEdits(), "an input or a race is shown in an edit field");
static_assert(LabelsAreForComponents(), "a label is for a component of the window");

template <class Widget>
struct KindOf;
template <>
struct KindOf<QLabel> {
    static constexpr form::Kind kKind = form::Kind::Label;
};
template <>
struct KindOf<FieldEdit> {
    static constexpr form::Kind kKind = form::Kind::Edit;
};
template <>
struct KindOf<CommandButton> {
    static constexpr form::Kind kKind = form::Kind::Button;
};
template <>
struct KindOf<StepScrollBar> {
    static constexpr form::Kind kKind = form::Kind::ScrollBar;
};

// Where a member's component stands in the description, found when this
// compiles: a name the description lacks, or a component of another kind,
// does not compile.
template <class Widget>
struct IndexOf {
    // Implicit, so that a member is given by its name alone; consteval, so
    // that the name is looked up while compiling.
    consteval IndexOf(const char* name) : index(Find(name)) {}

    std::size_t index;

private:
    static consteval std::size_t Find(std::string_view name) {
        const auto* found = std::ranges::find(form::kComponents, name, &form::Component::name);
        if (found == form::kComponents.end() || found->kind != KindOf<Widget>::kKind) {
            throw std::logic_error("the description has no component of this name and kind");
        }
        return static_cast<std::size_t>(found - form::kComponents.begin());
    }
};

template <class Widget>
Widget* Member(const Built& all, IndexOf<std::type_identity_t<Widget>> at) {
    return static_cast<Widget*>(all.at(at.index));
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The description's heights are character heights (negative), which is what
// a Qt font's pixel size sets. The weight is set only where it differs, so
// that it still follows the font the widget inherits.
QFont WithHeight(QFont font, const form::Font& stored) {
    font.setPixelSize(-stored.height);
    if (font.bold() != stored.bold) {
        font.setBold(stored.bold);
    }
    return font;
}

// The window's own settings and its scroll area, with the empty client in it.
QScrollArea* ClientArea(QWidget& window) {
    window.setObjectName(Text(form::kWindow.name));
    window.setWindowTitle(Text(form::kWindow.caption));
    // Debian has no MS Sans Serif; the window is laid out for Liberation Sans,
    // which the package depends on.
    window.setFont(WithHeight(QFont(QStringLiteral("Liberation Sans")), form::kWindowFont));
    window.resize(form::kWindow.clientWidth, form::kWindow.clientHeight);
    auto* layout = new QVBoxLayout(&window);
    layout->setObjectName(QStringLiteral("clientLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("clientArea"));
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->resize(window.size());
    // In the window before its components are made, so that they take its font.
    area->setWidget(client);
    layout->addWidget(area);
    return area;
}

QWidget* Create(const form::Component& component, QWidget* client) {
    switch (component.kind) {
        case form::Kind::Label: {
            auto* label = new QLabel(client);
            label->setTextFormat(Qt::PlainText);
            label->setText(Text(component.caption));
            label->setAutoFillBackground(true);
            return label;
        }
        case form::Kind::Edit: {
            auto* field = new FieldEdit(client);
            // Qt's own limit would cut a longer text to fit; the field refuses
            // one past its limit instead.
            field->setMaxLength(std::numeric_limits<int>::max());
            return field;
        }
        case form::Kind::Button: {
            auto* button = new CommandButton(Text(component.caption), client);
            // The window has no default button.
            button->setAutoDefault(false);
            return button;
        }
        case form::Kind::ScrollBar:
            break;
    }
    auto* bar = new StepScrollBar(client);
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(form::kEnduranceMin, form::kEnduranceMax);
    bar->setPageStep(1);
    bar->setValue(form::kEnduranceStart);
    return bar;
}

// The components in the description's order, which is also the order they
// are drawn in where they overlap.
Built Build(QWidget* client) {
    Built all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const form::Component& component = form::kComponents.at(i);
        QWidget* widget = Create(component, client);
        widget->setObjectName(Text(component.name));
        const form::Rect& place = component.place;
        widget->setGeometry(place.left, place.top, place.width, place.height);
        if (component.font) {
            widget->setFont(WithHeight(widget->font(), *component.font));
        }
        if (!component.accessibleName.empty()) {
            widget->setAccessibleName(Text(component.accessibleName));
        }
        if (!component.accessibleDescription.empty()) {
            widget->setAccessibleDescription(Text(component.accessibleDescription));
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label takes the size of its caption in its font, keeping its
            // place: the stored size is that of another face.
            label->adjustSize();
        }
        all.at(i) = widget;
    }
    return all;
}

}  // namespace

Form1Widgets::Form1Widgets(QWidget& window)
    : clientArea(ClientArea(window)),
      client(clientArea->widget()),
      all(Build(client)),
      Label1(Member<QLabel>(all, "Label1")),
      Label2(Member<QLabel>(all, "Label2")),
      Label3(Member<QLabel>(all, "Label3")),
      Label4(Member<QLabel>(all, "Label4")),
      Label5(Member<QLabel>(all, "Label5")),
      Label6(Member<QLabel>(all, "Label6")),
      Label7(Member<QLabel>(all, "Label7")),
      Label8(Member<QLabel>(all, "Label8")),
      Label9(Member<QLabel>(all, "Label9")),
      Label10(Member<QLabel>(all, "Label10")),
      Label11(Member<QLabel>(all, "Label11")),
      Label12(Member<QLabel>(all, "Label12")),
      Label13(Member<QLabel>(all, "Label13")),
      Label14(Member<QLabel>(all, "Label14")),
      Label15(Member<QLabel>(all, "Label15")),
      Label16(Member<QLabel>(all, "Label16")),
      Edit1(Member<FieldEdit>(all, "Edit1")),
      Edit2(Member<FieldEdit>(all, "Edit2")),
      berechnen(Member<CommandButton>(all, "berechnen")),
      Edit3(Member<FieldEdit>(all, "Edit3")),
      Edit4(Member<FieldEdit>(all, "Edit4")),
      Edit5(Member<FieldEdit>(all, "Edit5")),
      Edit6(Member<FieldEdit>(all, "Edit6")),
      Edit7(Member<FieldEdit>(all, "Edit7")),
      Edit8(Member<FieldEdit>(all, "Edit8")),
      Edit9(Member<FieldEdit>(all, "Edit9")),
      Edit10(Member<FieldEdit>(all, "Edit10")),
      ScrollBar1(Member<StepScrollBar>(all, "ScrollBar1")) {
    for (const form::Component& component : form::kComponents) {
        if (!component.labelFor.empty()) {
            static_cast<QLabel*>(Of(component))->setBuddy(Of(*form::Find(component.labelFor)));
        }
    }
    const auto order = form::TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(Of(*order.at(i - 1)), Of(*order.at(i)));
    }
    // The scroll area shows scroll bars once the window is smaller than this.
    const QRect extent = client->childrenRect();
    client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

QWidget* Form1Widgets::Of(const form::Component& component) const {
    return all.at(static_cast<std::size_t>(&component - form::kComponents.data()));
}

FieldEdit* Form1Widgets::Field(Input input) const {
    return static_cast<FieldEdit*>(Of(form::FieldOf(input)));
}

FieldEdit* Form1Widgets::Field(Target target) const {
    return static_cast<FieldEdit*>(Of(form::FieldOf(target)));
}

}  // namespace kadenzor
