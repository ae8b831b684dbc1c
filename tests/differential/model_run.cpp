/*
 * Builds, for one differential input, a transcript in which each step of the core leaves one line
 * with its result. The steps are the four field texts read with the decimal comma, then the
 * command's duration and prediction from those fields, then a prediction straight from input.d and
 * input.t, and last the formatting of input.t. Every step runs inside Record, so a thrown
 * Exception ends that step's line with its message and the later steps still run. Doubles appear
 * as the hex digits of their bits, so two builds are compared exactly.
 */
#include "tests/differential/model_run.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"

namespace kadenzor {
namespace {

// Writes the 64 bits of v as 16 zero-padded lower-case hex digits, so 1.0 gives 3ff0000000000000;
// the 20 chars hold the 16 digits and the terminator.
void AppendBits(std::string& out, double v) {
    std::array<char, 20> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    out += hex.data();
}

// Whatever step appended before it threw stays on the line, followed by " !" and the message;
// exceptions of other types are not caught here.
template <typename Step>
void Record(std::string& out, Step step) {
    try {
        step();
    } catch (const Exception& e) {
        out += " !";
        out += e.Message();
    }
    out += '\n';
}

void Predict(std::string& out, double d, double t, int p) {
    Record(out, [&] {
        // Each reported time becomes " <digit>=<bits> <text>", the layout that DurationAt in
        // transcript_compare.cpp recognises; the digit is '0' plus the Target's value.
        RunPrediction(d, t, p, [&](Target target, double time) {
            out += ' ';
            out += static_cast<char>('0' + static_cast<int>(target));
            out += '=';
            AppendBits(out, time);
            out += ' ';
            out += FormatTime(time);
        });
    });
}

}  // namespace

std::string Transcript(const differential::Input& input) {
    std::string out;
    const std::array texts = {&input.distance, &input.hours, &input.minutes, &input.seconds};
    std::array<double, 4> fields = {};
    std::size_t read = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += "read";
        Record(out, [&] {
            fields.at(i) = ReadNumber(*texts.at(i), ",");
            out += ' ';
            AppendBits(out, fields.at(i));
            // Counted only when ReadNumber returned, so read reaches 4 only if no field failed.
            ++read;
        });
    }
    // The calculate command's arithmetic on the fields it read.
    if (read == texts.size() && fields[0] != 0) {
        out += "command";
        bool summed = false;
        double duration = 0;
        Record(out, [&] {
            duration = Duration(fields[1], fields[2], fields[3]);
            out += ' ';
            AppendBits(out, duration);
            summed = true;
        });
        // When Duration threw, the command line ends with its failure alone and no prediction
        // follows.
        if (summed) {
            Predict(out, fields[0], duration, input.position);
        }
    }
    // The command only ever predicts from finite numbers.
    if (std::isfinite(input.d) && std::isfinite(input.t)) {
        out += "predict";
        Predict(out, input.d, input.t, input.position);
    }
    out += "format";
    Record(out, [&] { out += ' ' + FormatTime(input.t); });
    return out;
}

}  // namespace kadenzor
