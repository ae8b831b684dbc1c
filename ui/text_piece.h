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
// or marks is one piece. A text of more than 10,000 characters is cut into
// blocks of that many, which no piece reaches across: each call takes time
// in the size of one block, however long the text. An offset outside
// 0..length gives {"", -1, -1}.
[[nodiscard]] TextPiece PieceAt(const QString& text, int offset,
                                QAccessible::TextBoundaryType boundary);

// The piece just before, or just after, the one PieceAt gives; an empty piece
// at the start, or at the end, of the text when there is none.
[[nodiscard]] TextPiece PieceBefore(const QString& text, int offset,
                                    QAccessible::TextBoundaryType boundary);
[[nodiscard]] TextPiece PieceAfter(const QString& text, int offset,
                                   QAccessible::TextBoundaryType boundary);

}  // namespace kadenzor
