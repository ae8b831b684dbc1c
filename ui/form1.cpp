#include "ui/form1.h"

#include <QAccessible>
#include <QFont>
#include <QLocale>
#include <QVariant>

#include <array>
#include <string>

#include "command/calculate_command.h"
#include "core/exceptions.h"
#include "ui/error_box.h"
#include "ui/field_edit.h"
#include "ui/window_placement.h"
#include "ui_form1.h"

// Qt offers announcements from 6.8 on.
#if __has_include(<QAccessibleAnnouncementEvent>)
#include <QAccessibleAnnouncementEvent>
#define KADENZOR_ANNOUNCEMENTS 1
#endif

namespace kadenzor {
namespace {

// The command's view of the window: which field holds what.
class Form1View : public FormView {
public:
    explicit Form1View(const Ui::TForm1& ui)
        : inputs_{ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4},
          predictions_{ui.Edit5, ui.Edit6, ui.Edit7, ui.Edit8, ui.Edit9, ui.Edit10},
          endurance_(ui.ScrollBar1) {}

    [[nodiscard]] std::string InputText(Input input) const override {
        lastRead_ = Field(inputs_, input);
        return lastRead_->text().toStdString();
    }
    void SetInputText(Input input, const std::string& text) override {
        Field(inputs_, input)->setText(QString::fromStdString(text));
    }
    [[nodiscard]] int EndurancePosition() const override { return endurance_->value(); }
    void SetPredictionText(Target target, const std::string& text) override {
        Field(predictions_, target)->setText(QString::fromStdString(text));
        ++predicted_;
    }

    // The field read last: the one whose text a conversion failure refused,
    // since the command converts each text as it reads it.
    [[nodiscard]] QString FieldOf(const std::exception& failure) const {
        const bool refused = dynamic_cast<const EConvertError*>(&failure) != nullptr;
        return refused && lastRead_ != nullptr ? lastRead_->FieldName() : QString();
    }

    // The races with their times in the window's order, once all six are
    // written; empty otherwise.
    [[nodiscard]] QString Predictions() const {
        if (predicted_ < predictions_.size()) {
            return {};
        }
        QStringList races;
        for (const QLineEdit* field : predictions_) {
            races << field->accessibleName() + u' ' + field->text();
        }
        return races.join(QStringLiteral(", "));
    }

private:
    template <class Widget, std::size_t N, class Role>
    static Widget* Field(const std::array<Widget*, N>& fields, Role role) {
        return fields.at(static_cast<std::size_t>(role));
    }

    std::array<FieldEdit*, 4> inputs_;       // in the order of Input
    std::array<QLineEdit*, 6> predictions_;  // in the order of Target
    const QScrollBar* endurance_;
    std::size_t predicted_ = 0;
    mutable const FieldEdit* lastRead_ = nullptr;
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

// The form stores font heights in pixels ("FontHeight", negative: the
// character height), which a Designer font cannot hold.
void ApplyFontHeight(QWidget* widget) {
    const QVariant height = widget->property("FontHeight");
    if (height.isValid()) {
        QFont font = widget->font();
        font.setPixelSize(-height.toInt());
        widget->setFont(font);
    }
}

// The locale's decimal separator if it is one character, else ".".
std::string DecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    return separator.toUcs4().size() == 1 ? separator.toStdString() : std::string(".");
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>()) {
    ui->setupUi(this);
    ApplyStoredLook();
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

void TForm1::ApplyStoredLook() {
    ApplyFontHeight(this);
    const QList<QWidget*> children = ui->client->findChildren<QWidget*>();
    for (QWidget* child : children) {
        ApplyFontHeight(child);
    }
    // Each label takes the size of its caption in its font, keeping its place.
    for (QLabel* label : ui->client->findChildren<QLabel*>()) {
        label->adjustSize();
    }
    // The scroll area shows scroll bars once the window is smaller than this.
    const QRect extent = ui->client->childrenRect();
    ui->client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    PlaceOnScreen(*this, {property("Left").toInt(), property("Top").toInt()});
    KeepWithinScreens(*this);
}

}  // namespace kadenzor
