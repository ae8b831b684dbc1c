#include "ui/platform/application.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

namespace kadenzor {
namespace {

// Read as PNG without format detection: with it, Qt loads every image format
// plugin (and libjpeg) to ask whether it claims the file, which costs start-up
// time for an icon that is always a PNG.
QIcon WindowIcon() {
    QImageReader reader(QStringLiteral(":/kadenzor.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return {QPixmap::fromImage(reader.read())};
}

}  // namespace

TApplication* Application = nullptr;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      title_(TitleFromFileName(QFileInfo(applicationFilePath()).fileName())) {
    Application = this;
    setWindowIcon(WindowIcon());
    // Lets the desktop match our windows to the installed desktop entry.
    setDesktopFileName(QStringLiteral("kadenzor"));
    ReadDecimalSeparator();
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

QString TApplication::TitleFromFileName(const QString& fileName) {
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString TApplication::ErrorBoxText(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        text += QLatin1Char('.');
    }
    // A box cannot show a field of a million characters, and laying one out
    // blocks the window for seconds: keep both ends, which say what failed.
    if (text.size() > kErrorBoxTextLimit) {
        qsizetype head = kErrorBoxTextLimit / 2;
        if (text.at(head - 1).isHighSurrogate()) {
            --head;
        }
        qsizetype tail = kErrorBoxTextLimit / 2;
        if (text.at(text.size() - tail).isLowSurrogate()) {
            --tail;
        }
        text = text.left(head) + QChar(0x2026) + text.right(tail);
    }
    return text;
}

void TApplication::Run() {
    if (!forms_.empty()) {
        forms_.front()->show();
        exec();
    }
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& exception) {
        ShowException(exception);
    }
}

void TApplication::ShowException(const Exception& exception) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> active = activeWindow();
    QMessageBox box(QMessageBox::Critical, title_,
                    ErrorBoxText(QString::fromStdString(exception.Message())), QMessageBox::Ok,
                    active);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (!active.isNull()) {
        active->activateWindow();
    }
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    return QApplication::event(event);
}

void TApplication::ReadDecimalSeparator() {
    // One character (one UTF-16 unit or a surrogate pair), else ".".
    const QString point = QLocale().decimalPoint();
    const QList<uint> characters = point.toUcs4();
    decimalSeparator_ = characters.size() == 1 ? char32_t{characters.front()} : U'.';
}

}  // namespace kadenzor
