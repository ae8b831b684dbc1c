#include "ui/steady_cursor.h"

#include <QApplication>
#include <QEvent>

namespace kadenzor {
namespace {

// Qt has no blink setting per field, only the application's flash time, which
// a field with the focus follows at once. Only the focused field shows a
// cursor, so holding that time at 0 while it is focused touches no other.
class SteadyCursor : public QObject {
public:
    explicit SteadyCursor(QLineEdit* field) : QObject(field), field_(field) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &SteadyCursor::Update);
    }
    ~SteadyCursor() override { Hold(false); }
    SteadyCursor(const SteadyCursor&) = delete;
    SteadyCursor& operator=(const SteadyCursor&) = delete;
    SteadyCursor(SteadyCursor&&) = delete;
    SteadyCursor& operator=(SteadyCursor&&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            Update();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Update() { Hold(field_->hasFocus() && field_->text().size() > kSteadyCursorLength); }

    void Hold(bool steady) {
        if (steady == holding_) {
            return;
        }
        holding_ = steady;
        if (steady) {
            flashTime_ = QApplication::cursorFlashTime();
            QApplication::setCursorFlashTime(0);
        } else {
            QApplication::setCursorFlashTime(flashTime_);
        }
    }

    QLineEdit* field_;
    bool holding_ = false;
    int flashTime_ = 0;
};

}  // namespace

void KeepCursorSteadyInLongText(QLineEdit* field) { new SteadyCursor(field); }

}  // namespace kadenzor
