#pragma once

// The endurance tables: piecewise-linear in the endurance position p
// (0 "hervorragend" … 50 "schlecht"), four pieces split at 11, 26 and 41.
namespace kadenzor {

// Coefficient for every target up to the half marathon.
double ShortCoefficient(int p);

// Coefficient for scaling a run of 35 km or more to the marathon.
double MarathonCoefficient(int p);

// Marathon duration divided by half-marathon duration.
double HalfMarathonFactor(int p);

}  // namespace kadenzor
