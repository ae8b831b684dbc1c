#pragma once

#include <functional>

#include "core/coefficients.h"
#include "core/scaling.h"

// Predicts race times from one run: a distance d (km), the duration t (s) it
// took and an endurance position p (0 to 50).
//
// Below 35 km the short path scales everything from a time per kilometre and
// emits 3000 m, 5000 m, 7.5 km, 10 km, half marathon, marathon. From 35 km on
// the long path scales the run to the marathon first and emits marathon, half
// marathon, 3000 m, 5000 m, 7.5 km, 10 km. A target whose distance equals d
// exactly takes t itself (the long path tests the marathon only).
namespace kadenzor {

enum class Target { Metres3000, Metres5000, Kilometres7_5, Kilometres10, HalfMarathon, Marathon };

// The target's distance in km.
double TargetDistance(Target target);

using Emit = std::function<void(Target, double duration)>;

// A duration in seconds from hours, minutes and seconds, summed in extended
// precision; an overflow throws EOverflow.
double Duration(double hours, double minutes, double seconds);

// Calls emit once per target in the path's order, each as soon as its duration
// is known. A floating-point fault throws EInvalidOp or EOverflow and ends the
// run; so does any exception that emit throws.
void RunPrediction(double d, double t, int p, const Emit& emit);

}  // namespace kadenzor
