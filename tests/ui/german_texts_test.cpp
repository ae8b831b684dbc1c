// Qt's own texts in the window are German under any locale: ctest runs this
// under several through LC_ALL.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

#include "tests/ui/window_fixture.h"
#include "ui/field_edit.h"
#include "ui/german_translations.h"

namespace kadenzor {
namespace {

// The captions of a menu's actions without access key marks or shortcuts,
// and the shortcuts on their own.
struct MenuTexts {
    QStringList captions;
    QStringList shortcuts;
};

MenuTexts TextsOf(const QMenu& menu) {
    MenuTexts texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            continue;
        }
        const QStringList parts = action->text().remove(QLatin1Char('&')).split(QLatin1Char('\t'));
        texts.captions << parts.first();
        if (parts.size() > 1) {
            texts.shortcuts << parts.last();
        }
    }
    return texts;
}

class GermanTextsTest : public QObject {
    Q_OBJECT

private:
    testing::Window window_;

private slots:
    void initTestCase() {
        InstallGermanTranslations();
        QVERIFY(window_.Show());
    }

    void cleanupTestCase() { window_.Close(); }

    void fieldMenuIsGerman() {
        const std::unique_ptr<QMenu> menu(qobject_cast<FieldEdit*>(window_.Edit(1))->ContextMenu());
        const MenuTexts texts = TextsOf(*menu);
        QCOMPARE(texts.captions,
                 (QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                              "Einfügen", "Löschen", "Alles auswählen"}));
        QVERIFY(!texts.shortcuts.isEmpty());
        for (const QString& shortcut : texts.shortcuts) {
            QVERIFY2(shortcut.startsWith(QStringLiteral("Strg+")), qPrintable(shortcut));
        }
    }

    // The menu the slider opens itself on a right click, read while it is open.
    // Up to Qt 6.10 the click returns once the menu is closed, so the menu is
    // read from within; Qt 6.11 returns with the menu still open. A timer that
    // looks until it finds the menu serves both.
    void sliderMenuIsGerman() {
        QScrollBar* slider = window_.Slider();
        MenuTexts texts;
        QTimer look;
        connect(&look, &QTimer::timeout, [&texts, &look] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu != nullptr) {
                texts = TextsOf(*menu);
                menu->close();
                look.stop();
            }
        });
        look.start(0);
        const QPoint inside = slider->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, inside, slider->mapToGlobal(inside));
        QApplication::sendEvent(slider, &click);
        QTRY_VERIFY(!look.isActive());
        QCOMPARE(texts.captions, (QStringList{"Hierher scrollen", "Linker Rand", "Rechter Rand",
                                              "Eine Seite nach links", "Eine Seite nach rechts",
                                              "Nach links scrollen", "Nach rechts scrollen"}));
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::GermanTextsTest)

#include "german_texts_test.moc"
