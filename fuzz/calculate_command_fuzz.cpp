// The calculate command over a stand-in view with any field texts.
// Input, read with libFuzzer's FuzzedDataProvider: from the end, one byte for
// the slider position (modulo 51), one for the decimal separator (modulo 3)
// and one, b, that makes the text of field b % 16 (in the order of Field; 10
// to 15 pick none) huge: 2^(b / 16) copies of itself, up to 64 KiB; from the
// front, the ten texts, the distance first, each ended by a backslash and one
// other byte (two backslashes stand for one).

#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "command/calculate_command.h"
#include "command/form_view.h"
#include "core/exceptions.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/number_model.h"
#include "fuzz/time_text_form.h"
#include "tests/core/stale_faults.h"
#include "tests/shared_cases.h"

namespace kadenzor::fuzz {
namespace {

// The four inputs, then the six outputs in the order of Target.
enum class Field {
    Distance,
    Hours,
    Minutes,
    Seconds,
    Metres3000,
    Metres5000,
    Kilometres7_5,
    Kilometres10,
    HalfMarathon,
    Marathon
};
using enum Field;

// Converts by value, so Input's values 0 to 3 must follow Distance to Seconds.
Field InputField(Input input) { return static_cast<Field>(input); }
Field OutputField(Target target) {
    // Shifts a Target past the four inputs: target value 2 gives 4 + 2, Kilometres7_5.
    return static_cast<Field>(static_cast<int>(Metres3000) + static_cast<int>(target));
}

constexpr std::size_t kFields = 10;
// 64 KiB, the cap on the text Repeated builds.
constexpr std::size_t kHugeText = std::size_t{1} << 16;

// One recorded view call. Position events always carry Distance and an empty text, so they compare
// equal to the last entry of kReads.
struct Event {
    enum class Call { Read, Write, Position };
    Call call;
    Field field;
    std::string text;
    bool operator==(const Event&) const = default;
};

// The reads Check expects, in this order, before any write.
const std::array<Event, 5> kReads = {
    Event{Event::Call::Read, Distance, ""}, Event{Event::Call::Read, Hours, ""},
    Event{Event::Call::Read, Minutes, ""}, Event{Event::Call::Read, Seconds, ""},
    Event{Event::Call::Position, Distance, ""}};

// Records every call. A noisy view leaves all floating-point flags raised
// after each call, as a real window's code may.
class FuzzView : public FormView {
public:
    FuzzView(std::array<std::string, kFields> texts, int position, bool noisy)
        : texts_(std::move(texts)), position_(position), noisy_(noisy) {}

    // The text is copied before Noise runs, so flags raised by a call never touch the value
    // returned.
    [[nodiscard]] std::string InputText(Input input) const override {
        events_.push_back({Event::Call::Read, InputField(input), ""});
        std::string text = texts_.at(static_cast<std::size_t>(input));
        Noise();
        return text;
    }
    void SetInputText(Input input, const std::string& text) override {
        Write(InputField(input), text);
    }
    [[nodiscard]] int EndurancePosition() const override {
        events_.push_back({Event::Call::Position, Distance, ""});
        Noise();
        return position_;
    }
    void SetPredictionText(Target target, const std::string& text) override {
        Write(OutputField(target), text);
    }

    [[nodiscard]] const std::vector<Event>& Events() const { return events_; }

private:
    // Stores the written text too, so the view's contents follow the command's writes.
    void Write(Field field, const std::string& text) {
        events_.push_back({Event::Call::Write, field, text});
        texts_.at(static_cast<std::size_t>(field)) = text;
        Noise();
    }
    void Noise() const {
        if (noisy_) {
            RaiseEveryFault();
        }
    }

