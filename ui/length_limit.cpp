#include "ui/length_limit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>

#include "ui/error_box.h"

namespace kadenzor {
namespace {

// Every edit: one the validator calls Invalid is undone by the field before
// it lays out the new text.
class LengthLimit : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        return input.size() > kFieldLengthLimit ? Invalid : Acceptable;
    }
};

// Pastes and drops are refused before the field takes them in: it records
// every inserted character for its undo, which for ten million takes seconds.
// Other edits are left to the validator. Either way the box opens once the
// field's event is over.
class LengthGuard : public QObject {
public:
    explicit LengthGuard(QLineEdit* field) : QObject(field), field_(field) {
        field->setValidator(new LengthLimit(field));
        field->installEventFilter(this);
        refusal_.setSingleShot(true);
        refusal_.setInterval(0);
        connect(&refusal_, &QTimer::timeout, this, &LengthGuard::SayRefused);
        connect(field, &QLineEdit::inputRejected, &refusal_, qOverload<>(&QTimer::start));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (TooLong(Incoming(event))) {
            event->ignore();
            refusal_.start();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The length of the text event would insert; -1 for any other event.
    static qsizetype Incoming(QEvent* event) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        switch (event->type()) {
            case QEvent::KeyPress:
                return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
                           ? clipboard->text().size()
                           : -1;
            case QEvent::MouseButtonRelease:
                return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                               clipboard->supportsSelection()
                           ? clipboard->text(QClipboard::Selection).size()
                           : -1;
            case QEvent::Drop:
                return static_cast<QDropEvent*>(event)->mimeData()->text().size();
            default:
                return -1;
        }
    }

    [[nodiscard]] bool TooLong(qsizetype incoming) const {
        return incoming >= 0 && !field_->isReadOnly() &&
               field_->text().size() - field_->selectedText().size() + incoming > kFieldLengthLimit;
    }

    void SayRefused() {
        // A long text set by the program stays, and is not the user's doing.
        if (field_->text().size() <= kFieldLengthLimit) {
            ShowErrorBox(
                QStringLiteral("Die Eingabe wurde nicht übernommen: Ein Feld fasst höchstens %1 "
                               "Zeichen")
                    .arg(QLocale(QLocale::German).toString(kFieldLengthLimit)));
        }
    }

    QLineEdit* field_;
    QTimer refusal_;
};

}  // namespace

void LimitFieldLength(QLineEdit* field) { new LengthGuard(field); }

bool AcceptsLength(QLineEdit* field, qsizetype length) {
    if (length <= kFieldLengthLimit) {
        return true;
    }
    // As for typing: the field's guard answers a rejected input with the box.
    emit field->inputRejected();
    return false;
}

}  // namespace kadenzor
