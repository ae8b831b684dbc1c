#include "ui/accessible_line_edit.h"

#include <QEvent>
#include <QTextLayout>
#include <QVariant>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "ui/field_edit.h"
#include "ui/text_piece.h"

namespace kadenzor {

// Where the field draws each character, laid out once per text and font and
// kept until the text, the cursor (which scrolls the text), the size or the
// font change: a screen reader asks for a range one character at a time.
// Only the stretch of text around the cursor that the field can show is laid
// out, so that an answer never costs time in the length of the text.
//
// How far the field has scrolled its text Qt decides only while it paints,
// from the whole text, and keeps to itself; the cursor's rectangle tells it,
// but asking for it lays out the text up to the cursor (7 ms at a million
// characters). So it is asked right after each paint that may have
// scrolled, once, and the answers describe what that paint drew: around the
// cursor as it was drawn, also when the cursor has moved since and the next
// paint is still to come.
class CharacterPlaces : public QObject {
public:
    explicit CharacterPlaces(FieldEdit* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &CharacterPlaces::Forget);
        connect(field, &QLineEdit::cursorPositionChanged, this, &CharacterPlaces::Forget);
        connect(field, &FieldEdit::Painted, this, &CharacterPlaces::NoteDrawnCursor);
    }

    // The character's box in the field's coordinates; an empty one for an
    // offset that holds no character or one scrolled out of sight.
    QRect Box(int offset) {
        const QTextLine line = Layout().lineAt(0);
        if (offset < first_shown_ || offset >= end_shown_) {
            return {};
        }
        const auto left = static_cast<int>(line.cursorToX(offset - start_)) + shift_;
        const auto right = static_cast<int>(line.cursorToX(offset - start_ + 1)) + shift_;
        const QRect box(std::min(left, right), drawn_.top(), std::max(1, std::abs(right - left)),
                        drawn_.height());
        return box.intersects(field_->rect()) ? box : QRect();
    }

    // The offset of the character under a point in the field's coordinates,
    // or -1.
    int OffsetAt(QPoint point) {
        const QTextLine line = Layout().lineAt(0);
        if (!field_->rect().contains(point) || first_shown_ >= end_shown_) {
            return -1;
        }
        const int offset =
            start_ + line.xToCursor(point.x() - shift_, QTextLine::CursorOnCharacter);
        return std::clamp(offset, first_shown_, end_shown_ - 1);
    }

    // The offsets from first to end (not included) that can have a box;
    // none outside them has one.
    std::pair<int, int> Shown() {
        Layout();
        return {first_shown_, end_shown_};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        constexpr std::array kChanges = {QEvent::Resize, QEvent::FontChange, QEvent::StyleChange,
                                         QEvent::LayoutDirectionChange};
        if (std::ranges::find(kChanges, event->type()) != kChanges.end()) {
            Forget();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Forget() {
        layout_.reset();
        scrolled_ = true;
    }

    // Where the last paint drew the cursor, if anything changed since the
    // paint before, which is when the field may have scrolled.
    void NoteDrawnCursor() {
        if (scrolled_) {
            drawnCursor_ = field_->cursorPosition();
            // Centred on the cursor, which is 1 px wide.
            drawn_ = field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            scrolled_ = false;
            layout_.reset();
        }
    }

    const QTextLayout& Layout() {
        if (layout_) {
            return *layout_;
        }
        if (drawn_.isNull()) {
            // Not painted since the screen reader came: asked once, now.
            scrolled_ = true;
            NoteDrawnCursor();
        }
        // Every character the field shows is at least a pixel wide, so none
        // is further from the cursor than the field is wide. The margin gives
        // the characters at the stretch's ends the neighbours they are shaped
        // with; those in it are laid out but never answered for.
        const QString text = field_->text();
        const auto length = static_cast<int>(text.size());
        const int cursor = std::min(drawnCursor_, length);
        constexpr int kMargin = 32;
        const int reach = field_->width() + kMargin;
        start_ = std::max(0, cursor - reach);
        const int end = std::min(length, cursor + reach);
        layout_.emplace(text.sliced(start_, end - start_), field_->font());
        QTextOption option;
        option.setTextDirection(field_->layoutDirection());
        layout_->setTextOption(option);
        layout_->beginLayout();
        layout_->createLine();
        layout_->endLayout();
        // The cursor's place tells how far the field has scrolled its text.
        const QTextLine line = layout_->lineAt(0);
        shift_ =
            drawn_.x() + drawn_.width() / 2 - static_cast<int>(line.cursorToX(cursor - start_));
        // Mixed directions may show more; those have no box.
        const int left = start_ + line.xToCursor(-shift_);
        const int right = start_ + line.xToCursor(field_->width() - shift_);
        first_shown_ = std::max({start_ > 0 ? start_ + kMargin : 0, std::min(left, right) - 1});
        end_shown_ = std::min({end < length ? end - kMargin : length, std::max(left, right) + 1});
        return *layout_;
    }

    FieldEdit* field_;
    std::optional<QTextLayout> layout_;
    // Whether the field may have scrolled since the cursor's place was noted.
    bool scrolled_ = true;
    // The cursor's offset and rectangle as the last paint drew them.
    int drawnCursor_ = 0;
    QRect drawn_;
    // The offset in the field's text of the laid-out stretch's first character.
    int start_ = 0;
    int shift_ = 0;
    int first_shown_ = 0;
    int end_shown_ = 0;
};

namespace {

QString Answer(const TextPiece& piece, int* start, int* end) {
    *start = piece.start;
    *end = piece.end;
    return piece.text;
}

}  // namespace

AccessibleLineEdit::AccessibleLineEdit(FieldEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText), places_(new CharacterPlaces(field)) {}

FieldEdit* AccessibleLineEdit::field() const { return static_cast<FieldEdit*>(widget()); }

int AccessibleLineEdit::Resolved(int offset) const {
    switch (offset) {
        case -2:
            return field()->cursorPosition();
        case -1:
            return characterCount();
        default:
            return offset;
    }
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    // The window's fields never hide what they hold.
    return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        field()->Edit(0, characterCount(), text);
    } else {
        QAccessibleWidget::setText(t, text);
    }
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
    switch (t) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(t);
    }
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const bool selected = selectionIndex == 0 && field()->hasSelectedText();
    *startOffset = selected ? field()->selectionStart() : 0;
    *endOffset = selected ? field()->selectionEnd() : 0;
}

