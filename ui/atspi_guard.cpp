#include "ui/atspi_guard.h"

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>

#include "ui/accessible_line_edit.h"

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
// crash. GetInterfaces, which screen readers ask, the bridge answers
// though its introspection leaves it out, so it is listed here by hand;
// GetAccessibleId, HelpText, GetStringAtOffset and ScrollSubstringTo
// are 6.8's and later. Listed by the bridge but left out: Properties.GetAll
// (a crash in 6.4 and 6.8), Text.GetBoundedRanges (never answered in 6.4),
// Application.GetApplicationBusAddress (not implemented), Component's
// setters (no screen reader moves a window), Collection (6.11, untried) and
// EditableText, whose calls on a field are answered in front of the bridge
// (no other object edits text).
constexpr std::array kAllowed = {
    "org.a11y.atspi.Accessible GetApplication() GetAttributes() GetChildAtIndex(i) GetChildren() "
    "GetIndexInParent() GetLocalizedRoleName() GetRelationSet() GetRole() GetRoleName() "
    "GetState() GetAccessibleId() GetInterfaces() ChildCount Description Name Parent HelpText",
    "org.a11y.atspi.Action DoAction(i) GetActions() GetDescription(i) GetKeyBinding(i) GetName(i) "
    "NActions",
    "org.a11y.atspi.Application GetLocale(u) Id ToolkitName Version",
    "org.a11y.atspi.Component Contains(iiu) GetAccessibleAtPoint(iiu) GetAlpha() GetExtents(u) "
    "GetLayer() GetMDIZOrder() GetPosition(u) GetSize() GrabFocus()",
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
// 6.4 to 6.11). The range is clamped to the text first; -1 is its end. Of a
// field's text only the stretch it can show is looked at, which alone can
// have a box: the whole of a million characters took 10 - 14 ms.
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
    const int first = std::clamp(arguments[0].toInt(), 0, length);
    const int last = end == -1 ? length : std::clamp(end, 0, length);
    QRect box;
    if (const auto* field = dynamic_cast<const AccessibleLineEdit*>(text)) {
        box = field->RangeBox(first, last);
    } else {
        for (int offset = first; offset < last; ++offset) {
            box |= text->characterRect(offset);
        }
    }
    if (!box.isNull()) {
        box.translate(-Origin(accessible, arguments[2].toUInt()));
    }
    return call.createReply({box.x(), box.y(), box.width(), box.height()});
}

