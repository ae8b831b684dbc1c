#include "ui/error_box.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>

#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "form/messages.h"
#include "form/title.h"
#include "ui/default_ignorable.h"

namespace kadenzor {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The rule looks at the last character only, which the last two UTF-16 units
// hold whole: handing it those alone keeps a long text out of a trip through
// UTF-8, and its quote where it was.
ErrorMessage WithFullStop(ErrorMessage message) {
    const std::string end = message.text.right(2).toStdString();
    message.text += FromUtf8(std::string_view(form::WithFullStop(end)).substr(end.size()));
    return message;
}

// A box cannot show a field of a million characters, and laying one out
// blocks the window for seconds: a message longer than limit keeps half of
// limit at each end, which say what failed, around "…", never cutting a
// surrogate pair. The quote, or what the cut left of it, stays marked if the
// cut left the text after it whole.
ErrorMessage KeepEnds(const ErrorMessage& message, qsizetype limit) {
    const QString& text = message.text;
    if (text.size() <= limit) {
        return message;
    }
    qsizetype head = limit / 2;
    if (head > 0 && text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    qsizetype tail = limit / 2;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) {
        --tail;
    }
    ErrorMessage cut{text.left(head) + QChar(0x2026) + text.right(tail)};
    if (message.quoteLength >= 0) {
        const QStringView rest = QStringView(text).mid(message.quoteAt + message.quoteLength);
        const qsizetype quoteEnd = cut.text.size() - rest.size();
        if (quoteEnd >= message.quoteAt && cut.text.endsWith(rest)) {
            cut.quoteAt = message.quoteAt;
            cut.quoteLength = quoteEnd - message.quoteAt;
        }
    }
    return cut;
}

// Where an escape for an invisible character starts and ends in the text
// between Visible and the box: private-use characters, which Visible escapes
// where the field text holds them.
constexpr QChar kEscapeStart(0xE000);
constexpr QChar kEscapeEnd(0xE001);

// Characters that show nothing, or look like a blank without being one, so
// that the box could not say what the field holds: controls, format
// characters, line and paragraph separators, every space but U+0020, and
// the code points a font draws as nothing (variation selectors, the combining
// grapheme joiner, Hangul fillers). U+2800 BRAILLE PATTERN BLANK is drawn
// empty by design, which no Unicode property says. Private-use characters
// mean whatever a font makes of them.
bool IsInvisible(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        case QChar::Separator_Space:
            return c != U' ';
        default:
            return c == U'\u2800' || IsDefaultIgnorable(c);
    }
}

QString Visible(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (IsInvisible(c)) {
            const QString code =
                QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
            shown += kEscapeStart + code.toUpper() + kEscapeEnd;
        } else {
            shown += QString::fromUcs4(&c, 1);
        }
    }
    return shown;
}

// The quoted field text set apart as a bidi isolate and made visible; the
// whole text made visible if it quotes none.
QString Visible(const ErrorMessage& message) {
    if (message.quoteLength < 0) {
        return Visible(QStringView(message.text));
    }
    // U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE
    return message.text.left(message.quoteAt) + QChar(0x2068) +
           Visible(QStringView(message.text).mid(message.quoteAt, message.quoteLength)) +
           QChar(0x2069) + message.text.mid(message.quoteAt + message.quoteLength);
}

// How many UTF-16 code units the character or escape at i takes.
qsizetype PieceLength(const QString& text, qsizetype i) {
    if (text.at(i) == kEscapeStart) {
        return text.indexOf(kEscapeEnd, i) - i + 1;
    }
    return text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
}

// The box wraps only where a line may break and cuts a longer word at its
// edge: a run without blanks gets a break opportunity (U+200B ZERO WIDTH
// SPACE, which the text itself cannot hold: Visible escapes it) at least
// every kRunLength characters, never inside an escape.
QString WithBreakOpportunities(const QString& text) {
    constexpr int kRunLength = 20;
    QString broken;
    broken.reserve(text.size() + text.size() / kRunLength);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = PieceLength(text, i);
        const QStringView piece = QStringView(text).mid(i, length);
        i += length;
        if (piece == QLatin1String(" ")) {
            run = 0;
        } else {
            if (run > 0 && run + length > kRunLength) {
                broken += QChar(0x200B);
                run = 0;
            }
            run += length;
        }
        broken += piece;
    }
    return broken;
}

