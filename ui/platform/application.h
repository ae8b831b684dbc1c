#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/exceptions.h"

namespace kadenzor {

// The application object: title, icon, main window, message loop and error
// box. The title is the executable's file name cut before its first dot, its
// first letter upper case and the rest lower case ("kadenzor" → "Kadenzor").
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    TApplication(TApplication&&) = delete;
    TApplication& operator=(TApplication&&) = delete;
    ~TApplication() override;

    void Initialize() {}

    // Creates a form owned by the application; the first becomes the main
    // window. form stays null when the constructor fails.
    template <class Form>
    void CreateForm(Form*& form) {
        form = nullptr;
        auto created = std::make_unique<Form>(this);
        form = created.get();
        forms_.push_back(std::move(created));
    }

    // Shows the main window and runs the message loop until it is closed.
    void Run();

    // Runs an event handler; an Exception it throws is shown in the error
    // box, and the message loop goes on.
    void Dispatch(const std::function<void()>& handler);

    // The error box: the message (with a "." appended to one that ends in a
    // letter or digit), the title as caption, a stop icon, one OK button.
    // A message longer than kErrorBoxTextLimit shows its two ends around "…".
    void ShowException(const Exception& exception);

    [[nodiscard]] const QString& Title() const { return title_; }
    [[nodiscard]] char32_t DecimalSeparator() const { return decimalSeparator_; }

    static QString TitleFromFileName(const QString& fileName);
    static QString ErrorBoxText(const QString& message);
    static constexpr qsizetype kErrorBoxTextLimit = 2000;

protected:
    bool event(QEvent* event) override;

private:
    void ReadDecimalSeparator();

    QString title_;
    char32_t decimalSeparator_ = U'.';
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The one application object, set while it exists.
extern TApplication* Application;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace kadenzor