int AccessibleLineEdit::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    // A field holds one selection; a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int length = characterCount();
    const int start = std::clamp(Resolved(startOffset), 0, length);
    const int end = std::clamp(Resolved(endOffset), 0, length);
    if (selectionIndex == 0) {
        field()->setSelection(start, end - start);
    }
}

int AccessibleLineEdit::cursorPosition() const { return field()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) {
    field()->setCursorPosition(std::clamp(Resolved(position), 0, characterCount()));
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
    const int length = characterCount();
    const int start = std::clamp(Resolved(startOffset), 0, length);
    const int end = std::clamp(Resolved(endOffset), start, length);
    return field()->text().sliced(start, end - start);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return Answer(PieceBefore(field()->text(), Resolved(offset), boundaryType), startOffset,
                  endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return Answer(PieceAfter(field()->text(), Resolved(offset), boundaryType), startOffset,
                  endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Answer(PieceAt(field()->text(), Resolved(offset), boundaryType), startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const { return static_cast<int>(field()->text().size()); }

QRect AccessibleLineEdit::RangeBox(int startOffset, int endOffset) const {
    if (places_.isNull()) {
        return {};
    }
    const auto [first, end] = places_->Shown();
    QRect box;
    for (int offset = std::max(startOffset, first); offset < std::min(endOffset, end); ++offset) {
        box |= places_->Box(offset);
    }
    return box.isNull() ? QRect() : QRect(field()->mapToGlobal(box.topLeft()), box.size());
}

QRect AccessibleLineEdit::characterRect(int offset) const {
    const QRect box = places_.isNull() ? QRect() : places_->Box(Resolved(offset));
    return box.isEmpty() ? QRect() : QRect(field()->mapToGlobal(box.topLeft()), box.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return places_.isNull() ? -1 : places_->OffsetAt(field()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int /*endIndex*/) {
    // The field shows its cursor; a single line shows the start of the
    // substring, and as much after it as fits.
    setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // The field draws all its text alike: one run with no attributes of its
    // own. A reader reads a run to its end, so the run must hold the whole
    // text whatever offset is asked.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

bool AccessibleLineEdit::Replace(int startOffset, int endOffset, const QString& text) {
    return field()->Edit(startOffset, endOffset, text) &&
           (startOffset < endOffset || !text.isEmpty());
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    Replace(Resolved(startOffset), Resolved(endOffset), QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    const int at = Resolved(offset);
    Replace(at, at, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    Replace(Resolved(startOffset), Resolved(endOffset), text);
}

QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object) {
    if (auto* field = qobject_cast<FieldEdit*>(object)) {
        return new AccessibleLineEdit(field);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget") && widget != nullptr && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace kadenzor
