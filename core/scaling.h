#pragma once

// The scaling rule: a duration t1 over D1 km becomes t1 · r · c^(ln r) over
// D2 km, with r = D2 / D1 and c a coefficient from the endurance tables.
// Each ratio is rounded to a double before its logarithm is taken, each result
// is rounded to a double, and a floating-point fault throws.
namespace kadenzor {

// Duration for 1 km from the duration t over d km: c^(ln(1/d)) · ((1/d) · t).
double KilometreTime(double d, double t, double c);

// Duration over d km from the duration r for 1 km: c^(ln d) · (d · r).
double DistanceTime(double d, double r, double c);

// Duration over b km from the duration t over a km: c^(ln(b/a)) · ((b/a) · t).
double ScaleTime(double a, double b, double t, double c);

}  // namespace kadenzor
