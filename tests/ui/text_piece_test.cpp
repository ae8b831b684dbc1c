// The pieces of a field's text a screen reader reads: what holds an offset,
// what comes before and after it, at the ends of the text and beyond them.
#include "ui/text_piece.h"

#include <QTest>

// Registers TextPiece with Qt's type system so that addColumn can declare columns of it and QFETCH
// can read them back.
Q_DECLARE_METATYPE(kadenzor::TextPiece)

namespace kadenzor {

// QCOMPARE prints values through this overload when a row fails, as ("text", start, end). The test
// framework takes the returned string.
char* toString(const TextPiece& piece) {
    return QTest::toString(
        QStringLiteral("(\"%1\", %2, %3)").arg(piece.text).arg(piece.start).arg(piece.end));
}

namespace {

class TextPieceTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a text, a boundary type and an offset, then the pieces expected at, before
    // and after that offset. pieces() checks all three for the same input.
    static void pieces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<TextPiece>("at");
        QTest::addColumn<TextPiece>("before");
        QTest::addColumn<TextPiece>("after");

        const auto word = QAccessible::WordBoundary;
        const auto character = QAccessible::CharBoundary;
        const auto sentence = QAccessible::SentenceBoundary;
        const auto line = QAccessible::LineBoundary;
        const QString digits = QStringLiteral("10");
        // Offset 2 is the end of "10". The word piece is still the whole word 0..2, and both
        // neighbours are empty: before at 0, after at 2.
        QTest::newRow("word at the end") << digits << word << 2 << TextPiece{digits, 0, 2}
                                         << TextPiece{"", 0, 0} << TextPiece{"", 2, 2};
        // Unlike a word, no character holds the end offset, so the piece at it is empty, while the
        // one before is "0" at 1..2.
        QTest::newRow("character at the end") << digits << character << 2 << TextPiece{"", 2, 2}
                                              << TextPiece{"0", 1, 2} << TextPiece{"", 2, 2};
        QTest::newRow("line at the end") << digits << line << 2 << TextPiece{digits, 0, 2}
                                         << TextPiece{"", 0, 0} << TextPiece{"", 2, 2};
        QTest::newRow("empty field") << QString() << word << 0 << TextPiece{"", 0, 0}
                                     << TextPiece{"", 0, 0} << TextPiece{"", 0, 0};
        // Offsets outside 0..length, here 3 and -1, give a default TextPiece for all three
        // answers.
        QTest::newRow("beyond the end")
            << digits << word << 3 << TextPiece{} << TextPiece{} << TextPiece{};
        QTest::newRow("before the start")
            << digits << character << -1 << TextPiece{} << TextPiece{} << TextPiece{};

        const QString blanks = QStringLiteral("  12  30 ");
        // In "  12  30 " the blanks sit at 0-1, 4-5 and 8, "12" at 2-3 and "30" at 6-7. Offset 5
        // falls in the run 4..6.
        QTest::newRow("a run of blanks is one piece")
            << blanks << word << 5 << TextPiece{"  ", 4, 6} << TextPiece{"12", 2, 4}
            << TextPiece{"30", 6, 8};
        // Offset 9 is the end, so the piece at it is the last one, the trailing blank 8..9.
        QTest::newRow("blanks at the end") << blanks << word << 9 << TextPiece{" ", 8, 9}
                                           << TextPiece{"30", 6, 8} << TextPiece{"", 9, 9};

        // The units are e, U+0301, t, e, U+0301, blank, 1, U+0308: 8 in all. "t" at 2..3 stands
        // between two-unit pieces.
        const QString marks = QStringLiteral("e\u0301te\u0301 1\u0308");
        QTest::newRow("a character keeps its combining mark")
            << marks << character << 2 << TextPiece{"t", 2, 3}
            << TextPiece{QStringLiteral("e\u0301"), 0, 2}
            << TextPiece{QStringLiteral("e\u0301"), 3, 5};
        QTest::newRow("a word keeps its combining marks")
            << marks << word << 8 << TextPiece{QStringLiteral("1\u0308"), 6, 8}
            << TextPiece{" ", 5, 6} << TextPiece{"", 8, 8};

