// Where a screen reader is told a field's characters are: where the field's
// last paint drew them, found from a layout of the stretch the field shows.
// Asking Qt for the cursor's place after each caret move laid out the text
// up to the cursor, 7 - 10 ms at a million characters; now the place is
// noted once a paint is over, so between a caret move and the paint that
// follows, the answers still describe the text as it was drawn. A range's
// box is the union of its characters' boxes, also of a range of a million.
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/accessible_line_edit.h"
#include "ui/field_edit.h"

namespace kadenzor {
namespace {

constexpr int kMillion = 1000000;

class CharacterPlacesTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

    [[nodiscard]] FieldEdit* Field() const { return qobject_cast<FieldEdit*>(window_.Edit(1)); }

    [[nodiscard]] AccessibleLineEdit* Places() const {
        auto* places = dynamic_cast<AccessibleLineEdit*>(
            QAccessible::queryAccessibleInterface(Field())->textInterface());
        if (places == nullptr) {
            qFatal("the field's accessible interface is not the program's");
        }
        return places;
    }

private slots:
    void initTestCase() {
        QAccessible::installFactory(AccessibleInterface);
        QVERIFY(window_.Show());
    }

    void answersDescribeTheLastPaint() {
        FieldEdit* field = Field();
        field->setText(QString(kMillion, QLatin1Char('7')));
        field->setCursorPosition(kMillion / 2);
        field->repaint();
        AccessibleLineEdit* places = Places();
        QVERIFY(!places->characterRect(kMillion / 2).isEmpty());
        QVERIFY(places->characterRect(kMillion - 10).isEmpty());

        // Moved, not yet painted: the screen still shows the middle.
        field->setCursorPosition(kMillion - 10);
        QVERIFY(!places->characterRect(kMillion / 2).isEmpty());
        QVERIFY(places->characterRect(kMillion - 10).isEmpty());
        QCOMPARE(places->offsetAtPoint(places->characterRect(kMillion / 2).center()), kMillion / 2);

        field->repaint();
        QVERIFY(places->characterRect(kMillion / 2).isEmpty());
        const QRect last = places->characterRect(kMillion - 10);
        QVERIFY(!last.isEmpty());
        QCOMPARE(places->offsetAtPoint(last.center()), kMillion - 10);
    }

    void rangeBoxIsTheUnionOfItsCharacters() {
        FieldEdit* field = Field();
        field->setText(QString(kMillion, QLatin1Char('7')));
        field->setCursorPosition(kMillion / 2);
        field->repaint();
        AccessibleLineEdit* places = Places();
        QRect shown;
        for (int offset = kMillion / 2 - 1000; offset < kMillion / 2 + 1000; ++offset) {
            shown |= places->characterRect(offset);
        }
        QVERIFY(!shown.isEmpty());
        QCOMPARE(places->RangeBox(0, kMillion), shown);
        QCOMPARE(places->RangeBox(kMillion / 2, kMillion / 2 + 1),
                 places->characterRect(kMillion / 2));
        QCOMPARE(places->RangeBox(0, 10), QRect());

        field->setText(QStringLiteral("3:34:49"));
        field->repaint();
        QRect whole;
        for (int offset = 0; offset < 7; ++offset) {
            whole |= places->characterRect(offset);
        }
        QCOMPARE(places->RangeBox(0, 7), whole);
        QCOMPARE(places->RangeBox(2, 5),
                 places->characterRect(2) | places->characterRect(3) | places->characterRect(4));
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::CharacterPlacesTest)

#include "character_places_test.moc"
