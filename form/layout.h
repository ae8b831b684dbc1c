#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "command/form_view.h"

// The main window as both front-ends build it, the one place that says where
// each of its 28 components stands and what it shows: the window's stored
// settings, then the components in their stored order. Places and sizes are
// pixels of the client area at 96 pixels per inch; texts are UTF-8. A field
// says what it means to the calculate command (an input or a race), so that
// neither window keeps a list of its own.
namespace kadenzor::form {

enum class Kind { Label, Edit, Button, ScrollBar };

// A font as the layout stores it: a negative height is the characters' height
// in pixels without the internal leading (-11 is 8 pt at 96 dpi).
struct Font {
    int height;
    bool bold;
};

inline constexpr std::string_view kFontFace = "MS Sans Serif";
inline constexpr Font kWindowFont{-11, false};
inline constexpr Font kFontA{-13, false};
inline constexpr Font kFontB{-13, true};
inline constexpr Font kFontC{-24, true};
inline constexpr Font kFontD{-19, true};

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

struct Window {
    std::string_view name;
    std::string_view caption;
    Rect outer;  // place on the screen and outer size, frame and caption included
    // The client area that outer size leaves inside a frame of 4 pixels and a
    // caption bar of 19, for a toolkit that sizes a window by its client area.
    int clientWidth;
    int clientHeight;
    int pixelsPerInch;
    int textHeight;  // of "0" in the window font, at pixelsPerInch
};

inline constexpr Window kWindow{"Form1", "Kadenzor", {308, 221, 752, 563}, 744, 536, 96, 13};

// The endurance slider's range and start.
inline constexpr int kEnduranceMin = 0;
inline constexpr int kEnduranceMax = 50;
inline constexpr int kEnduranceStart = 25;

// The most characters a field takes: every paint measures the whole text, and
// ten million characters made each click take seconds.
inline constexpr int kFieldLengthLimit = 1000000;

struct Component {
    std::string_view name;
    Kind kind;
    Rect place;
    std::optional<Font> font;  // none: the window's
    std::string_view caption;  // a label's or the button's text
    int tabOrder;              // -1: takes no focus
    // A label: the component whose meaning it shows, which takes the focus
    // for it and which a screen reader names by it.
    std::string_view labelFor;
    // A field or the slider: how a screen reader names it, and what it holds.
    std::string_view accessibleName;
    std::string_view accessibleDescription;
    std::optional<Input> input;    // an input field: what the command reads there
    std::optional<Target> target;  // an output field: the race it shows
};

inline constexpr std::string_view kPredicted =
    "vorausgesagte Zeit in Stunden, Minuten und Sekunden";

// The stored order; tab order and roles as the command and the user meet them.
// One component a line, so that the table reads as the window does.
// clang-format off
inline constexpr std::array<Component, 28> kComponents = {{
    {"Label1",     Kind::Label,     {32, 122, 112, 16},  kFontA, "gelaufene Strecke:", -1, "Edit1", {}, {}, {}, {}},
    {"Label2",     Kind::Label,     {312, 122, 84, 16},  kFontA, "benötigte Zeit:", -1, "Edit2", {}, {}, {}, {}},
    {"Label3",     Kind::Label,     {168, 320, 42, 16},  kFontA, "3000m:", -1, "Edit5", {}, {}, {}, {}},
    {"Label4",     Kind::Label,     {168, 368, 42, 16},  kFontA, "5000m:", -1, "Edit6", {}, {}, {}, {}},
    {"Label5",     Kind::Label,     {168, 416, 38, 16},  kFontA, "7,5km:", -1, "Edit7", {}, {}, {}, {}},
    {"Label6",     Kind::Label,     {432, 320, 35, 16},  kFontA, "10km:", -1, "Edit8", {}, {}, {}, {}},
    {"Label7",     Kind::Label,     {376, 368, 88, 16},  kFontA, "Halbmarathon:", -1, "Edit9", {}, {}, {}, {}},
    {"Label8",     Kind::Label,     {408, 416, 59, 16},  kFontA, "Marathon:", -1, "Edit10", {}, {}, {}, {}},
    {"Label9",     Kind::Label,     {312, 176, 111, 16}, kFontA, "Ausdauerfähigkeit:", -1, "ScrollBar1", {}, {}, {}, {}},
    {"Label10",    Kind::Label,     {72, 24, 543, 29},   kFontC, "Programm zur Umrechnung von Laufleistungen", -1, {}, {}, {}, {}, {}},
    {"Label11",    Kind::Label,     {248, 264, 284, 24}, kFontD, "Mögliche Laufleistungen über ", -1, {}, {}, {}, {}, {}},
    {"Label12",    Kind::Label,     {456, 122, 7, 16},   kFontA, "h", -1, "Edit2", {}, {}, {}, {}},
    {"Label13",    Kind::Label,     {536, 122, 21, 16},  kFontA, "min", -1, "Edit3", {}, {}, {}, {}},
    {"Label14",    Kind::Label,     {616, 121, 22, 16},  kFontA, "sec", -1, "Edit4", {}, {}, {}, {}},
    {"Label15",    Kind::Label,     {144, 202, 81, 16},  kFontA, "hervorragend", -1, "ScrollBar1", {}, {}, {}, {}},
    {"Label16",    Kind::Label,     {504, 202, 49, 16},  kFontA, "schlecht", -1, "ScrollBar1", {}, {}, {}, {}},
    {"Edit1",      Kind::Edit,      {152, 120, 97, 21},  {}, {}, 0, {}, "gelaufene Strecke", "Kilometer", Input::Distance, {}},
    {"Edit2",      Kind::Edit,      {408, 120, 41, 21},  {}, {}, 1, {}, "benötigte Zeit: h", "Stunden", Input::Hours, {}},
    {"berechnen",  Kind::Button,    {312, 464, 89, 25},  kFontB, "berechnen", 4, {}, {}, {}, {}, {}},
    {"Edit3",      Kind::Edit,      {488, 120, 41, 21},  {}, {}, 2, {}, "benötigte Zeit: min", "Minuten", Input::Minutes, {}},
    {"Edit4",      Kind::Edit,      {568, 120, 41, 21},  {}, {}, 3, {}, "benötigte Zeit: sec", "Sekunden", Input::Seconds, {}},
    {"Edit5",      Kind::Edit,      {216, 320, 73, 21},  {}, {}, 5, {}, "3000m:", kPredicted, {}, Target::Metres3000},
    {"Edit6",      Kind::Edit,      {216, 368, 73, 21},  {}, {}, 6, {}, "5000m:", kPredicted, {}, Target::Metres5000},
    {"Edit7",      Kind::Edit,      {216, 416, 73, 21},  {}, {}, 7, {}, "7,5km:", kPredicted, {}, Target::Kilometres7_5},
    {"Edit8",      Kind::Edit,      {472, 320, 73, 21},  {}, {}, 8, {}, "10km:", kPredicted, {}, Target::Kilometres10},
    {"Edit9",      Kind::Edit,      {472, 368, 73, 21},  {}, {}, 9, {}, "Halbmarathon:", kPredicted, {}, Target::HalfMarathon},
    {"Edit10",     Kind::Edit,      {472, 416, 73, 21},  {}, {}, 10, {}, "Marathon:", kPredicted, {}, Target::Marathon},
    {"ScrollBar1", Kind::ScrollBar, {240, 200, 249, 17}, {}, {}, 11, {}, "Ausdauerfähigkeit: hervorragend bis schlecht", "0 ist hervorragend, 50 ist schlecht", {}, {}},
}};
// clang-format on

// The component of that name, or nullptr.
const Component* Find(std::string_view name);
// The field that holds input, or shows target.
const Component& FieldOf(Input input);
const Component& FieldOf(Target target);
// The components that take the focus, in tab order.
inline constexpr std::size_t kTabStops = static_cast<std::size_t>(
    std::ranges::count_if(kComponents, [](const Component& c) { return c.tabOrder >= 0; }));
std::array<const Component*, kTabStops> TabOrder();

}  // namespace kadenzor::form
