#include "ui/error_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace kadenzor {

QString ErrorBoxText(const QString& message) {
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

QString TitleFromFileName(const QString& fileName) {
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void ShowErrorBox(const QString& message) {
    // A press that started a drag would otherwise keep the mouse after the box.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(
        QMessageBox::Critical,
        TitleFromFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
        ErrorBoxText(message), QMessageBox::Ok, active);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (!active.isNull()) {
        active->activateWindow();
    }
}

}  // namespace kadenzor