    std::array<std::string, kFields> texts_;
    int position_;
    bool noisy_;
    // Mutable because the const read methods must record their calls too.
    mutable std::vector<Event> events_;
};

// Equality covers the ending, the message and every recorded event, so a quiet and a noisy run
// must match call for call.
struct Run {
    enum class End { Done, ConvertError, Overflow, InvalidOp };
    End end = End::Done;
    std::string message;
    std::vector<Event> events;
    bool operator==(const Run&) const = default;
};

Run RunCommand(const std::array<std::string, kFields>& texts, int position,
               std::string_view separator, bool noisy) {
    FuzzView view(texts, position, noisy);
    Run run;
    try {
        Calculate(view, separator);
    } catch (const EConvertError& e) {
        // The events stay empty here and are taken from the view after the try, on every ending.
        run = {Run::End::ConvertError, e.Message(), {}};
    } catch (const EOverflow& e) {
        run = {Run::End::Overflow, e.Message(), {}};
    } catch (const EInvalidOp& e) {
        run = {Run::End::InvalidOp, e.Message(), {}};
    } catch (const Exception& e) {
        // Fail aborts, so any other Exception subclass counts as a broken property. Exceptions
        // outside that hierarchy propagate out of the fuzz target.
        Fail("a failure the command must not end in", e.Message());
    }
    // Only these two messages are fixed here. A conversion error's text depends on the field and
    // is checked in Check against NotANumberMessage.
    if ((run.end == Run::End::Overflow && run.message != "Gleitkommaüberlauf") ||
        (run.end == Run::End::InvalidOp && run.message != "Ungültige Gleitkommaoperation")) {
        Fail("wrong message", run.message);
    }
    run.events = view.Events();
    return run;
}

// Shows only the first 80 bytes of each text, since one text may be 64 KiB.
void Expect(bool holds, const char* what, const std::array<std::string, kFields>& texts) {
    if (!holds) {
        std::string detail;
        for (const std::string& text : texts) {
            detail += "[" + text.substr(0, 80) + "] ";
        }
        Fail(what, detail);
    }
}

void Check(const std::array<std::string, kFields>& texts, int position,
           std::string_view separator) {
    const Run run = RunCommand(texts, position, separator, false);
    // A second run with every floating-point flag raised after each view call must give the same
    // Run.
    Expect(RunCommand(texts, position, separator, true) == run,
           "stale floating-point flags change the outcome", texts);

    // Reads come first, in order: the four inputs, then the position.
    std::size_t reads = 0;
    // Counts the leading non-write events. Each must match kReads at its index, and more than five
    // fails.
    while (reads < run.events.size() && run.events[reads].call != Event::Call::Write) {
        Expect(reads < kReads.size() && run.events[reads] == kReads.at(reads),
               "fields read out of order", texts);
        ++reads;
    }
    const std::vector<Event> writes(run.events.begin() + static_cast<std::ptrdiff_t>(reads),
                                    run.events.end());
    // The write list starts at the first write, so any read inside it means the command read a
    // field after writing.
    Expect(std::ranges::all_of(writes, [](const Event& e) { return e.call == Event::Call::Write; }),
           "a field read after a write", texts);

    std::array<double, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each input text is read by the model in field order, the same order in which the command
        // must stop on the first bad one.
        const ModelNumber number = ModelRead(texts.at(i), separator);
        if (number.kind == ModelNumber::Kind::NoNumber) {
            Expect(
                run.end == Run::End::ConvertError && run.message == NotANumberMessage(texts.at(i)),
                "no number, yet no conversion error naming that text", texts);
        } else if (number.kind == ModelNumber::Kind::Overflow) {
            Expect(run.end == Run::End::Overflow, "beyond a double, yet no overflow", texts);
        } else if (i == 0 && number.value == 0) {
            Expect(
                run.end == Run::End::Done && reads == 1 &&
                    writes == std::vector<Event>{{Event::Call::Write, Distance, "Falsche Eingabe"}},
                "distance 0, yet not only \"Falsche Eingabe\" in the distance", texts);
            return;
        } else {
            values.at(i) = number.value;
            continue;
        }
        // Reached on a failing field: nothing may be written, and field i must have been read. For
        // a bad hours text, i is 1, so reads must be at least 2.
        Expect(writes.empty() && reads > i, "failed reading, yet wrote or did not read", texts);
        return;
    }

    // The time needs no slider, so its overflow may come before the position.
    Expect(reads == kReads.size() ||
               (reads == kReads.size() - 1 && writes.empty() && run.end != Run::End::Done),
           "predicted without reading everything", texts);
    // All four inputs are numbers by now, so a conversion error could only come from the command
    // misreading one.
    Expect(run.end != Run::End::ConvertError, "conversion error after reading numbers", texts);
    Expect(writes.size() <= testing::kShortOrder.size(), "more than six texts", texts);
    // Done must come with exactly six writes. A failure may stop after fewer.
    Expect((run.end == Run::End::Done) == (writes.size() == testing::kShortOrder.size()),
           "neither six texts nor a failure", texts);
    // A distance below 35 chooses the short order of targets, and any other distance the long one.
    const auto& order = values[0] < 35 ? testing::kShortOrder : testing::kLongOrder;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        Expect(writes[i].field == OutputField(order.at(i)), "written out of the path's order",
               texts);
        // Each written text must read back as "Überlauf" or a well-formed time.
        Expect(ReadTimeText(writes[i].text).has_value(), "malformed time text", texts);
    }
}

std::string Repeated(const std::string& text, std::size_t copies) {
    // Caps the copies so the result stays near 64 KiB, and always takes at least one. A 10-byte
    // text asking for 32768 copies gets 65536 / 10 = 6553. A text over 64 KiB gets one.
    copies = std::clamp<std::size_t>(kHugeText / std::max<std::size_t>(text.size(), 1), 1, copies);
    std::string out;
    out.reserve(text.size() * copies);
    for (std::size_t i = 0; i < copies; ++i) {
        out += text;
    }
    return out;
}

}  // namespace
}  // namespace kadenzor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kadenzor::fuzz;
    FuzzedDataProvider input(data, size);
    // FuzzedDataProvider takes integral values from the end of the data, so these three bytes are
    // the input's last.
    const int position = input.ConsumeIntegralInRange<int>(0, 50);
    const std::string_view separator =
        kSeparators.at(input.ConsumeIntegralInRange<std::size_t>(0, kSeparators.size() - 1));
    // huge / 16 runs from 0 to 15, so at most 2^15 copies are asked for.
    const auto huge = input.ConsumeIntegral<std::uint8_t>();
    std::array<std::string, kFields> texts;
    for (std::string& text : texts) {
        text = input.ConsumeRandomLengthString();
    }
    // Values 10 to 15 of huge % 16 name no field, and all texts keep their size.
    if (const std::size_t field = huge % 16; field < kFields) {
        texts.at(field) = Repeated(texts.at(field), std::size_t{1} << (huge / 16));
    }
    Check(texts, position, separator);
    return 0;
}
