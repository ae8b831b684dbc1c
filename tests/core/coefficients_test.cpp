/*
 * Checks the three piecewise coefficient functions at both ends of the range and on each side of
 * every break, within 5e-9 of tabulated values.
 */
#include "core/coefficients.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kadenzor {
namespace {

struct TableRow {
    int p;
    double shortCoefficient;
    double marathonCoefficient;
    double halfMarathonFactor;
    friend void PrintTo(const TableRow& row, std::ostream* os) { *os << "p = " << row.p; }
};

class Coefficients : public testing::TestWithParam<TableRow> {};

// Values on both sides of every break point (11, 26 and 41 belong to the
// piece above them).
TEST_P(Coefficients, FollowTheTables) {
    const TableRow row = GetParam();
    // A tolerance of 5e-9 covers table values rounded to eight decimals, such as 1.06446667.
    EXPECT_NEAR(ShortCoefficient(row.p), row.shortCoefficient, 5e-9);
    EXPECT_NEAR(MarathonCoefficient(row.p), row.marathonCoefficient, 5e-9);
    EXPECT_NEAR(HalfMarathonFactor(row.p), row.halfMarathonFactor, 5e-9);
}

// Rows pair 10/11, 25/26 and 40/41 across each break, plus the ends 0 and 50.
INSTANTIATE_TEST_SUITE_P(
    BreakPoints, Coefficients,
    testing::Values(TableRow{0, 1.0538, 1.06556, 2.09}, TableRow{10, 1.0638, 1.08766, 2.12},
                    TableRow{11, 1.06446667, 1.08896, 2.1217}, TableRow{25, 1.0738, 1.1066, 2.1455},
                    TableRow{26, 1.07488108, 1.108329, 2.1478},
                    TableRow{40, 1.09001622, 1.132535, 2.18}, TableRow{41, 1.092, 1.13774, 2.187},
                    TableRow{50, 1.11, 1.184585, 2.25}));

}  // namespace
}  // namespace kadenzor
