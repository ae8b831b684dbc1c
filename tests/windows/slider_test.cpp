// The slider's requests as the scroll bar tells its parent, and as its keys
// make them: each moves by one, the ends are 0 and 50, and moving it starts
// nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/shared_cases.h"
#include "tests/windows/deadline.h"
#include "tests/windows/driven_form.h"
#include "tests/windows/messages.h"
#include "tests/windows/user_input.h"
#include "tests/windows/window_suite.h"

namespace kadenzor::windows {
namespace {

// One row of the table: the slider is set to start, the scroll code is sent with thumb as its
// place, and the slider must then stand at position.
struct Request {
    const char* name;
    int start;
    WORD code;
    WORD thumb;  // SB_THUMBTRACK's and SB_THUMBPOSITION's place
    int position;
};

// gtest prints a failing parameter through this, so a failure names the row rather than dumping
// the struct's bytes.
void PrintTo(const Request& request, std::ostream* os) { *os << request.name; }

// A page moves by one, like a line: PageRight from 25 gives 26. The ends clamp: LineRight at 50
// stays 50, and LineLeft at 0 stays 0. EndScroll leaves the position it finds (30).
constexpr std::array kRequests = {
    Request{"LineRight", 25, SB_LINERIGHT, 0, 26},
    Request{"LineLeft", 25, SB_LINELEFT, 0, 24},
    Request{"PageRight", 25, SB_PAGERIGHT, 0, 26},
    Request{"PageLeft", 25, SB_PAGELEFT, 0, 24},
    Request{"ThumbTrack", 25, SB_THUMBTRACK, 7, 7},
    Request{"ThumbPosition", 25, SB_THUMBPOSITION, 42, 42},
    Request{"EndScroll", 30, SB_ENDSCROLL, 0, 30},
    Request{"Left", 25, SB_LEFT, 0, 0},
    Request{"Right", 25, SB_RIGHT, 0, 50},
    Request{"LineRightAtTheEnd", 50, SB_LINERIGHT, 0, 50},
    Request{"PageRightAtTheEnd", 50, SB_PAGERIGHT, 0, 50},
    Request{"LineLeftAtTheStart", 0, SB_LINELEFT, 0, 0},
    Request{"PageLeftAtTheStart", 0, SB_PAGELEFT, 0, 0},
};

using SliderRequests = WindowCases<Request>;

// The start is checked before the request is sent, so a wrong final position comes from the
// request and not from DragSliderTo.
TEST_P(SliderRequests, MoveThePosition) {
    const Request& request = GetParam();
    DragSliderTo(Window(), request.start);
    ASSERT_EQ(SliderPosition(Window()), request.start);
    Scroll(Window(), request.code, request.thumb);
    EXPECT_EQ(SliderPosition(Window()), request.position);
}

// Each instance is named by its row's name, so the names in both tables must differ and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SliderRequests, ::testing::ValuesIn(kRequests),
                         [](const ::testing::TestParamInfo<Request>& info) {
                             return std::string(info.param.name);
                         });

using Slider = WindowSuite;

// The thumb's position follows a drag while it moves.
TEST_F(Slider, FollowsTheDraggedThumb) {
    DragSliderTo(Window(), 25);
    // The track places also move backwards (40 to 12), so the thumb is followed both ways and not
    // only up to a maximum.
    for (const WORD at : {26, 31, 40, 12}) {
        Scroll(Window(), SB_THUMBTRACK, at);
        EXPECT_EQ(SliderPosition(Window()), at);
    }
    // Letting go of the thumb at its last tracked place, then ending the scroll, keeps 12.
    Scroll(Window(), SB_THUMBPOSITION, 12);
    Scroll(Window(), SB_ENDSCROLL);
    EXPECT_EQ(SliderPosition(Window()), 12);
}

struct SliderKey {
    const char* name;
    int start;
    WORD key;
    int position;
};

void PrintTo(const SliderKey& key, std::ostream* os) { *os << key.name; }

// Down and PageDown move by one like Right, and Up and PageUp like Left; Home gives 0 and End
// gives 50.
constexpr std::array kSliderKeys = {
    SliderKey{"Right", 25, VK_RIGHT, 26},
    SliderKey{"Left", 25, VK_LEFT, 24},
    SliderKey{"Down", 25, VK_DOWN, 26},
    SliderKey{"Up", 25, VK_UP, 24},
    SliderKey{"PageDown", 25, VK_NEXT, 26},
    SliderKey{"PageUp", 25, VK_PRIOR, 24},
    SliderKey{"Home", 25, VK_HOME, 0},
    SliderKey{"End", 25, VK_END, 50},
    SliderKey{"RightAtTheEnd", 50, VK_RIGHT, 50},
    SliderKey{"LeftAtTheStart", 0, VK_LEFT, 0},
};

using SliderKeys = WindowCases<SliderKey>;

// The key is followed by Tab, whose move of the focus shows that the key
// has been handled.
TEST_P(SliderKeys, MoveThePosition) {
    const SliderKey& key = GetParam();
    DragSliderTo(Window(), key.start);
    // PressKey's input goes to the foreground window, so the window is made foreground before the
    // slider gets the focus.
    ASSERT_TRUE(Window().Activate());
    Window().FocusOn("ScrollBar1");
    PressKey(key.key);
    PressKey(VK_TAB);
    ASSERT_TRUE(Await([] { return Window().Focus() == "Edit1"; }, kReaction)) << Window().Focus();
    EXPECT_EQ(SliderPosition(Window()), key.position);
}

INSTANTIATE_TEST_SUITE_P(Keys, SliderKeys, ::testing::ValuesIn(kSliderKeys),
                         [](const ::testing::TestParamInfo<SliderKey>& info) {
                             return std::string(info.param.name);
                         });

// The position is read only when the command runs.
TEST_F(Slider, MovingStartsNothing) {
    // The outputs are preset to marks no calculation writes; after several moves they must be
    // unchanged, and only Calculate replaces them, using the position set last.
    const testing::PredictionCase& row = testing::kPredictionCases.front();
    Fill(Window(), InputsOf(row));
    const Outputs old = {"a", "b", "c", "d", "e", "f"};
    SetOutputs(Window(), old);
    DragSliderTo(Window(), 0);
    Scroll(Window(), SB_LINERIGHT);
    Scroll(Window(), SB_RIGHT);
    DragSliderTo(Window(), row.position);
    EXPECT_EQ(OutputsOf(Window()), old);
    ASSERT_FALSE(Calculate(Window()).box);
    EXPECT_EQ(OutputsOf(Window()).at(0), row.times.at(0));
}

}  // namespace
}  // namespace kadenzor::windows
