#pragma once

#include <cstddef>
#include <windows.h>

#include "form/layout.h"
#include "win/fonts.h"

// The 28 components of form::kComponents as standard child controls of the
// window, each with the ID of win/control_ids.h.
namespace kadenzor::win {

// Creates them from nothing but the layout, each in its font and at its
// place for fonts' resolution; each label takes the size of its caption.
// Their z-order, which screen readers name a field by (the static just
// before it), is the tab order, each focusable control right after its
// labels, its first label last. Returns the size of the whole contents.
SIZE CreateControls(HWND window, const FontSet& fonts);

// Gives each control its font and its place for another resolution, less
// the scrolled offset. Returns the size of the whole contents, unscrolled.
SIZE PlaceControls(HWND window, const FontSet& fonts, POINT offset);

std::size_t IndexOf(const form::Component& component);
HWND ControlOf(HWND window, const form::Component& component);

}  // namespace kadenzor::win
