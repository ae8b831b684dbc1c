#pragma once

#include <QAccessible>
#include <QString>

namespace kadenzor {

// A piece of a field's text, as a screen reader reads it one at a time: a
// character, word, sentence or line, with the offsets it starts and ends at.
struct TextPiece {
    QString text;
    int start = -1;
    int end = -1;

    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// The piece of the given kind that holds the offset. The end of the text holds
// no character but belongs to the last word, sentence and line. Words are
// separated where Qt's word boundaries start or end a word, so a run of blanks
// or marks is one piece. An offset outside 0..length gives {"", -1, -1}.
// Each call takes time in proportion to the length of the text, never more.
[[nodiscard]] TextPiece PieceAt(const QString& text, int offset,
                                QAccessible::TextBoundaryType boundary);

// The piece just before, or just after, the one PieceAt gives; an empty piece
// at the start, or at the end, of the text when there is none.
[[nodiscard]] TextPiece PieceBefore(const QString& text, int offset,
                                    QAccessible::TextBoundaryType boundary);
[[nodiscard]] TextPiece PieceAfter(const QString& text, int offset,
                                   QAccessible::TextBoundaryType boundary);

}  // namespace kadenzor
