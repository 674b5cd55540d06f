#include "platform/ui/accessibility/GroupRelations.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QRadioButton>

#include <memory>

namespace GroupRelations {

// On the bus a relation set is a(ua(so)): each relation its type and its targets' (name, path).
QDBusArgument& operator<<(QDBusArgument& argument, const Target& target)
{
    argument.beginStructure();
    argument << target.service << target.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Target& target)
{
    argument.beginStructure();
    argument >> target.service >> target.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const Relation& relation)
{
    argument.beginStructure();
    argument << relation.type << relation.targets;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Relation& relation)
{
    argument.beginStructure();
    argument >> relation.type >> relation.targets;
    argument.endStructure();
    return argument;
}

}  // namespace GroupRelations

namespace {

using GroupRelations::Relation;
using GroupRelations::Target;

// Where the toolkit's bridge stands: its connection to the accessibility bus, and the path under
// which it answers for every accessible object, each at its own path below.
constexpr QLatin1String BridgeConnection("a11y");
constexpr QLatin1String AccessiblesPath("/org/a11y/atspi/accessible");
constexpr QLatin1String AccessibleInterface("org.a11y.atspi.Accessible");
constexpr QLatin1String RelationsRequest("GetRelationSet");

// AT-SPI's relation types, as its clients number them.
enum AtSpiRelation : uint { LabelFor = 1, LabelledBy = 2, ControllerFor = 3, ControlledBy = 4, MemberOf = 5 };

QString PathPrefix() { return AccessiblesPath + QLatin1Char('/'); }

// The path at which the bridge shows an interface: the application as "root", any other object by
// its unique id, and a lost one at AT-SPI's null path.
QDBusObjectPath PathOf(QAccessibleInterface* accessible)
{
    if (!accessible || !accessible->isValid()) return QDBusObjectPath(QStringLiteral("/org/a11y/atspi/null"));
    if (accessible->role() == QAccessible::Application) return QDBusObjectPath(PathPrefix() + QStringLiteral("root"));
    return QDBusObjectPath(PathPrefix() + QString::number(QAccessible::uniqueId(accessible)));
}

// The interface of an object that the bridge shows at the path, or null.
QAccessibleInterface* InterfaceAt(const QString& path)
{
    const QString prefix = PathPrefix();
    if (!path.startsWith(prefix)) return nullptr;
    bool isNumber = false;
    const QAccessible::Id id = path.mid(prefix.size()).toUInt(&isNumber);
    return isNumber ? QAccessible::accessibleInterface(id) : nullptr;
}

// The toolkit's relation as the bridge turns it into AT-SPI's: a relation names what the target
// is to this object, AT-SPI's what this object is to the target. The toolkit knows no others.
std::optional<uint> AtSpiType(QAccessible::Relation relation)
{
    if (relation == QAccessible::Label) return LabelledBy;
    if (relation == QAccessible::Labelled) return LabelFor;
    if (relation == QAccessible::Controller) return ControlledBy;
    if (relation == QAccessible::Controlled) return ControllerFor;
    return std::nullopt;
}

bool AsksForRelations(const QDBusMessage& message)
{
    return message.type() == QDBusMessage::MethodCallMessage && message.interface() == AccessibleInterface &&
           message.member() == RelationsRequest;
}

// Stands in the bridge's place on the bus and hands every request on to it, but that for the
// relations of a radio button, which it answers itself. A child of the bridge's object, it goes
// when that goes, and the bus forgets an object that is deleted.
class GoBetween : public QDBusVirtualObject {
public:
    explicit GoBetween(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), FBridge(bridge) {}

    QString introspect(const QString& path) const override { return FBridge->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (AsksForRelations(message))
            if (const auto relations =
                    GroupRelations::RadioButtonRelations(InterfaceAt(message.path()), connection.baseService()))
                return connection.send(message.createReply(QVariant::fromValue(*relations)));
        return FBridge->handleMessage(message, connection);
    }

private:
    QDBusVirtualObject* FBridge;  // its parent, so never gone before it
};

// Takes the bridge's place where the bridge's object is on the bus and the go-between is not yet;
// puts the bridge back if it cannot. The bus has no way to swap one object for another at once: a
// request that comes in between the two steps, as the bridge comes up, gets the error of a
// missing object, as any request that comes before it does.
void Interpose()
{
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected()) return;
    const QString path = AccessiblesPath;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
    if (!bridge || dynamic_cast<GoBetween*>(bridge)) return;
    auto goBetween = std::make_unique<GoBetween>(bridge);
    bus.unregisterObject(path);
    if (bus.registerVirtualObject(path, goBetween.get(), QDBusConnection::SubPath))
        goBetween.release();  // its parent's now
    else bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
}

// The toolkit tells of its accessibility becoming active before the bridge puts its object on the
// bus, and again whenever it becomes active anew: look once the event loop runs again.
void InterposeLater()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [] { Interpose(); }, Qt::QueuedConnection);
}

class ActivationWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active) InterposeLater();
    }
};

}  // namespace

namespace GroupRelations {

void Install()
{
    // For the life of the process: the toolkit may tell of a change as long as the application runs.
    static ActivationWatch watch;
    static const bool installed = [] {
        qDBusRegisterMetaType<Target>();
        qDBusRegisterMetaType<Relation>();
        qDBusRegisterMetaType<QList<Relation>>();
        QAccessible::installActivationObserver(&watch);
        if (QAccessible::isActive()) InterposeLater();
        return true;
    }();
    (void)installed;
}

std::optional<QList<Relation>> RadioButtonRelations(QAccessibleInterface* radio, const QString& service)
{
    if (!radio || !radio->isValid() || radio->role() != QAccessible::RadioButton) return std::nullopt;
    auto* button = qobject_cast<QRadioButton*>(radio->object());
    if (!button || !button->parentWidget()) return std::nullopt;
    QList<Relation> relations;
    for (const auto& [target, relation] : radio->relations())
        if (const std::optional<uint> type = AtSpiType(relation))
            relations.append({*type, {{service, PathOf(target)}}});
    Relation group{MemberOf, {}};
    const QObjectList& siblings = button->parentWidget()->children();
    for (auto sibling = siblings.crbegin(); sibling != siblings.crend(); ++sibling)
        if (auto* member = qobject_cast<QRadioButton*>(*sibling))
            group.targets.append({service, PathOf(QAccessible::queryAccessibleInterface(member))});
    relations.append(group);
    return relations;
}

}  // namespace GroupRelations