// The clipboard's text, or none where there is no room for it.
std::optional<QString> ClipboardText() {
    try {
        return QGuiApplication::clipboard()->text();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// Every EditableText call on a field, each edit made through the field's one
// way in. The answer says whether the text changed, where the bridge said
// yes to each (Qt 6.4 to 6.11), also to an edit refused. InsertText inserts
// the first `length` characters of the text sent, all of it if it is
// shorter, nothing for a negative length, never half of a surrogate pair:
// the bridge lengthens the text to the length the caller claims, with
// whatever memory holds. CutText and CopyText put on the clipboard only what
// they cut or copy; CopyText answers nothing, as the interface has it (the
// bridge answered true). PasteText alone waits for the clipboard's owner, as
// a paste by keyboard does.
std::optional<QDBusMessage> EditableTextReply(const QDBusMessage& call,
                                              QAccessibleInterface* accessible,
                                              const QDBusConnection& /*connection*/) {
    auto* field = dynamic_cast<AccessibleLineEdit*>(accessible->editableTextInterface());
    if (field == nullptr) {
        return std::nullopt;
    }
    const QString member = call.member();
    const QList<QVariant> arguments = call.arguments();
    const int start = arguments[0].toInt();
    bool changed = false;
    if (member == QLatin1StringView("InsertText")) {
        QString sent = arguments[1].toString();
        sent.truncate(std::max(arguments[2].toInt(), 0));
        if (!sent.isEmpty() && sent.back().isHighSurrogate()) {
            sent.chop(1);
        }
        changed = field->Replace(start, start, sent);
    } else if (member == QLatin1StringView("SetTextContents")) {
        changed = field->Replace(0, field->characterCount(), arguments[0].toString());
    } else if (member == QLatin1StringView("PasteText")) {
        const std::optional<QString> pasted = ClipboardText();
        changed = pasted && field->Replace(start, start, *pasted);
    } else {
        const int end = arguments[1].toInt() == -1 ? field->characterCount() : arguments[1].toInt();
        const QString piece = field->text(start, end);
        const bool copy = member == QLatin1StringView("CopyText");
        changed = copy ? !piece.isEmpty() : field->Replace(start, end, QString());
        if (changed && member != QLatin1StringView("DeleteText")) {
            QGuiApplication::clipboard()->setText(piece);
        }
        if (copy) {
            return call.createReply();
        }
    }
    return call.createReply(changed);
}

// The most an answer to the call can hold, in bytes: a string of n UTF-16
// units is at most 3n bytes of UTF-8. A text comes in pieces of at most a
// block (ui/text_piece.h), but for GetText, which answers its whole range;
// an edit counts with the text it may remove and insert, which Qt's bridge
// sends on to every listener. Every other answer, names and introspection
// included, is far below kPlainAnswerBytes.
constexpr qint64 kPlainAnswerBytes = qint64{16} * 1024;
constexpr qint64 kBlock = 10000;

qint64 AnswerBytes(const QDBusMessage& call, QAccessibleInterface* accessible) {
    QAccessibleTextInterface* text = accessible == nullptr ? nullptr : accessible->textInterface();
    if (text == nullptr || !call.interface().startsWith(QLatin1StringView("org.a11y.atspi."))) {
        return kPlainAnswerBytes;
    }
    const qint64 length = text->characterCount();
    const QList<QVariant> arguments = call.arguments();
    qint64 characters = std::min(length, kBlock);
    if (call.member() == QLatin1StringView("GetText") && arguments.size() == 2) {
        const qint64 start = std::clamp<qint64>(arguments[0].toInt(), 0, length);
        const qint64 end = arguments[1].toInt() < 0 ? length : arguments[1].toInt();
        characters = std::max<qint64>(std::min(end, length) - start, 0);
    } else if (call.interface() == QLatin1StringView("org.a11y.atspi.EditableText")) {
        characters = length;
        for (const QVariant& argument : arguments) {
            characters += argument.toString().size();
        }
    }
    return kPlainAnswerBytes + 3 * characters;
}

using Answer = std::optional<QDBusMessage> (*)(const QDBusMessage&, QAccessibleInterface*,
                                               const QDBusConnection&);

// What one caller may have outstanding: the bytes of the answers it was sent
// and has not shown it read. Answers to a caller that does not read wait at
// the bus, which takes up to a gigabyte of them; then it stops reading from
// the program, whose own queue grows and whose answers to every other caller
// wait behind (3,000 unread GetText calls of a million characters: the
// program at 2 GB and no answer to anyone). A caller shows what it read by
// answering a Peer.Ping sent after those answers: each D-Bus library answers
// it by itself once it reads on. Beyond kUnreadLimit, or while all callers
// together are beyond kTotalUnreadLimit, a caller's calls are refused with
// LimitsExceeded, and beyond the room for those refusals dropped unanswered:
// every answer would wait unread as well. A caller with nothing outstanding
// always has its call answered, so that no answer is too large to give.
class CallerBudget : public QObject {
public:
    static constexpr qint64 kUnreadLimit = qint64{32} << 20;
    // Of all callers together, well below what the bus holds for the program.
    static constexpr qint64 kTotalUnreadLimit = qint64{256} << 20;
    static constexpr qint64 kPingAfter = kUnreadLimit / 4;
    static constexpr qint64 kRefusalBytes = 512;
    static constexpr qint64 kRefusalRoom = qint64{1} << 20;
    // D-Bus's own reply timeout; a caller silent that long is pinged again.
    static constexpr int kPingTimeoutMs = 25000;

    enum class Verdict { Answer, Refuse, Drop };

    // Callers are forgotten as they leave the bus.
    CallerBudget(QObject* parent, QDBusConnection connection)
        : QObject(parent),
          connection_(std::move(connection)),
          leaving_(new QDBusServiceWatcher(this)) {
        leaving_->setConnection(connection_);
        leaving_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        connect(leaving_, &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& caller) { Forget(callers_.find(caller)); });
    }

    // Whether to answer the caller's call, whose answer holds at most
    // `bytes`; what is sent counts as unread until a ping says otherwise.
    Verdict Admit(const QString& caller, qint64 bytes) {
        if (!callers_.contains(caller)) {
            leaving_->addWatchedService(caller);
        }
        Outstanding& owed = callers_[caller];
        if (owed.unread == 0 ||
            (owed.unread + bytes <= kUnreadLimit && total_ + bytes <= kTotalUnreadLimit)) {
            Count(owed, bytes);
            return Verdict::Answer;
        }
        if (owed.unread + kRefusalBytes > kUnreadLimit + kRefusalRoom) {
            return Verdict::Drop;
        }
        Count(owed, kRefusalBytes);
        return Verdict::Refuse;
    }

    // Pings the caller if it has enough outstanding and no ping on its way.
    void Ping(const QString& caller) {
        const auto owed = callers_.find(caller);
        if (owed == callers_.end() || owed->pinging || owed->unread < kPingAfter) {
            return;
        }
        owed->pinging = true;
        owed->beforePing = owed->unread;
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            caller, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
            QStringLiteral("Ping"));
        auto* answer =
            new QDBusPendingCallWatcher(connection_.asyncCall(ping, kPingTimeoutMs), this);
        connect(answer, &QDBusPendingCallWatcher::finished, this,
                [this, caller](QDBusPendingCallWatcher* done) {
                    done->deleteLater();
                    Answered(caller, done->isError() ? done->error().type() : QDBusError::NoError);
                });
    }

private:
    struct Outstanding {
        qint64 unread = 0;
        // Of those, what was sent before the ping on its way.
        qint64 beforePing = 0;
        bool pinging = false;
    };

    void Count(Outstanding& owed, qint64 bytes) {
        owed.unread += bytes;
        total_ += bytes;
    }

    void Forget(QHash<QString, Outstanding>::iterator owed) {
        if (owed != callers_.end()) {
            total_ -= owed->unread;
            leaving_->removeWatchedService(owed.key());
            callers_.erase(owed);
        }
    }

    // Any answer but those of the bus (the caller's queue full) and of Qt's
    // own timeout comes from a caller that read all that was sent before it.
    void Answered(const QString& caller, QDBusError::ErrorType error) {
        const auto owed = callers_.find(caller);
        if (owed == callers_.end()) {
            return;
        }
        owed->pinging = false;
        if (error == QDBusError::NoReply || error == QDBusError::Timeout ||
            error == QDBusError::LimitsExceeded) {
            return;
        }
        owed->unread -= owed->beforePing;
        total_ -= owed->beforePing;
        if (owed->unread == 0 || error == QDBusError::ServiceUnknown) {
            Forget(owed);
        }
    }

    QDBusConnection connection_;
    QDBusServiceWatcher* leaving_;
    QHash<QString, Outstanding> callers_;
    qint64 total_ = 0;
};

