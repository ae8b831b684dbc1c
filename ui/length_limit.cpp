#include "ui/length_limit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>

#include <cstddef>
#include <new>
#include <sys/mman.h>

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

// The field records every character an edit inserts or removes for its undo,
// some 30 bytes each: a paste larger than this replaces the whole text
// instead, which clears that history, so that repeated pastes of a million
// characters do not each keep 31 MB.
constexpr qsizetype kLargestUndoneEdit = 10000;

// Taking in a text and painting it the first time needs about 72 bytes of
// memory a character (a million characters: 70 MB at the peak).
constexpr std::size_t kBytesPerCharacter = 100;

// Whether the address space has room for a text of `length` characters,
// asked of the kernel without committing anything: under a limit such as
// ulimit -v, a paste is refused here rather than failing inside Qt's layout
// or its next paint, which Qt does not survive.
bool HasRoomFor(qsizetype length) {
    const std::size_t bytes = static_cast<std::size_t>(length) * kBytesPerCharacter;
    void* room =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, bytes);
    return true;
}

// Pastes (Ctrl+V and the other paste keys, the middle button, the context
// menu's "Einfügen") are done here rather than by the field: the clipboard
// is read once, an owner that never answers costs its timeout once; a text
// too long is refused before the field takes it in, which for ten million
// characters takes seconds; and running out of memory while taking it in is
// refused with the box instead of unwinding through Qt. Drops are checked
// for length too; other edits are left to the validator. The box opens once
// the field's event is over.
class LengthGuard : public QObject {
public:
    explicit LengthGuard(QLineEdit* field) : QObject(field), field_(field) {
        field->setValidator(new LengthLimit(field));
        field->installEventFilter(this);
        refusal_.setSingleShot(true);
        refusal_.setInterval(0);
        connect(&refusal_, &QTimer::timeout, this, &LengthGuard::SayRefused);
        connect(field, &QLineEdit::inputRejected, this, [this] { Refuse(TooLongReason()); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (field_->isReadOnly()) {
            return QObject::eventFilter(watched, event);
        }
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    Paste(QClipboard::Clipboard);
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                    QGuiApplication::clipboard()->supportsSelection()) {
                    field_->deselect();
                    Paste(QClipboard::Selection);
                    return true;
                }
                break;
            case QEvent::ContextMenu:
                ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            case QEvent::Drop:
                if (Kept() + static_cast<QDropEvent*>(event)->mimeData()->text().size() >
                    kFieldLengthLimit) {
                    event->ignore();
                    Refuse(TooLongReason());
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The field's own menu, its "Einfügen" pasting here.
    void ShowContextMenu(QPoint where) {
        QMenu* menu = field_->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // Found by its text ("&Paste", or its translation), the one thing
            // that marks it in every Qt version.
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
                disconnect(action, &QAction::triggered, field_, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { Paste(QClipboard::Clipboard); });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(where);
    }

    // The characters of the field that an insertion keeps.
    [[nodiscard]] qsizetype Kept() const {
        return field_->text().size() - field_->selectionLength();
    }

    void Paste(QClipboard::Mode mode) {
        const QString before = field_->text();
        try {
            const QString incoming = QGuiApplication::clipboard()->text(mode);
            if (Kept() + incoming.size() > kFieldLengthLimit) {
                Refuse(TooLongReason());
                return;
            }
            if (!HasRoomFor(Kept() + incoming.size())) {
                Refuse(NoMemoryReason());
                return;
            }
            if (incoming.size() + field_->selectionLength() > kLargestUndoneEdit) {
                const qsizetype start =
                    field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
                QString text = before;
                text.replace(start, field_->selectionLength(), incoming);
                field_->setText(text);
                field_->setCursorPosition(static_cast<int>(start + incoming.size()));
            } else if (!incoming.isEmpty() || field_->hasSelectedText()) {
                field_->insert(incoming);
            }
        } catch (const std::bad_alloc&) {
            if (field_->text() != before) {
                field_->setText(before);
            }
            Refuse(NoMemoryReason());
        }
    }

    static QString TooLongReason() {
        return QStringLiteral("Ein Feld fasst höchstens %1 Zeichen")
            .arg(QLocale(QLocale::German).toString(kFieldLengthLimit));
    }

    static QString NoMemoryReason() { return QStringLiteral("Nicht genügend Arbeitsspeicher"); }

    void Refuse(const QString& reason) {
        reason_ = reason;
        refusal_.start();
    }

    void SayRefused() {
        // A long text set by the program stays, and is not the user's doing.
        if (field_->text().size() > kFieldLengthLimit) {
            return;
        }
        ShowErrorBox(QStringLiteral("Die Eingabe wurde nicht übernommen: ") + reason_);
    }

    QLineEdit* field_;
    QTimer refusal_;
    QString reason_;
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
