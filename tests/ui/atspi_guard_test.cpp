// The guard in front of a stand-in for Qt's AT-SPI bridge, on a private
// D-Bus connection: it stands in front of a bridge it knows, once, handing
// on what it lets through; where the object is not such a bridge it leaves
// it alone and the program says so on stderr, once.
#include "ui/atspi_guard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace kadenzor {
namespace {

const QString kPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRoot = kPath + QStringLiteral("/root");
const QString kUnguarded = QStringLiteral("kadenzor: Die AT-SPI-Brücke von Qt ");

// Answers every call, and notes what it was asked.
class StandInBridge : public QDBusVirtualObject {
public:
    using QDBusVirtualObject::QDBusVirtualObject;

    [[nodiscard]] QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        asked.append(message.interface() + u'.' + message.member());
        return connection.send(message.createReply(QStringLiteral("bridge")));
    }

    QStringList asked;
};

// What the code under test writes on stderr while it runs.
QString Stderr(const std::function<void()>& run) {
    QTemporaryFile said;
    if (!said.open()) {
        qFatal("no temporary file");
    }
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    dup2(static_cast<int>(said.handle()), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    said.seek(0);
    return QString::fromLocal8Bit(said.readAll());
}

class AtspiGuardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(server_.isConnected());
        connect(&server_, &QDBusServer::newConnection, this,
                [this](const QDBusConnection& connection) { caller_ = connection; });
        program_ = QDBusConnection::connectToPeer(server_.address(), QStringLiteral("program"));
        QVERIFY(program_.isConnected());
        QTRY_VERIFY(caller_.isConnected());
    }

    void standsInFrontOfTheBridge() {
        StandInBridge bridge;
        QVERIFY(program_.registerVirtualObject(kPath, &bridge, QDBusConnection::SubPath));
        QString said = Stderr([this] {
            QVERIFY(GuardBridgeOn(program_));
            QVERIFY(GuardBridgeOn(program_));
        });
        QCOMPARE(said, QString());
        QVERIFY(program_.objectRegisteredAt(kPath) != &bridge);
        // Handed on to the bridge, refused in front of it.
        // Asked without blocking: the program's side answers in this thread.
        const auto ask = [this](const QString& interface, const QString& member) {
            const QDBusPendingCall answer = caller_.asyncCall(
                QDBusMessage::createMethodCall(QString(), kRoot, interface, member));
            return QTest::qWaitFor([&answer] { return answer.isFinished(); }) ? answer.reply()
                                                                              : QDBusMessage();
        };
        const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
        QCOMPARE(ask(accessible, QStringLiteral("GetRole")).arguments().value(0),
                 QVariant(QStringLiteral("bridge")));
        const QDBusMessage refused = ask(accessible, QStringLiteral("SetId"));
        QCOMPARE(refused.type(), QDBusMessage::ErrorMessage);
        QVERIFY(refused.errorMessage().contains(QStringLiteral("Kadenzor's guard")));
        QCOMPARE(bridge.asked, QStringList{accessible + QStringLiteral(".GetRole")});
        program_.unregisterObject(kPath, QDBusConnection::UnregisterTree);
    }

    // Last: the program says it once for all that follows.
    void saysOnceWhereItCannotStand() {
        QObject notABridge;
        QVERIFY(program_.registerObject(kPath, &notABridge));
        const QString said = Stderr([this] {
            QVERIFY(!GuardBridgeOn(program_));
            QVERIFY(!GuardBridgeOn(program_));
        });
        QCOMPARE(program_.objectRegisteredAt(kPath), &notABridge);
        QVERIFY2(said.startsWith(kUnguarded) && said.count(u'\n') == 1, qPrintable(said));
        program_.unregisterObject(kPath);
        QVERIFY(!GuardBridgeOn(program_));
    }

private:
    QDBusServer server_{QStringLiteral("unix:tmpdir=/tmp")};
    QDBusConnection program_{QString()};
    QDBusConnection caller_{QString()};
};

}  // namespace
}  // namespace kadenzor

QTEST_GUILESS_MAIN(kadenzor::AtspiGuardTest)

#include "atspi_guard_test.moc"
