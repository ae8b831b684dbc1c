#pragma once

#include <QString>

#include <deque>
#include <optional>

namespace kadenzor {

// One change of a field's text: at start, removed gave way to inserted.
struct TextChange {
    qsizetype start = 0;
    QString removed;
    QString inserted;

    [[nodiscard]] qsizetype Size() const { return removed.size() + inserted.size(); }
};

// The change that turns before into after: the span between their common
// start and their common end.
TextChange ChangeBetween(const QString& before, const QString& after);

// A field's undo history, one change per step, so that undoing a pasted
// million characters is one step and one replacement. Typed characters that
// continue each other are one step, as a typed word is. It keeps at most
// kHistoryCharacters characters: the oldest steps go first, so memory stays
// flat however often a large edit is repeated.
class EditHistory {
public:
    static constexpr qsizetype kHistoryCharacters = 4000000;

    // A change just made; typed ones may join the step before.
    void Record(TextChange change, bool typed);
    // The step to take back (replace inserted at start by removed), if any.
    std::optional<TextChange> Undo();
    // The step to make again (replace removed at start by inserted), if any.
    std::optional<TextChange> Redo();

    [[nodiscard]] bool CanUndo() const { return done_ > 0; }
    [[nodiscard]] bool CanRedo() const { return done_ < steps_.size(); }

private:
    bool Join(const TextChange& change);

    std::deque<TextChange> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are made, the rest undone
    qsizetype characters_ = 0;
    bool lastTyped_ = false;
};

}  // namespace kadenzor
