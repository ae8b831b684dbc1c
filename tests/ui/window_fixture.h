#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

#include "ui/form1.h"

// What the widget tests and the window benchmarks share: the main window
// reached through its widgets' object names, as a user or a screen reader
// meets them, and the error box answered as a user would.
namespace kadenzor::testing {

// 10 km in 45 minutes at endurance 25: the six times the window shows, from
// 3000 m (Edit5) to the marathon (Edit10).
inline const QStringList kTenKilometresIn45Minutes = {"0:12:23", "0:21:25", "0:33:04",
                                                      "0:45:00", "1:40:07", "3:34:49"};

// A German desktop: numbers are read with a decimal comma.
inline void UseGermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

// What the error box showed, if one was opened.
struct ErrorBox {
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    // What a screen reader reads when the box appears.
    QString description;
};

// The box's text as a reader sees it: without the break opportunities
// (U+200B) it gives long words, and each escape, which the box shows in the
// colours of selected text, in brackets ("[U+202E]").
inline QString ShownText(const QMessageBox& box) {
    QTextDocument document;
    document.setHtml(box.text());
    QString shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            QString text = fragment.text();
            if (fragment.charFormat().hasProperty(QTextFormat::BackgroundBrush)) {
                // Escapes side by side are one fragment.
                text = text.replace(QStringLiteral("U+"), QStringLiteral("][U+")).mid(1) + u']';
            }
            shown += text;
        }
    }
    return shown.remove(QChar(0x200B));
}

// Answers an error box as a user would: notes what it shows, lets look see
// the open box, and clicks OK. With an action, the box that action opens (or
// the events queued when it returns), if any; without one, a box that opens
// later, once the current event is over, waited for up to five seconds.
inline ErrorBox AnswerErrorBox(const std::function<void()>& action = {},
                               const std::function<void(QMessageBox&)>& look = {}) {
    ErrorBox seen;
    QEventLoop wait;
    QTimer lookout;
    QObject::connect(&lookout, &QTimer::timeout, [&seen, &wait, &lookout, &look] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        lookout.stop();
        seen = {true,        ShownText(*box),       box->windowTitle(),
                box->icon(), box->buttons().size(), box->accessibleDescription()};
        if (look) {
            look(*box);
        }
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        wait.quit();
    });
    lookout.start(10);
    if (action) {
        action();
        QCoreApplication::processEvents();
        return seen;
    }
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
    return seen;
}

class Window {
public:
    // A new main window, shown; true once it is the active window.
    bool Show() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        return QTest::qWaitForWindowActive(form_.get());
    }
    void Close() { form_.reset(); }

    [[nodiscard]] TForm1& Form() const { return *form_; }

    template <class Widget = QWidget>
    [[nodiscard]] Widget* Find(const QString& name) const {
        auto* widget = form_->findChild<Widget*>(name);
        if (widget == nullptr) {
            qFatal("the window has no %s", qPrintable(name));
        }
        return widget;
    }
    [[nodiscard]] QLineEdit* Edit(int number) const {
        return Find<QLineEdit>(QStringLiteral("Edit%1").arg(number));
    }
    [[nodiscard]] QLabel* Label(int number) const {
        return Find<QLabel>(QStringLiteral("Label%1").arg(number));
    }
    [[nodiscard]] QPushButton* Button() const {
        return Find<QPushButton>(QStringLiteral("berechnen"));
    }
    [[nodiscard]] QScrollBar* Slider() const {
        return Find<QScrollBar>(QStringLiteral("ScrollBar1"));
    }

    // Distance, hours, minutes and seconds into Edit1 to Edit4.
    void Fill(const QStringList& inputs) const {
        for (int i = 0; i < 4; ++i) {
            Edit(i + 1)->setText(inputs.at(i));
        }
    }
    [[nodiscard]] QStringList Inputs() const { return Texts(1, 4); }
    // 3000 m, 5000 m, 7.5 km, 10 km, half marathon and marathon: Edit5 to Edit10.
    [[nodiscard]] QStringList Outputs() const { return Texts(5, 10); }
    void SetOutputs(const QStringList& texts) const {
        for (int i = 0; i < 6; ++i) {
            Edit(i + 5)->setText(texts.at(i));
        }
    }

    // Clicks "berechnen" and answers the error box if one opens.
    [[nodiscard]] ErrorBox Calculate() const {
        return AnswerErrorBox([this] { Button()->click(); });
    }

    // Whether the window, after whatever came before, still calculates 10 km
    // in 45 minutes at the slider's position 25 without an error box.
    [[nodiscard]] bool StillCalculates() const {
        Fill({"10", "0", "45", "0"});
        Slider()->setValue(25);
        return !Calculate().shown && Outputs() == kTenKilometresIn45Minutes;
    }

private:
    [[nodiscard]] QStringList Texts(int first, int last) const {
        QStringList texts;
        for (int number = first; number <= last; ++number) {
            texts << Edit(number)->text();
        }
        return texts;
    }

    std::unique_ptr<TForm1> form_;
};

}  // namespace kadenzor::testing
