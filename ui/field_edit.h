#pragma once

#include <QLineEdit>

namespace kadenzor {

// A field of the window: a line edit that keeps the arrow and page keys it
// has no use for, which would otherwise scroll the window around it until
// the field is out of sight, and that types nothing for Alt with a letter:
// the window has no access keys, and Alt is not a way to type a character
// (AltGr is a modifier of its own).
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kadenzor
