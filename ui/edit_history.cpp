/*
 * Finds the one changed span between two texts and keeps a field's undo steps, with done_
 * splitting made steps from undone ones. Record drops the undone tail, joins typed runs and trims
 * the oldest steps to the cap; Undo and Redo only move done_ and return a step for the caller to
 * apply.
 */
#include "ui/edit_history.h"

#include <algorithm>

namespace kadenzor {

TextChange ChangeBetween(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head]) {
        ++head;
    }
    qsizetype tail = 0;
    // The tail stops before the head so the two never overlap: "abc" to "abbc" gives head 2 and
    // tail 1, inserting "b" at 2.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    return {head, before.sliced(head, before.size() - head - tail),
            after.sliced(head, after.size() - head - tail)};
}

void EditHistory::Record(TextChange change, bool typed) {
    // What was undone cannot be made again once something else is.
    while (steps_.size() > done_) {
        characters_ -= steps_.back().Size();
        steps_.pop_back();
    }
    const bool joined = typed && lastTyped_ && Join(change);
    lastTyped_ = typed;
    if (!joined) {
        characters_ += change.Size();
        steps_.push_back(std::move(change));
        done_ = steps_.size();
    }
    // The newest step stays even past the cap; done_ drops with each front step so that it still
    // counts the made steps.
    while (characters_ > kHistoryCharacters && steps_.size() > 1) {
        characters_ -= steps_.front().Size();
        steps_.pop_front();
        --done_;
    }
}

// Joins a typed insertion that goes on where the last ended, or a deletion
// by Backspace or Delete next to the last one.
bool EditHistory::Join(const TextChange& change) {
    if (steps_.empty()) {
        return false;
    }
    TextChange& last = steps_.back();
    const bool inserting = change.removed.isEmpty() && last.removed.isEmpty();
    const bool deleting = change.inserted.isEmpty() && last.inserted.isEmpty();
    if (inserting && change.start == last.start + last.inserted.size()) {
        last.inserted += change.inserted;
    } else if (deleting && change.start + change.removed.size() == last.start) {
        last.start = change.start;
        last.removed.prepend(change.removed);
    } else if (deleting && change.start == last.start) {
        last.removed += change.removed;
    } else {
        return false;
    }
    characters_ += change.Size();
    return true;
}

std::optional<TextChange> EditHistory::Undo() {
    // Undo and Redo end the typing run, so the next typed character starts a new step.
    lastTyped_ = false;
    if (done_ == 0) {
        return std::nullopt;
    }
    return steps_[--done_];
}

std::optional<TextChange> EditHistory::Redo() {
    lastTyped_ = false;
    if (done_ == steps_.size()) {
        return std::nullopt;
    }
    return steps_[done_++];
}

}  // namespace kadenzor
