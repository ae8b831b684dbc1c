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
#include <QSet>
#include <QStringList>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kadenzor {

namespace {

// AT-SPI's path of an application's accessible objects: each object's is one
// level below it, the application's named "root", the others by their
// QAccessible::Id in Qt's bridge.
constexpr QLatin1StringView kAccessiblePath("/org/a11y/atspi/accessible");

QAccessibleInterface* AccessibleAt(const QString& path) {
    if (!path.startsWith(kAccessiblePath + u'/')) {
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

// The calls Qt's bridge answers safely, by interface: each member with the
// arguments it takes, and (without parentheses) each property Properties.Get
// may read. The bridge reads a member's arguments without looking whether
// the call carries them (Qt 6.4 to 6.11), answers members it does not list
// (Application.SetId: 6.4 to 6.11; Properties.Foo: 6.4, 6.8) and turns Get
// and Set of any name into a call of Get<Name> or Set<Name> without its
// arguments (Get of BoundedRanges or RangeExtents: 6.4 to 6.11), each a
// crash. GetInterfaces, which screen readers ask, is answered but not
// listed; GetAccessibleId, HelpText, GetStringAtOffset and ScrollSubstringTo
// are 6.8's and later. Listed by the bridge but left out: Properties.GetAll
// (a crash in 6.4 and 6.8), Text.GetBoundedRanges (never answered in 6.4),
// Application.GetApplicationBusAddress (not implemented), Component's
// setters (no screen reader moves a window) and Collection (6.11, untried).
constexpr std::array kAllowed = {
    "org.a11y.atspi.Accessible GetApplication() GetAttributes() GetChildAtIndex(i) GetChildren() "
    "GetIndexInParent() GetLocalizedRoleName() GetRelationSet() GetRole() GetRoleName() "
    "GetState() GetAccessibleId() GetInterfaces() ChildCount Description Name Parent HelpText",
    "org.a11y.atspi.Action DoAction(i) GetActions() GetDescription(i) GetKeyBinding(i) GetName(i) "
    "NActions",
    "org.a11y.atspi.Application GetLocale(u) Id ToolkitName Version",
    "org.a11y.atspi.Component Contains(iiu) GetAccessibleAtPoint(iiu) GetAlpha() GetExtents(u) "
    "GetLayer() GetMDIZOrder() GetPosition(u) GetSize() GrabFocus()",
    "org.a11y.atspi.EditableText CopyText(ii) CutText(ii) DeleteText(ii) PasteText(i) "
    "SetTextContents(s)",
    "org.a11y.atspi.Text AddSelection(ii) GetAttributeRun(ib) GetAttributeValue(is) "
    "GetAttributes(i) GetCharacterAtOffset(i) GetCharacterExtents(iu) GetDefaultAttributeSet() "
    "GetDefaultAttributes() GetNSelections() GetOffsetAtPoint(iiu) GetSelection(i) GetText(ii) "
    "GetTextAfterOffset(iu) GetTextAtOffset(iu) GetTextBeforeOffset(iu) RemoveSelection(i) "
    "SetCaretOffset(i) SetSelection(iii) GetStringAtOffset(iu) ScrollSubstringTo(iiu) "
    "CaretOffset CharacterCount",
    "org.a11y.atspi.Value CurrentValue MaximumValue MinimumIncrement MinimumValue",
    "org.freedesktop.DBus.Introspectable Introspect()",
    "org.freedesktop.DBus.Peer Ping() GetMachineId()",
    "org.freedesktop.DBus.Properties Get(ss)",
};

QSet<QString> AllowedCalls() {
    QSet<QString> allowed;
    for (const char* line : kAllowed) {
        const QStringList words = QString::fromLatin1(line).split(u' ');
        for (const QString& word : words.sliced(1)) {
            allowed.insert(words[0] + u'.' + word);
        }
    }
    return allowed;
}

// The bridge hands any index on to the object's child(), and some of Qt's
// objects read past their children (Qt 6.4). An index outside them gets the
// null reference, as the bridge answers for the others.
std::optional<QDBusMessage> ChildAtIndexReply(const QDBusMessage& call,
                                              QAccessibleInterface* accessible,
                                              const QDBusConnection& connection) {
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
// crash libatspi's own Set (2.46). The bridge's own SetCurrentValue crashes
// whatever the value (Qt 6.4). No other property may be set: for
// TextContents the bridge writes the interface's name into the text, for
// CaretOffset it puts the caret at 0 (6.4 to 6.11), and it never answers a
// Set of the application's Id (6.4).
std::optional<QDBusMessage> ValueReply(const QDBusMessage& call, QAccessibleInterface* accessible,
                                       const QDBusConnection& /*connection*/) {
    QVariant value = call.arguments()[0];
    if (call.member() == QLatin1StringView("Set")) {
        const QList<QVariant> arguments = call.arguments();
        if (arguments[0].toString() != QLatin1StringView("org.a11y.atspi.Value") ||
            arguments[1].toString() != QLatin1StringView("CurrentValue")) {
            return std::nullopt;
        }
        value = arguments[2].value<QDBusVariant>().variant();
    }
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

// The box around the range's characters: the bridge asks the text for the
// box of every offset of the range, 2^31 of them if the caller says so (Qt
// 6.4 to 6.11). The range is clamped to the text first; -1 is its end.
std::optional<QDBusMessage> RangeExtentsReply(const QDBusMessage& call,
                                              QAccessibleInterface* accessible,
                                              const QDBusConnection& /*connection*/) {
    QAccessibleTextInterface* text = accessible->textInterface();
    if (text == nullptr) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = call.arguments();
    const int length = text->characterCount();
    const int end = arguments[1].toInt();
    const int last = end == -1 ? length : std::clamp(end, 0, length);
    QRect box;
    for (int offset = std::clamp(arguments[0].toInt(), 0, length); offset < last; ++offset) {
        box |= text->characterRect(offset);
    }
    if (!box.isNull()) {
        box.translate(-Origin(accessible, arguments[2].toUInt()));
    }
    return call.createReply({box.x(), box.y(), box.width(), box.height()});
}

// Inserts the first `length` characters of the text sent, all of it if it is
// shorter, nothing for a negative length, never half of a surrogate pair:
// the bridge lengthens the text to the length the caller claims, with
// whatever memory holds (Qt 6.4 to 6.11).
std::optional<QDBusMessage> InsertTextReply(const QDBusMessage& call,
                                            QAccessibleInterface* accessible,
                                            const QDBusConnection& /*connection*/) {
    if (accessible->editableTextInterface() == nullptr) {
        return std::nullopt;
    }
    const QList<QVariant> arguments = call.arguments();
    QString sent = arguments[1].toString();
    sent.truncate(std::max(arguments[2].toInt(), 0));
    if (!sent.isEmpty() && sent.back().isHighSurrogate()) {
        sent.chop(1);
    }
    accessible->editableTextInterface()->insertText(arguments[0].toInt(), sent);
    return call.createReply(true);
}

using Answer = std::optional<QDBusMessage> (*)(const QDBusMessage&, QAccessibleInterface*,
                                               const QDBusConnection&);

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
        const QString key = QStringLiteral("%1.%2(%3)")
                                .arg(message.interface(), message.member(), message.signature());
        QAccessibleInterface* accessible = AccessibleAt(message.path());
        const Answer own = answers_.value(key);
        if (own != nullptr && accessible != nullptr) {
            if (std::optional<QDBusMessage> reply = own(message, accessible, connection)) {
                connection.send(*reply);
                return true;
            }
        }
        // Get names its property's interface and the property: "interface.Name".
        const bool get = key == QLatin1StringView("org.freedesktop.DBus.Properties.Get(ss)");
        const QList<QVariant> arguments = message.arguments();
        const QString interface = get ? arguments[0].toString() : message.interface();
        const QString wanted = get ? interface + u'.' + arguments[1].toString() : key;
        if (!allowed_.contains(wanted) || !Has(message.path(), interface)) {
            // The test of the program tells by these words that the guard stands.
            connection.send(message.createErrorReply(
                get ? QDBusError::UnknownProperty : QDBusError::UnknownMethod,
                wanted + QStringLiteral(" is refused by Kadenzor's guard")));
            return true;
        }
        return bridge_->handleMessage(message, connection);
    }

private:
    // Whether the object lists the interface: only such calls were tried on
    // the bridge, and it answers those of the list safely. Every object has
    // Accessible, also one that is going and lists nothing any more.
    [[nodiscard]] bool Has(const QString& path, const QString& interface) const {
        return interface.startsWith(QLatin1StringView("org.freedesktop.DBus.")) ||
               interface == QLatin1StringView("org.a11y.atspi.Accessible") ||
               bridge_->introspect(path).contains(
                   QStringLiteral("<interface name=\"%1\"").arg(interface));
    }

    QPointer<QDBusVirtualObject> bridge_;
    // The calls answered here, in front of the bridge. One that gives no answer
    // goes on to kAllowed, where only GetChildAtIndex is.
    const QHash<QString, Answer> answers_{
        {QStringLiteral("org.a11y.atspi.Accessible.GetChildAtIndex(i)"), ChildAtIndexReply},
        {QStringLiteral("org.a11y.atspi.Text.GetRangeExtents(iiu)"), RangeExtentsReply},
        {QStringLiteral("org.a11y.atspi.EditableText.InsertText(isi)"), InsertTextReply},
        {QStringLiteral("org.a11y.atspi.Value.SetCurrentValue(d)"), ValueReply},
        {QStringLiteral("org.freedesktop.DBus.Properties.Set(ssv)"), ValueReply},
    };
    const QSet<QString> allowed_ = AllowedCalls();
};

void TakeOver() {
    // The name Qt's bridge gives its connection to the accessibility bus (Qt 6.4 to 6.11).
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
    Q_DISABLE_COPY_MOVE(OnActivation)

    void accessibilityActiveChanged(bool active) override {
        if (active) {
            emit Activated();
        }
    }

signals:
    void Activated();
};

}  // namespace

void GuardAtspiBridge(QCoreApplication* application) { new OnActivation(application); }

}  // namespace kadenzor

#include "atspi_guard.moc"
