#include "ui/form1.h"

#include <QAccessible>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <string>

#include "command/calculate_command.h"
#include "form/layout.h"
#include "ui/error_box.h"
#include "ui/form_widgets.h"
#include "ui/window_placement.h"

// Qt offers announcements from 6.8 on.
#if __has_include(<QAccessibleAnnouncementEvent>)
#include <QAccessibleAnnouncementEvent>
#define KADENZOR_ANNOUNCEMENTS 1
#endif

namespace kadenzor {
namespace {

// The command's view of the window: which field holds what, as the
// description says.
class Form1View : public FormView {
public:
    explicit Form1View(const Form1Widgets& widgets) : widgets_(widgets) {}

    [[nodiscard]] std::string InputText(Input input) const override {
        return widgets_.Field(input)->text().toStdString();
    }
    void SetInputText(Input input, const std::string& text) override {
        widgets_.Field(input)->setText(QString::fromStdString(text));
    }
    [[nodiscard]] int EndurancePosition() const override { return widgets_.ScrollBar1->value(); }
    void SetPredictionText(Target target, const std::string& text) override {
        widgets_.Field(target)->setText(QString::fromStdString(text));
        ++predicted_;
    }

    // The field whose text a failure refused, as the command names it.
    [[nodiscard]] QString FieldOf(const std::exception& failure) const {
        const auto* notANumber = dynamic_cast<const InputNotANumber*>(&failure);
        return notANumber != nullptr ? widgets_.Field(notANumber->Field())->FieldName() : QString();
    }

    // The races with their times in the window's order, once all are
    // written; empty otherwise.
    [[nodiscard]] QString Predictions() const {
        if (predicted_ < kRaces) {
            return {};
        }
        QStringList races;
        for (const form::Component& component : form::kComponents) {
            if (component.target) {
                const QLineEdit* field = widgets_.Field(*component.target);
                races << field->accessibleName() + u' ' + field->text();
            }
        }
        return races.join(QStringLiteral(", "));
    }

private:
    static constexpr auto kRaces = std::ranges::count_if(
        form::kComponents,
        [](const form::Component& component) { return component.target.has_value(); });

    const Form1Widgets& widgets_;
    std::ptrdiff_t predicted_ = 0;
};

// A screen reader hears the results without moving to them; nothing shows.
// Without announcements (Qt before 6.8) the fields are read on Tab as ever.
void Announce([[maybe_unused]] QWidget* window, [[maybe_unused]] const QString& message) {
#ifdef KADENZOR_ANNOUNCEMENTS
    if (!message.isEmpty() && QAccessible::isActive()) {
        QAccessibleAnnouncementEvent event(window, message);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

// The locale's decimal separator if it is one character, else ".".
std::string DecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.toUcs4().size() == 1 ? separator.toStdString() : std::string(".");
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Form1Widgets>(*this)) {
    PlaceOnScreen(*this, {form::kWindow.outer.left, form::kWindow.outer.top});
    KeepWithinScreens(*this);
    connect(ui->berechnen, &QPushButton::clicked, this, &TForm1::berechnenClick);
}

TForm1::~TForm1() = default;

void TForm1::berechnenClick() {
    // A screen reader can press the button while an error box is open; the
    // calculation would end in a second box.
    if (ErrorBoxOpen()) {
        return;
    }
    Form1View view(*ui);
    ShowFailures([&view] { Calculate(view, DecimalSeparator()); },
                 [&view](const std::exception& failure) { return view.FieldOf(failure); });
    Announce(this, view.Predictions());
}

}  // namespace kadenzor
