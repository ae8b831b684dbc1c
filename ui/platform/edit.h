#pragma once

#include <QLineEdit>

#include <string>

namespace kadenzor {

// A single-line edit field: no length limit, its whole text selected when the
// keyboard moves the focus into it (a mouse click does not), text as UTF-8.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    [[nodiscard]] std::string Text() const;
    void SetText(const std::string& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace kadenzor
