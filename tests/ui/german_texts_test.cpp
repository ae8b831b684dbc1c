// Qt's own texts in the window are German under any locale: ctest runs this
// under several through LC_ALL.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <utility>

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

    // The menu a widget opens itself on a right click, read while it is open:
    // the slider's and the window's own scroll bar's (shown on a screen
    // smaller than the window). Up to Qt 6.10 the click
    // returns once the menu is closed, so the menu is read from within; Qt
    // 6.11 returns with the menu still open. A timer that looks until it
    // finds the menu serves both.
    void ownMenusAreGerman_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("slider") << "slider"
                                << QStringList{"Hierher scrollen",       "Linker Rand",
                                               "Rechter Rand",           "Eine Seite nach links",
                                               "Eine Seite nach rechts", "Nach links scrollen",
                                               "Nach rechts scrollen"};
        QTest::newRow("window scroll bar")
            << "window scroll bar"
            << QStringList{"Hierher scrollen",     "Oberer Rand",           "Unterer Rand",
                           "Eine Seite nach oben", "Eine Seite nach unten", "Nach oben scrollen",
                           "Nach unten scrollen"};
    }

    void ownMenusAreGerman() {
        QFETCH(QString, widget);
        QFETCH(QStringList, captions);
        MenuTexts texts;
        const auto rightClick = [&texts](QWidget* target) {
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
            const QPoint inside = target->rect().center();
            QContextMenuEvent click(QContextMenuEvent::Mouse, inside, target->mapToGlobal(inside));
            QApplication::sendEvent(target, &click);
            QTRY_VERIFY(!look.isActive());
        };
        if (widget == QLatin1String("slider")) {
            rightClick(window_.Slider());
        } else {
            rightClick(
                window_.Find<QScrollArea>(QStringLiteral("clientArea"))->verticalScrollBar());
        }
        QCOMPARE(texts.captions, captions);
    }

    // Key names beyond the menus' (a desktop's key bindings may redo with
    // Strg+Umschalt+Z), and what a screen reader gets of the widgets' actions.
    void keysAndActionsAreGerman() {
        QCOMPARE(
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete).toString(QKeySequence::NativeText),
            QStringLiteral("Strg+Umschalt+Entf"));
        const std::array<std::pair<QString, QString>, 5> actions = {{
            {QAccessibleActionInterface::pressAction(), "Löst die Aktion aus"},
            {QAccessibleActionInterface::increaseAction(), "Erhöht den Wert"},
            {QAccessibleActionInterface::decreaseAction(), "Verringert den Wert"},
            {QAccessibleActionInterface::setFocusAction(), "Setzt den Fokus"},
            {QAccessibleActionInterface::showMenuAction(), "Zeigt das Menü"},
        }};
        QAccessibleActionInterface* button =
            QAccessible::queryAccessibleInterface(window_.Button())->actionInterface();
        QVERIFY(button != nullptr);
        for (const auto& [action, description] : actions) {
            QVERIFY2(button->localizedActionName(action) != action, qPrintable(action));
            QCOMPARE(button->localizedActionDescription(action), description);
        }
    }
};

}  // namespace
}  // namespace kadenzor

QTEST_MAIN(kadenzor::GermanTextsTest)

#include "german_texts_test.moc"
