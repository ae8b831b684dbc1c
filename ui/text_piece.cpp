#include "ui/text_piece.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace kadenzor {
namespace {

// The places where one piece ends and the next starts. A single-line field is
// one line, so lines (and paragraphs) have no places inside the text.
class PieceBounds {
public:
    PieceBounds(const QString& text, QAccessible::TextBoundaryType boundary)
        : length_(static_cast<int>(text.size())) {
        switch (boundary) {
            case QAccessible::CharBoundary:
                finder_.emplace(QTextBoundaryFinder::Grapheme, text);
                break;
            case QAccessible::WordBoundary:
                finder_.emplace(QTextBoundaryFinder::Word, text);
                break;
            case QAccessible::SentenceBoundary:
                finder_.emplace(QTextBoundaryFinder::Sentence, text);
                break;
            case QAccessible::LineBoundary:
            case QAccessible::ParagraphBoundary:
            case QAccessible::NoBoundary:
                break;
        }
    }

    [[nodiscard]] int Length() const { return length_; }

    // The last place at or before offset, for 0 <= offset <= length.
    int AtOrBefore(int offset) {
        if (!finder_) {
            return 0;
        }
        finder_->setPosition(offset);
        int position = offset;
        while (position > 0 && !StartsOrEndsPiece()) {
            position = static_cast<int>(finder_->toPreviousBoundary());
        }
        return std::max(position, 0);
    }

    // The first place after offset, for 0 <= offset < length. Every step moves
    // forward and the end of the text is always a place, so this ends.
    int After(int offset) {
        if (!finder_) {
            return length_;
        }
        finder_->setPosition(offset);
        int position = offset;
        do {
            position = static_cast<int>(finder_->toNextBoundary());
        } while (position > 0 && position < length_ && !StartsOrEndsPiece());
        return position > 0 ? position : length_;
    }

private:
    int length_;
    std::optional<QTextBoundaryFinder> finder_;

    [[nodiscard]] bool StartsOrEndsPiece() const {
        return (finder_->boundaryReasons() &
                (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
    }
};

struct Span {
    int start;
    int end;
};

Span Holding(PieceBounds& bounds, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = bounds.Length();
    if (offset == length) {
        if (boundary == QAccessible::CharBoundary || length == 0) {
            return {length, length};
        }
        offset = length - 1;
    }
    return {bounds.AtOrBefore(offset), bounds.After(offset)};
}

TextPiece Cut(const QString& text, Span span) {
    return {text.mid(span.start, span.end - span.start), span.start, span.end};
}

bool Inside(const QString& text, int offset) { return offset >= 0 && offset <= text.size(); }

}  // namespace

TextPiece PieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (!Inside(text, offset)) {
        return {};
    }
    PieceBounds bounds(text, boundary);
    return Cut(text, Holding(bounds, offset, boundary));
}

TextPiece PieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (!Inside(text, offset)) {
        return {};
    }
    PieceBounds bounds(text, boundary);
    const Span at = Holding(bounds, offset, boundary);
    if (at.start == 0) {
        return {QString(), 0, 0};
    }
    return Cut(text, Holding(bounds, at.start - 1, boundary));
}

TextPiece PieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (!Inside(text, offset)) {
        return {};
    }
    PieceBounds bounds(text, boundary);
    const Span at = Holding(bounds, offset, boundary);
    const int length = bounds.Length();
    if (at.end == length) {
        return {QString(), length, length};
    }
    return Cut(text, Holding(bounds, at.end, boundary));
}

}  // namespace kadenzor
