#include "ui/atspi_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace kadenzor {

namespace {

// AT-SPI's path of an application's accessible objects: each object's is one
// level below it, named by the object's QAccessible::Id in Qt's bridge.
constexpr QLatin1StringView kAccessiblePath("/org/a11y/atspi/accessible");

QAccessibleInterface* AccessibleAt(const QString& path) {
    if (!path.startsWith(kAccessiblePath) || path.size() <= kAccessiblePath.size() ||
        path[kAccessiblePath.size()] != u'/') {
        return nullptr;
    }
    bool number = false;
    const QAccessible::Id id = QStringView(path).sliced(kAccessiblePath.size() + 1).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

// Where AT-SPI's coordinate types count from: 0 the screen, 1 the object's
// top-level window, 2 its parent.
QPoint Origin(QAccessibleInterface* accessible, uint coordinates) {
    if (coordinates == 1) {
        if (const QWindow* window = accessible->window()) {
            return window->geometry().topLeft();
        }
    }
    if (coordinates == 2) {
        if (QAccessibleInterface* parent = accessible->parent()) {
            return parent->rect().topLeft();
        }
    }
    return {};
}

// The object a call of that method and signature is for, or null.
QAccessibleInterface* Target(const QDBusMessage& call, QLatin1StringView interface,
                             QLatin1StringView member, QLatin1StringView signature) {
    const bool ours =
        call.interface() == interface && call.member() == member && call.signature() == signature;
    return ours ? AccessibleAt(call.path()) : nullptr;
}

std::optional<QDBusMessage> RangeExtentsReply(const QDBusMessage& call) {
    QAccessibleInterface* accessible =
        Target(call, QLatin1StringView("org.a11y.atspi.Text"), QLatin1StringView("GetRangeExtents"),
               QLatin1StringView("iiu"));
    if (accessible == nullptr || accessible->textInterface() == nullptr) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = call.arguments();
    QRect box = RangeBox(accessible, arguments[0].toInt(), arguments[1].toInt());
    if (!box.isNull()) {
        box.translate(-Origin(accessible, arguments[2].toUInt()));
    }
    return call.createReply({box.x(), box.y(), box.width(), box.height()});
}

std::optional<QDBusMessage> InsertTextReply(const QDBusMessage& call) {
    QAccessibleInterface* accessible =
        Target(call, QLatin1StringView("org.a11y.atspi.EditableText"),
               QLatin1StringView("InsertText"), QLatin1StringView("isi"));
    if (accessible == nullptr || accessible->editableTextInterface() == nullptr) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = call.arguments();
    accessible->editableTextInterface()->insertText(
        arguments[0].toInt(), SentText(arguments[1].toString(), arguments[2].toInt()));
    return call.createReply(true);
}

// The arguments each method takes, by interface and method, as the D-Bus
// introspection of an object's interfaces lists them.
using Signatures = QHash<QString, QHash<QString, QString>>;

Signatures InSignatures(const QString& interfaces) {
    Signatures found;
    // A virtual object's introspection is its <interface> elements alone.
    QXmlStreamReader reader(QStringLiteral("<node>%1</node>").arg(interfaces));
    QString interface;
    QString method;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == u"method") {
            method.clear();
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"interface") {
            interface = attributes.value(QLatin1StringView("name")).toString();
        } else if (reader.name() == u"method") {
            method = attributes.value(QLatin1StringView("name")).toString();
            found[interface][method];
        } else if (reader.name() == u"arg" && !method.isEmpty() &&
                   attributes.value(QLatin1StringView("direction")) != u"out") {
            found[interface][method] += attributes.value(QLatin1StringView("type"));
        }
    }
    return found;
}

// Stands on the bus where Qt's bridge stood: answers the calls above itself
// and hands every other call to the bridge.
class BridgeGuard : public QDBusVirtualObject {
public:
    explicit BridgeGuard(QDBusVirtualObject* bridge)
        : QDBusVirtualObject(bridge), bridge_(bridge) {}

