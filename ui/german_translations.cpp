/*
 * Gives Qt's own built-in texts German wording from a fixed table compiled into the program. A
 * QTranslator subclass answers each lookup by scanning the table for an entry whose Qt context and
 * English source both match. InstallGermanTranslations registers one instance of that translator
 * with the application. A lookup that finds no entry returns a null string, leaving the text to
 * Qt's English.
 */
#include "ui/german_translations.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <string_view>

namespace kadenzor {
namespace {

// One table row: the Qt class context a text is looked up in, Qt's English source, and the German
// shown instead.
struct Text {
    std::string_view context;
    std::string_view english;
    std::string_view german;
};

// Qt's texts that the window, its menus, the error box and a screen reader
// meet, in Qt's contexts; the scroll bars' vertical texts are those of the
// window's own scroll bars on a screen smaller than the window.
constexpr std::array kTexts = std::to_array<Text>({
    {"QLineEdit", "&Undo", "&Rückgängig"},
    {"QLineEdit", "&Redo", "Wieder&herstellen"},
    {"QLineEdit", "Cu&t", "&Ausschneiden"},
    {"QLineEdit", "&Copy", "&Kopieren"},
    {"QLineEdit", "&Paste", "Einf&ügen"},
    {"QLineEdit", "Delete", "Löschen"},
    {"QLineEdit", "Select All", "Alles auswählen"},
    {"QWidgetTextControl", "&Copy", "&Kopieren"},
    {"QWidgetTextControl", "Select All", "Alles auswählen"},
    {"QScrollBar", "Scroll here", "Hierher scrollen"},
    {"QScrollBar", "Left edge", "Linker Rand"},
    {"QScrollBar", "Right edge", "Rechter Rand"},
    {"QScrollBar", "Top", "Oberer Rand"},
    {"QScrollBar", "Bottom", "Unterer Rand"},
    {"QScrollBar", "Page left", "Eine Seite nach links"},
    {"QScrollBar", "Page right", "Eine Seite nach rechts"},
    {"QScrollBar", "Page up", "Eine Seite nach oben"},
    {"QScrollBar", "Page down", "Eine Seite nach unten"},
    {"QScrollBar", "Scroll left", "Nach links scrollen"},
    {"QScrollBar", "Scroll right", "Nach rechts scrollen"},
    {"QScrollBar", "Scroll up", "Nach oben scrollen"},
    {"QScrollBar", "Scroll down", "Nach unten scrollen"},
    {"QShortcut", "Ctrl", "Strg"},
    {"QShortcut", "Shift", "Umschalt"},
    {"QShortcut", "Del", "Entf"},
    {"QAccessibleActionInterface", "Press", "Drücken"},
    {"QAccessibleActionInterface", "Increase", "Erhöhen"},
    {"QAccessibleActionInterface", "Decrease", "Verringern"},
    {"QAccessibleActionInterface", "SetFocus", "Fokus setzen"},
    {"QAccessibleActionInterface", "ShowMenu", "Menü zeigen"},
    {"QAccessibleActionInterface", "Triggers the action", "Löst die Aktion aus"},
    {"QAccessibleActionInterface", "Increase the value", "Erhöht den Wert"},
    {"QAccessibleActionInterface", "Decrease the value", "Verringert den Wert"},
    {"QAccessibleActionInterface", "Sets the focus", "Setzt den Fokus"},
    {"QAccessibleActionInterface", "Shows the menu", "Zeigt das Menü"},
    {"QSpiAccessibleBridge", "application", "Anwendung"},
    {"QSpiAccessibleBridge", "frame", "Rahmen"},
    {"QSpiAccessibleBridge", "filler", "Füllelement"},
    {"QSpiAccessibleBridge", "panel", "Bereich"},
    {"QSpiAccessibleBridge", "label", "Beschriftung"},
    {"QSpiAccessibleBridge", "text", "Text"},
    {"QSpiAccessibleBridge", "push button", "Knopf"},
    {"QSpiAccessibleBridge", "scroll bar", "Rollbalken"},
    {"QSpiAccessibleBridge", "alert message", "Meldung"},
    {"QSpiAccessibleBridge", "graphic", "Grafik"},
    {"QSpiAccessibleBridge", "dialog", "Dialog"},
    {"QSpiAccessibleBridge", "popup menu", "Kontextmenü"},
    {"QSpiAccessibleBridge", "menu item", "Menüeintrag"},
    {"QSpiAccessibleBridge", "separator", "Trennlinie"},
});

// Our German for Qt's texts: one table, no file to install or find.
class GermanTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Matches on context and English together, so "&Copy" needs one row for QLineEdit and another
    // for QWidgetTextControl; disambiguation and count are ignored, so a row answers every variant
    // of its text.
    [[nodiscard]] QString translate(const char* context, const char* sourceText,
                                    const char* /*disambiguation*/, int /*n*/) const override {
        // A null pointer cannot become a string_view, so it is answered as untranslated.
        if (context == nullptr || sourceText == nullptr) {
            return {};
        }
        const std::string_view inContext(context);
        const std::string_view english(sourceText);
        // A linear scan over a few dozen rows; the first match wins, so a duplicated row would
        // never be reached.
        const auto* text = std::ranges::find_if(kTexts, [&](const Text& candidate) {
            return candidate.context == inContext && candidate.english == english;
        });
        // A null QString counts as no translation, so the text falls back to Qt's English.
        if (text == kTexts.end()) {
            return {};
        }
        // The length is passed explicitly because a string_view need not end in a terminating
        // zero.
        return QString::fromUtf8(text->german.data(), static_cast<qsizetype>(text->german.size()));
    }

    // Reports translations present even though no file was ever loaded into this translator.
    [[nodiscard]] bool isEmpty() const override { return false; }
};

}  // namespace

void InstallGermanTranslations() {
    // It holds no state: one for the program's whole run.
    static GermanTexts texts;
    // Qt keeps only a pointer to the translator, so it is a function-local static that outlives
    // this call.
    QCoreApplication::installTranslator(&texts);
}

}  // namespace kadenzor
