#include "ui/atspi_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kadenzor {

namespace {

// AT-SPI's path of an application's accessible objects: each object's is one
// level below it, the application's named "root", the others by their
// QAccessible::Id in Qt's bridge.
constexpr QLatin1StringView kAccessiblePath("/org/a11y/atspi/accessible");

QAccessibleInterface* AccessibleAt(const QString& path) {
    if (!path.startsWith(kAccessiblePath) || path.size() <= kAccessiblePath.size() ||
        path[kAccessiblePath.size()] != u'/') {
        return nullptr;
    }
    const QStringView name = QStringView(path).sliced(kAccessiblePath.size() + 1);
    if (name == u"root") {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
    bool number = false;
    const QAccessible::Id id = name.toUInt(&number);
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

// Methods the bridge lists but cannot answer: it crashes on GetAll (Qt 6.4
// and 6.8; 6.11 refuses it), and its answer to GetBoundedRanges fails to go
// out, leaving the caller waiting (Qt 6.4).
std::optional<QDBusMessage> UnsupportedReply(const QDBusMessage& call,
                                             const QDBusConnection& /*connection*/) {
    const bool unsupported =
        (call.interface() == QLatin1StringView("org.freedesktop.DBus.Properties") &&
         call.member() == QLatin1StringView("GetAll")) ||
        (call.interface() == QLatin1StringView("org.a11y.atspi.Text") &&
         call.member() == QLatin1StringView("GetBoundedRanges"));
    if (!unsupported) {
        return std::nullopt;
    }
    return call.createErrorReply(
        QDBusError::NotSupported,
        QStringLiteral("%1.%2 is not supported").arg(call.interface(), call.member()));
}

// The bridge hands any index on to the object's child(), and some of Qt's
// objects read past their children (Qt 6.4). An index outside them gets the
// null reference, as the bridge answers for the others.
std::optional<QDBusMessage> ChildAtIndexReply(const QDBusMessage& call,
                                              const QDBusConnection& connection) {
    QAccessibleInterface* accessible =
        Target(call, QLatin1StringView("org.a11y.atspi.Accessible"),
               QLatin1StringView("GetChildAtIndex"), QLatin1StringView("i"));
    if (accessible == nullptr) {
        return std::nullopt;
    }
    const int index = call.arguments()[0].toInt();
    if (index >= 0 && index < accessible->childCount()) {
        return std::nullopt;
    }
    QDBusArgument none;
    none.beginStructure();
    none << connection.baseService() << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/null"));
    none.endStructure();
    return call.createReply(QVariant::fromValue(none));
}

// Sets an accessible value as a number within its range: Qt's objects turn
// it into an int, which a number outside that type's range, or not a number,
// makes undefined. Not a number leaves the value as it is; an error would
// crash libatspi's own Set (2.46).
std::optional<QDBusMessage> ValueReply(const QDBusMessage& call, QAccessibleInterface* accessible,
                                       const QVariant& value) {
    QAccessibleValueInterface* values = accessible->valueInterface();
    if (values == nullptr) {
        return std::nullopt;
    }
    bool number = false;
    const double wanted = value.toDouble(&number);
    if (number && !std::isnan(wanted)) {
        // Not std::clamp: an object may give a minimum above its maximum.
        values->setCurrentValue(std::min(std::max(wanted, values->minimumValue().toDouble()),
                                         values->maximumValue().toDouble()));
    }
    return call.createReply();
}

// The bridge's own SetCurrentValue crashes whatever the value (Qt 6.4).
std::optional<QDBusMessage> SetCurrentValueReply(const QDBusMessage& call,
                                                 const QDBusConnection& /*connection*/) {
    QAccessibleInterface* accessible =
        Target(call, QLatin1StringView("org.a11y.atspi.Value"),
               QLatin1StringView("SetCurrentValue"), QLatin1StringView("d"));
    return accessible == nullptr ? std::nullopt : ValueReply(call, accessible, call.arguments()[0]);
}

std::optional<QDBusMessage> SetCurrentValuePropertyReply(const QDBusMessage& call,
                                                         const QDBusConnection& /*connection*/) {
    QAccessibleInterface* accessible =
        Target(call, QLatin1StringView("org.freedesktop.DBus.Properties"), QLatin1StringView("Set"),
               QLatin1StringView("ssv"));
    const QList<QVariant> arguments = call.arguments();
    if (accessible == nullptr ||
        arguments[0].toString() != QLatin1StringView("org.a11y.atspi.Value") ||
        arguments[1].toString() != QLatin1StringView("CurrentValue")) {
        return std::nullopt;
    }
    return ValueReply(call, accessible, arguments[2].value<QDBusVariant>().variant());
}

std::optional<QDBusMessage> RangeExtentsReply(const QDBusMessage& call,
                                              const QDBusConnection& /*connection*/) {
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

std::optional<QDBusMessage> InsertTextReply(const QDBusMessage& call,
                                            const QDBusConnection& /*connection*/) {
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
        for (const auto answer :
             {UnsupportedReply, ChildAtIndexReply, RangeExtentsReply, InsertTextReply,
              SetCurrentValueReply, SetCurrentValuePropertyReply}) {
            if (std::optional<QDBusMessage> reply = answer(message, connection)) {
                connection.send(*reply);
                return true;
            }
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
    // introspection leaves out D-Bus's own standard interfaces, which every
    // object has.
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
