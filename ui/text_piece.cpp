#include "ui/text_piece.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace kadenzor {
namespace {

// The offsets at which pieces of the given kind begin, 0 and the length
// included, found in one pass from the start of the text to its end.
std::vector<qsizetype> Boundaries(const QString& text, QAccessible::TextBoundaryType boundary) {
    std::vector<qsizetype> found{0};
    const auto length = text.size();
    const auto add_end = [&found, length] {
        if (found.back() != length) {
            found.push_back(length);
        }
    };
    QTextBoundaryFinder::BoundaryType kind = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
        case QAccessible::CharBoundary:
            break;
        case QAccessible::WordBoundary:
            kind = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            kind = QTextBoundaryFinder::Sentence;
            break;
        default:
            // A single-line field is one line and one paragraph.
            add_end();
            return found;
    }
    QTextBoundaryFinder finder(kind, text);
    // A word piece ends where a word starts or ends, so a run of blanks or
    // punctuation between two words is read as one piece.
    const QTextBoundaryFinder::BoundaryReasons word_edge =
        QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length;
         at = finder.toNextBoundary()) {
        if (kind != QTextBoundaryFinder::Word || (finder.boundaryReasons() & word_edge) != 0) {
            found.push_back(at);
        }
    }
    add_end();
    return found;
}

TextPiece Piece(const QString& text, qsizetype start, qsizetype end) {
    return {text.sliced(start, end - start), static_cast<int>(start), static_cast<int>(end)};
}

// The piece holding offset, which is within 0..length of a text that is not
// empty; the end of the text holds no character.
TextPiece Holding(const QString& text, const std::vector<qsizetype>& boundaries,
                  QAccessible::TextBoundaryType boundary, qsizetype offset) {
    const auto length = text.size();
    if (offset == length && boundary == QAccessible::CharBoundary) {
        return Piece(text, length, length);
    }
    const qsizetype inside = std::min(offset, length - 1);
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), inside);
    return Piece(text, *std::prev(next), *next);
}

enum class Side { kAt, kBefore, kAfter };

TextPiece Find(const QString& text, int offset, QAccessible::TextBoundaryType boundary, Side side) {
    const auto length = text.size();
    if (offset < 0 || offset > length) {
        return {};
    }
    if (length == 0) {
        return {QString(), 0, 0};
    }
    const std::vector<qsizetype> boundaries = Boundaries(text, boundary);
    TextPiece at = Holding(text, boundaries, boundary, offset);
    switch (side) {
        case Side::kAt:
            return at;
        case Side::kBefore:
            return at.start == 0 ? TextPiece{QString(), 0, 0}
                                 : Holding(text, boundaries, boundary, at.start - 1);
        case Side::kAfter:
            return at.end >= length ? Piece(text, length, length)
                                    : Holding(text, boundaries, boundary, at.end);
    }
    return at;
}

}  // namespace

TextPiece PieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    return Find(text, offset, boundary, Side::kAt);
}

TextPiece PieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    return Find(text, offset, boundary, Side::kBefore);
}

TextPiece PieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    return Find(text, offset, boundary, Side::kAfter);
}

}  // namespace kadenzor
