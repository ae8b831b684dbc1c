#include "core/prediction.h"

#include <array>

#include "core/arithmetic_fault.h"
#include "core/extended/extended.h"

namespace kadenzor {
namespace {

constexpr double kHalfMarathon = 21.0975;
constexpr double kMarathon = 42.195;
constexpr double kLongPathFrom = 35.0;

constexpr std::array kShortTargets = {Target::Metres3000, Target::Metres5000, Target::Kilometres7_5,
                                      Target::Kilometres10, Target::HalfMarathon};

constexpr std::array kLongTargets = {Target::Metres3000, Target::Metres5000, Target::Kilometres7_5,
                                     Target::Kilometres10};

void ShortPath(double d, double t, int p, const Emit& emit) {
    const double c = ShortCoefficient(p);
    const double perKilometre = KilometreTime(d, t, c);
    double duration = 0.0;
    for (const Target target : kShortTargets) {
        const double distance = TargetDistance(target);
        duration = d == distance ? t : DistanceTime(distance, perKilometre, c);
        emit(target, duration);
        fp::ClearFaults();
    }
    // duration now holds the half marathon just emitted.
    emit(Target::Marathon, fp::ToDouble(fp::Mul(duration, HalfMarathonFactor(p))));
}

void LongPath(double d, double t, int p, const Emit& emit) {
    const double marathon = d == kMarathon ? t : ScaleTime(d, kMarathon, t, MarathonCoefficient(p));
    emit(Target::Marathon, marathon);
    fp::ClearFaults();

    const double half = fp::ToDouble(fp::Div(marathon, HalfMarathonFactor(p)));
    emit(Target::HalfMarathon, half);
    fp::ClearFaults();

    const double c = ShortCoefficient(p);
    for (const Target target : kLongTargets) {
        emit(target, ScaleTime(kHalfMarathon, TargetDistance(target), half, c));
        fp::ClearFaults();
    }
}

}  // namespace

double TargetDistance(Target target) {
    constexpr std::array kDistances = {3.0, 5.0, 7.5, 10.0, kHalfMarathon, kMarathon};
    return kDistances.at(static_cast<std::size_t>(target));
}

double Duration(double hours, double minutes, double seconds) try {
    return fp::ToDouble(fp::Add(fp::Add(fp::Mul(3600, hours), fp::Mul(60, minutes)), seconds));
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

void RunPrediction(double d, double t, int p, const Emit& emit) try {
    fp::ClearFaults();
    if (d >= kLongPathFrom) {
        LongPath(d, t, p, emit);
    } else {
        ShortPath(d, t, p, emit);
    }
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

}  // namespace kadenzor