    [[nodiscard]] QString introspect(const QString& path) const override {
        return bridge_.isNull() ? QString() : bridge_->introspect(path);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (bridge_.isNull()) {
            return false;
        }
        if (!Fits(message)) {
            connection.send(message.createErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("%1.%2 does not take (%3)")
                    .arg(message.interface(), message.member(), message.signature())));
            return true;
        }
        std::optional<QDBusMessage> reply = RangeExtentsReply(message);
        if (!reply) {
            reply = InsertTextReply(message);
        }
        // Qt 6.4 and 6.8 crash on it, Qt 6.11 refuses it.
        if (message.interface() == QLatin1StringView("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1StringView("GetAll")) {
            reply = message.createErrorReply(QDBusError::NotSupported,
                                             QStringLiteral("GetAll is not supported"));
        }
        if (reply) {
            connection.send(*reply);
            return true;
        }
        return bridge_->handleMessage(message, connection);
    }

private:
    // Whether a call carries the arguments that the method it names takes,
    // as the bridge's own introspection lists them: the bridge reads the
    // arguments it expects without looking, and a call short of one crashed
    // the program (Qt 6.4 to 6.11). Methods it does not list it refuses.
    bool Fits(const QDBusMessage& call) {
        auto methods = signatures_.constFind(call.interface());
        if (methods == signatures_.cend()) {
            signatures_.insert(InSignatures(bridge_->introspect(call.path())));
            methods = signatures_.constFind(call.interface());
            if (methods == signatures_.cend()) {
                return true;
            }
        }
        const auto signature = methods->constFind(call.member());
        return signature == methods->cend() || *signature == call.signature();
    }

    QPointer<QDBusVirtualObject> bridge_;
    // Every interface's methods are the same on every object. An object's
    // introspection leaves out the standard interfaces of the D-Bus
    // specification, which every object has.
    Signatures signatures_{
        {QStringLiteral("org.freedesktop.DBus.Properties"),
         {{QStringLiteral("Get"), QStringLiteral("ss")},
          {QStringLiteral("Set"), QStringLiteral("ssv")},
          {QStringLiteral("GetAll"), QStringLiteral("s")}}},
        {QStringLiteral("org.freedesktop.DBus.Introspectable"),
         {{QStringLiteral("Introspect"), QString()}}},
        {QStringLiteral("org.freedesktop.DBus.Peer"),
         {{QStringLiteral("Ping"), QString()}, {QStringLiteral("GetMachineId"), QString()}}},
    };
};

void TakeOver() {
    // The name Qt's bridge gives its connection to the accessibility bus (Qt
    // 6.4 to 6.11); where there is none, the bridge answers alone.
    QDBusConnection bus(QStringLiteral("a11y"));
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kAccessiblePath));
    if (bridge == nullptr || dynamic_cast<BridgeGuard*>(bridge) != nullptr) {
        return;
    }
    bus.unregisterObject(kAccessiblePath);
    // A child of the bridge's object, so that it goes when that goes.
    auto* guard = new BridgeGuard(bridge);
    if (!bus.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
        delete guard;
        bus.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
    }
}

// Takes over each time Qt turns its bridge on. The bridge turns active just
// before it registers on the bus; the queued call runs once it has, and
// before any call that reaches the bus can be delivered.
class OnActivation : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit OnActivation(QObject* parent) : QObject(parent) {
        connect(this, &OnActivation::Activated, this, &TakeOver, Qt::QueuedConnection);
        QAccessible::installActivationObserver(this);
        // The bridge may have turned on while the application was made.
        emit Activated();
    }
    ~OnActivation() override { QAccessible::removeActivationObserver(this); }
    OnActivation(const OnActivation&) = delete;
    OnActivation& operator=(const OnActivation&) = delete;
    OnActivation(OnActivation&&) = delete;
    OnActivation& operator=(OnActivation&&) = delete;

    void accessibilityActiveChanged(bool active) override {
        if (active) {
            emit Activated();
        }
    }

signals:
    void Activated();
};

}  // namespace

QRect RangeBox(QAccessibleInterface* accessible, int start, int end) {
    QAccessibleTextInterface* text = accessible->textInterface();
    if (text == nullptr) {
        return {};
    }
    const int length = text->characterCount();
    const int last = end == -1 ? length : std::clamp(end, 0, length);
    QRect box;
    for (int offset = std::clamp(start, 0, length); offset < last; ++offset) {
        box |= text->characterRect(offset);
    }
    return box;
}

QString SentText(const QString& text, int length) {
    QString sent = text.first(std::clamp<qsizetype>(length, 0, text.size()));
    if (!sent.isEmpty() && sent.back().isHighSurrogate()) {
        sent.chop(1);
    }
    return sent;
}

void GuardAtspiBridge(QCoreApplication* application) { new OnActivation(application); }

}  // namespace kadenzor

#include "atspi_guard.moc"
