/*
 * Turns one run into predicted race times, picking the short or the long path by distance and
 * emitting each target as soon as it is computed. Both paths scale with coefficients chosen by the
 * endurance position p and run under the one fp::Environment that RunPrediction sets up. Every
 * emit goes through a wrapper that drops stray flags and restores the unit's mode before the next
 * checked operation.
 */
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
    }
    // duration now holds the half marathon just emitted.
    emit(Target::Marathon, fp::ToDouble(fp::Mul(duration, HalfMarathonFactor(p))));
}

void LongPath(double d, double t, int p, const Emit& emit) {
    const double marathon = d == kMarathon ? t : ScaleTime(d, kMarathon, t, MarathonCoefficient(p));
    emit(Target::Marathon, marathon);

    const double half = fp::ToDouble(fp::Div(marathon, HalfMarathonFactor(p)));
    emit(Target::HalfMarathon, half);

    // The shorter races are scaled from the half marathon over its own distance, with the short
    // coefficient, not from the run itself.
    const double c = ShortCoefficient(p);
    for (const Target target : kLongTargets) {
        emit(target, ScaleTime(kHalfMarathon, TargetDistance(target), half, c));
    }
}

}  // namespace

double TargetDistance(Target target) {
    constexpr std::array kDistances = {3.0, 5.0, 7.5, 10.0, kHalfMarathon, kMarathon};
    // Indexed by the enum's value, so this order must match Target's; at throws std::out_of_range
    // for a value outside it.
    return kDistances.at(static_cast<std::size_t>(target));
}

double Duration(double hours, double minutes, double seconds) try {
    const fp::Environment environment;
    // Both products and both sums stay in extended precision and are rounded to a double once: 1 h
    // 2 min 3 s gives 3600 + 120 + 3 = 3723.
    return fp::ToDouble(fp::Add(fp::Add(fp::Mul(3600, hours), fp::Mul(60, minutes)), seconds));
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

void RunPrediction(double d, double t, int p, const Emit& emit) try {
    const fp::Environment environment;
    // The caller's emit is not our code: after it, the flags it left are
    // dropped and the unit is in our mode again.
    const Emit emitThenResume = [&emit](Target target, double duration) {
        emit(target, duration);
        fp::ClearFaults();
        fp::Environment::Resume();
    };
    fp::ClearFaults();
    if (d >= kLongPathFrom) {
        LongPath(d, t, p, emitThenResume);
    } else {
        ShortPath(d, t, p, emitThenResume);
    }
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

}  // namespace kadenzor
