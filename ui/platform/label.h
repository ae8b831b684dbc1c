#pragma once

#include <QLabel>

namespace kadenzor {

// A caption in plain text, painted on the window's background. It takes the
// natural size of its caption when the window has loaded, keeping its left
// and top.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);
};

}  // namespace kadenzor
