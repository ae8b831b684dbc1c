#include "ui/calculate_command.h"

#include "core/float_faults.h"
#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"

namespace kadenzor {
namespace {

EditField OutputField(Target target) {
    switch (target) {
        case Target::Metres3000:
            return EditField::Edit5;
        case Target::Metres5000:
            return EditField::Edit6;
        case Target::Kilometres7_5:
            return EditField::Edit7;
        case Target::Kilometres10:
            return EditField::Edit8;
        case Target::HalfMarathon:
            return EditField::Edit9;
        case Target::Marathon:
            break;
    }
    return EditField::Edit10;
}

}  // namespace

void berechnenClick(FormView& view, char32_t decimalSeparator) {
    const auto read = [&](EditField field) {
        return ReadNumber(view.EditText(field), decimalSeparator);
    };
    const double distance = read(EditField::Edit1);
    if (distance == 0) {
        view.SetEditText(EditField::Edit1, "Falsche Eingabe");
        return;
    }
    const double hours = read(EditField::Edit2);
    const double minutes = read(EditField::Edit3);
    const double seconds = read(EditField::Edit4);
    const double duration =
        fp::ToDouble(fp::Add(fp::Add(fp::Mul(3600, hours), fp::Mul(60, minutes)), seconds));
    const int position = view.ScrollBarPosition();

    RunPrediction(distance, duration, position, [&](Target target, double time) {
        view.SetEditText(OutputField(target), FormatTime(time));
    });
}

}  // namespace kadenzor