class BridgeGuard : public QDBusVirtualObject {
public:
    BridgeGuard(QDBusVirtualObject* bridge, const QDBusConnection& connection)
        : QDBusVirtualObject(bridge),
          bridge_(bridge),
          budget_(new CallerBudget(this, connection)) {}

    [[nodiscard]] QString introspect(const QString& path) const override {
        return bridge_.isNull() ? QString() : bridge_->introspect(path);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (bridge_.isNull()) {
            return false;
        }
        QAccessibleInterface* accessible = AccessibleAt(message.path());
        const CallerBudget::Verdict verdict =
            budget_->Admit(message.service(), AnswerBytes(message, accessible));
        bool handled = true;
        if (verdict == CallerBudget::Verdict::Answer) {
            handled = Dispatch(message, connection, accessible);
        } else if (verdict == CallerBudget::Verdict::Refuse) {
            connection.send(message.createErrorReply(
                QDBusError::LimitsExceeded,
                QStringLiteral("Too many answers unread: refused by Kadenzor's guard")));
        }
        budget_->Ping(message.service());
        return handled;
    }

private:
    // Answers the call here, refuses it, or hands it on to the bridge.
    bool Dispatch(const QDBusMessage& message, const QDBusConnection& connection,
                  QAccessibleInterface* accessible) {
        const QString key = QStringLiteral("%1.%2(%3)")
                                .arg(message.interface(), message.member(), message.signature());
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
    CallerBudget* budget_;
    // The calls answered here, in front of the bridge. One that gives no answer
    // goes on to kAllowed, where only GetChildAtIndex is.
    const QHash<QString, Answer> answers_{
        {QStringLiteral("org.a11y.atspi.Accessible.GetChildAtIndex(i)"), ChildAtIndexReply},
        {QStringLiteral("org.a11y.atspi.Text.GetRangeExtents(iiu)"), RangeExtentsReply},
        {QStringLiteral("org.a11y.atspi.EditableText.CopyText(ii)"), EditableTextReply},
        {QStringLiteral("org.a11y.atspi.EditableText.CutText(ii)"), EditableTextReply},
        {QStringLiteral("org.a11y.atspi.EditableText.DeleteText(ii)"), EditableTextReply},
        {QStringLiteral("org.a11y.atspi.EditableText.InsertText(isi)"), EditableTextReply},
        {QStringLiteral("org.a11y.atspi.EditableText.PasteText(i)"), EditableTextReply},
        {QStringLiteral("org.a11y.atspi.EditableText.SetTextContents(s)"), EditableTextReply},
        {QStringLiteral("org.a11y.atspi.Value.SetCurrentValue(d)"), ValueReply},
        {QStringLiteral("org.freedesktop.DBus.Properties.Set(ssv)"), ValueReply},
    };
    const QSet<QString> allowed_ = AllowedCalls();
};

// Said once for the program: a screen reader still reaches it through the
// bridge alone, but the calls above could end it.
void SayUnguarded() {
    static bool said = false;
    if (!std::exchange(said, true)) {
        std::fputs(QStringLiteral("kadenzor: Die AT-SPI-Brücke von Qt %1 ist nicht die erwartete; "
                                  "das Programm läuft ohne Schutz vor fremden Aufrufen vom "
                                  "Barrierefreiheitsbus.\n")
                       .arg(QString::fromLatin1(qVersion()))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    }
}

}  // namespace

bool GuardBridgeOn(QDBusConnection bus) {
    QObject* registered = bus.objectRegisteredAt(kAccessiblePath);
    if (dynamic_cast<BridgeGuard*>(registered) != nullptr) {
        return true;
    }
    if (auto* bridge = qobject_cast<QDBusVirtualObject*>(registered)) {
        bus.unregisterObject(kAccessiblePath);
        // A child of the bridge's object, so that it goes when that goes.
        auto* guard = new BridgeGuard(bridge, bus);
        if (bus.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
            return true;
        }
        delete guard;
        bus.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
    }
    SayUnguarded();
    return false;
}

namespace {

// Takes over each time Qt turns its bridge on. The bridge turns active just
// before it registers on the bus; the queued call runs once it has, and
// before any call that reaches the bus can be delivered.
class OnActivation : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit OnActivation(QObject* parent) : QObject(parent) {
        // The name Qt's bridge gives its connection to the accessibility bus (Qt 6.4 to 6.11).
        connect(
            this, &OnActivation::Activated, this,
            [] { GuardBridgeOn(QDBusConnection(QStringLiteral("a11y"))); }, Qt::QueuedConnection);
        QAccessible::installActivationObserver(this);
        // The bridge may have turned on while the application was made.
        if (QAccessible::isActive()) {
            emit Activated();
        }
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
