#include "ui/text_piece.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace kadenzor {
namespace {

// Blocks start at multiples of kBlock, one earlier where that would split a
// surrogate pair, so a shorter text is one block.
constexpr qsizetype kBlock = 10000;

qsizetype BlockStart(const QString& text, qsizetype block) {
    const qsizetype start = std::min(block * kBlock, text.size());
    const bool splits = start > 0 && start < text.size() && text[start].isLowSurrogate() &&
                        text[start - 1].isHighSurrogate();
    return splits ? start - 1 : start;
}

// The offsets at which pieces of the given kind begin in the block that
// holds offset, the block's ends included; the block is never empty.
std::vector<qsizetype> Boundaries(const QString& text, QAccessible::TextBoundaryType boundary,
                                  qsizetype offset) {
    qsizetype block = offset / kBlock;
    if (offset >= BlockStart(text, block + 1)) {
        ++block;
    }
    const qsizetype first = BlockStart(text, block);
    const qsizetype last = BlockStart(text, block + 1);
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
            return {first, last};
    }
    std::vector<qsizetype> found{first};
    const QString piece = text.sliced(first, last - first);
    QTextBoundaryFinder finder(kind, piece);
    const QTextBoundaryFinder::BoundaryReasons word_edge =
        QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < piece.size();
         at = finder.toNextBoundary()) {
        if (kind != QTextBoundaryFinder::Word || (finder.boundaryReasons() & word_edge) != 0) {
            found.push_back(first + at);
        }
    }
    found.push_back(last);
    return found;
}

TextPiece Piece(const QString& text, qsizetype start, qsizetype end) {
    return {text.sliced(start, end - start), static_cast<int>(start), static_cast<int>(end)};
}

}  // namespace

TextPiece PieceAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const auto length = text.size();
    if (offset < 0 || offset > length) {
        return {};
    }
    // The end of the text holds no character; in an empty text, nothing at all.
    if (offset == length && (length == 0 || boundary == QAccessible::CharBoundary)) {
        return Piece(text, length, length);
    }
    const qsizetype inside = std::min<qsizetype>(offset, length - 1);
    const std::vector<qsizetype> boundaries = Boundaries(text, boundary, inside);
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), inside);
    return Piece(text, *std::prev(next), *next);
}

// Outside the text, the piece held is {"", -1, -1}, and so is the one before
// or after it.
TextPiece PieceBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const TextPiece at = PieceAt(text, offset, boundary);
    if (at.start <= 0) {
        return {QString(), at.start, at.start};
    }
    return PieceAt(text, at.start - 1, boundary);
}

TextPiece PieceAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const TextPiece at = PieceAt(text, offset, boundary);
    if (at.start < 0 || at.end == text.size()) {
        return {QString(), at.end, at.end};
    }
    return PieceAt(text, at.end, boundary);
}

}  // namespace kadenzor
