/*
 * Scales the stored layout: the window font by the screen's dpi, and places, sizes and component
 * fonts by the ratio of text heights that LayoutScale gives.
 */
#include "win/dpi.h"

#include "form/layout.h"

namespace kadenzor::win {
namespace {

int MulDiv(int value, int numerator, int denominator) {
    // The 64-bit product keeps value times numerator from overflowing, and adding half the
    // denominator away from zero rounds: 13 * 144 / 96 = 19.5 gives 20, and -19.5 gives -20.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

int WindowFontHeight(int dpi) {
    return MulDiv(form::kWindowFont.height, dpi, form::kWindow.pixelsPerInch);
}

int Scale::operator()(int value) const { return MulDiv(value, numerator, denominator); }

Scale LayoutScale(int dpi, int textHeight) {
    if (dpi == form::kWindow.pixelsPerInch || textHeight == form::kWindow.textHeight) {
        // Returns the identity scale {1, 1}.
        return {};
    }
    return {textHeight, form::kWindow.textHeight};
}

}  // namespace kadenzor::win
