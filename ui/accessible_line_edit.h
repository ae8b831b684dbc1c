#pragma once

#include <QAccessibleWidget>
#include <QPointer>

namespace kadenzor {

class CharacterPlaces;
class FieldEdit;

// What a screen reader sees of one of the window's fields: its name and
// description from the form, its text as its value, and the text interfaces.
// Every query and edit reads -1 as the end of the text and -2 as the cursor,
// and none costs time in the size of its arguments: the selection, the cursor
// and text() clamp offsets to the text; the text queries hand them to
// PieceAt and its kin, which answer one outside the text with an empty piece;
// a character outside what the field shows has an empty box; an edit outside
// the text is refused. Edits are made by FieldEdit::Edit.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(FieldEdit* field);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    [[nodiscard]] QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // The box in screen coordinates around the characters from start to end
    // (not included) that the field shows; offsets are those of the text,
    // the range already within it. Only the stretch the field can show is
    // looked at, however long the range: a box only it can have.
    [[nodiscard]] QRect RangeBox(int startOffset, int endOffset) const;
    // Replaces start..end with text through FieldEdit::Edit, the one way in;
    // whether the text changed, as AT-SPI's EditableText calls answer: false
    // for an edit refused (too long, a box open, a read-only field, offsets
    // outside the text) and for one that changes nothing.
    bool Replace(int startOffset, int endOffset, const QString& text);

private:
    [[nodiscard]] FieldEdit* field() const;
    // Offsets of the IAccessible2 convention: -2 is the cursor, -1 the end.
    [[nodiscard]] int Resolved(int offset) const;

    // Kept while the field lives; the field owns it.
    QPointer<CharacterPlaces> places_;
};

// Our accessible interfaces where Qt's own freeze the program or say too
// little. Qt's interface of a QLineEdit lays out the whole text for a
// character's box and runs its boundary finder over the whole text for each
// word, sentence or line query: at a million characters 412 - 426 ms for
// the first box, up to 22 ms a query (checked on Qt 6.4.2; "Screen-reader
// queries" and "Text queries on a million characters" in
// docs/performance.md). So the window's fields answer with
// AccessibleLineEdit, timed by ui:screen_reader (check_million_queries).
// Qt gives a plain top-level QWidget the role of a client area (Qt 6.4.2);
// here it is a window, which AT-SPI calls a frame, as screen readers expect
// (ui:screen_reader's check_tree).
// Installed with QAccessible::installFactory; Qt asks it only once a screen
// reader is on.
QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object);

}  // namespace kadenzor