        // Offsets count logical order, not display order: the second word, "עולם", is 5..9 and
        // holds offset 6.
        const QString hebrew = QStringLiteral("שלום עולם 42");
        QTest::newRow("right to left")
            << hebrew << word << 6 << TextPiece{QStringLiteral("עולם"), 5, 9}
            << TextPiece{" ", 4, 5} << TextPiece{" ", 9, 10};

        // A sentence piece takes its trailing blank, so "Lauf. " is 0..6.
        const QString sentences = QStringLiteral("Lauf. Zeit!");
        QTest::newRow("sentences")
            << sentences << sentence << 3 << TextPiece{QStringLiteral("Lauf. "), 0, 6}
            << TextPiece{"", 0, 0} << TextPiece{QStringLiteral("Zeit!"), 6, 11};

        // A long text is read in blocks of 10,000 characters: no piece reaches
        // across a block's edge, so no answer looks further than its block.
        const QString long_word(25000, u'x');
        // The blocks of the 25,000 characters are 0..10000, 10000..20000 and 20000..25000. Offset
        // 12345 lies in the second.
        QTest::newRow("a long word is cut at the blocks' edges")
            << long_word << word << 12345 << TextPiece{long_word.sliced(10000, 10000), 10000, 20000}
            << TextPiece{long_word.first(10000), 0, 10000}
            << TextPiece{long_word.sliced(20000), 20000, 25000};
        QTest::newRow("a long line is cut the same")
            << long_word << line << 25000 << TextPiece{long_word.sliced(20000), 20000, 25000}
            << TextPiece{long_word.sliced(10000, 10000), 10000, 20000}
            << TextPiece{"", 25000, 25000};
        // "ab " repeated gives 12,000 units, so unit 10000 is a 'b' (10000 mod 3 = 1). The word
        // "ab" at 9999..10001 is split at the edge.
        const QString words = QStringLiteral("ab ").repeated(4000);
        QTest::newRow("a word across an edge")
            << words << word << 10000 << TextPiece{"b", 10000, 10001} << TextPiece{"a", 9999, 10000}
            << TextPiece{" ", 10001, 10002};
        // The pair fills units 9999 and 10000, so a plain edge at 10000 would cut it, and the text
        // is 10011 units long.
        const QString runner =
            QString(9999, u'x') + QStringLiteral("\U0001F3C3") + QString(10, u'x');
        QTest::newRow("an edge never splits a surrogate pair")
            << runner << character << 10000 << TextPiece{QStringLiteral("\U0001F3C3"), 9999, 10001}
            << TextPiece{"x", 9998, 9999} << TextPiece{"x", 10001, 10002};
        // The first block ends at 9999, before the pair, so the next one runs 9999..10011.
        QTest::newRow("the block before a moved edge ends at it")
            << runner << line << 0 << TextPiece{runner.first(9999), 0, 9999} << TextPiece{"", 0, 0}
            << TextPiece{runner.sliced(9999), 9999, 10011};
    }

    static void pieces() {
        QFETCH(QString, text);
        QFETCH(QAccessible::TextBoundaryType, boundary);
        QFETCH(int, offset);
        QFETCH(TextPiece, at);
        QFETCH(TextPiece, before);
        QFETCH(TextPiece, after);

        QCOMPARE(PieceAt(text, offset, boundary), at);
        QCOMPARE(PieceBefore(text, offset, boundary), before);
        QCOMPARE(PieceAfter(text, offset, boundary), after);
    }
};

}  // namespace
}  // namespace kadenzor

// No application object is made; the functions under test work on strings alone.
QTEST_APPLESS_MAIN(kadenzor::TextPieceTest)
#include "text_piece_test.moc"