// The text as rich text for the box's label: each escape in the colours of
// selected text, so that it cannot be taken for typed characters; blanks
// kept as they are.
QString AsRichText(const QString& text, const QPalette& palette) {
    const QString escapeStart =
        QStringLiteral("<span style=\"background-color:%1; color:%2; white-space:nowrap\">")
            .arg(palette.color(QPalette::Highlight).name(),
                 palette.color(QPalette::HighlightedText).name());
    QString rich = text.toHtmlEscaped();
    rich.replace(kEscapeStart, escapeStart);
    rich.replace(kEscapeEnd, QStringLiteral("</span>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + rich + QStringLiteral("</p>");
}

// The text as a screen reader gets it: each escape in brackets.
QString AsPlainText(QString text) {
    return text.replace(kEscapeStart, QLatin1Char('[')).replace(kEscapeEnd, QLatin1Char(']'));
}

QString MarkedText(const ErrorMessage& message, qsizetype limit) {
    return Visible(KeepEnds(WithFullStop(message), limit));
}

// The title rule's case maps: Qt's, which know Unicode's rules.
std::u16string Lower(std::u16string_view text) {
    return QStringView(text).toString().toLower().toStdU16String();
}
std::u16string Upper(std::u16string_view text) {
    return QStringView(text).toString().toUpper().toStdU16String();
}

bool boxOpen = false;

// The error box, its text ErrorBoxText with break opportunities, cut shorter
// until the box fits the screen.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(ErrorMessage message, QWidget* parent)
        : QMessageBox(QMessageBox::Critical,
                      TitleFromFileName(QCoreApplication::applicationFilePath()), QString(),
                      QMessageBox::Ok, parent),
          message_(std::move(message)) {
        setTextFormat(Qt::RichText);
        SetTextWithin(kErrorBoxTextLimit);
        HideMessageLabelFromReaders();
    }

protected:
    void showEvent(QShowEvent* event) override {
        // QMessageBox sizes itself to its text here, before it is on screen.
        QMessageBox::showEvent(event);
        constexpr qsizetype kShortestLimit = 20;
        while (!FitsScreen() && limit_ > kShortestLimit) {
            SetTextWithin(limit_ * 3 / 4);
        }
        adjustPosition(parentWidget());
    }

private:
    void SetTextWithin(qsizetype limit) {
        limit_ = limit;
        const QString marked = MarkedText(message_, limit);
        setText(AsRichText(WithBreakOpportunities(marked), palette()));
        // What a screen reader says when the box appears: the message, with
        // the field to correct.
        QString description = AsPlainText(marked);
        if (!message_.field.isEmpty()) {
            description += QStringLiteral(" (%1)").arg(message_.field);
        }
        setAccessibleDescription(description);
    }

    // Orca 48 and 51 read an alert's description in place of its labels;
    // Orca 43 reads the labels that label nothing, then the description too,
    // and so said the message twice. The box's label labelling its icon (a
    // buddy: a relation only a screen reader sees) keeps it out of Orca 43's
    // reading. Checked with Orca 43 on Qt 6.4.2, Orca 48 on Qt 6.8.2 and
    // Orca 51 on Qt 6.11.2, whose box labels are alike (selectable with the
    // mouse, so focusable to a screen reader); ui:orca hears the box.
    void HideMessageLabelFromReaders() {
        QLabel* message = nullptr;
        QLabel* icon = nullptr;
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->text() == text()) {
                message = label;
            } else if (!label->pixmap().isNull()) {
                icon = label;
            }
        }
        if (message != nullptr && icon != nullptr) {
            message->setBuddy(icon);
        }
    }

    [[nodiscard]] bool FitsScreen() const {
        // The window frame is not known before the box is on screen.
        const int titleBar = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QSize available = screen()->availableGeometry().size();
        return width() <= available.width() - titleBar && height() <= available.height() - titleBar;
    }

    ErrorMessage message_;
    qsizetype limit_ = 0;
};

}  // namespace

QString ErrorBoxText(const ErrorMessage& message, qsizetype limit) {
    return AsPlainText(MarkedText(message, limit));
}

QString TitleFromFileName(const QString& fileName) {
    return QString::fromStdU16String(
        form::TitleFromFileName(fileName.toStdU16String(), Lower, Upper, form::FirstLetter::Upper));
}

bool ErrorBoxOpen() { return boxOpen; }

void ShowErrorBox(const ErrorMessage& message) {
    // One box at a time: a box's modality stops the keyboard and the mouse,
    // not a screen reader's calls, which may end in a box again; each would
    // run in the event loop of the one before, and a storm of them would
    // overflow the stack.
    if (boxOpen) {
        return;
    }
    // A press that started a drag would otherwise keep the mouse after the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> active = QApplication::activeWindow();
    ErrorBox box(message, active);
    const QScopedValueRollback<bool> whileShown(boxOpen, true);
    box.exec();
    if (!active.isNull()) {
        active->activateWindow();
    }
}

void ShowFailures(const std::function<void()>& action,
                  const std::function<QString(const std::exception&)>& fieldOf) {
    try {
        action();
    } catch (const std::exception& failure) {
        ErrorMessage message = FailureMessage(failure);
        if (fieldOf) {
            message.field = fieldOf(failure);
        }
        ShowErrorBox(message);
    }
}

ErrorMessage FailureMessage(const std::exception& failure) {
    const std::string message = form::FailureText(failure);
    if (const auto* notANumber = dynamic_cast<const EConvertError*>(&failure)) {
        return {FromUtf8(message), QString::fromUtf8(message.data(), kNotANumberTextAt).size(),
                QString::fromStdString(notANumber->FieldText()).size()};
    }
    return {FromUtf8(message)};
}

}  // namespace kadenzor
