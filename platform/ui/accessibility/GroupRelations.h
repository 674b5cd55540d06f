#pragma once
// The radio buttons of one parent as a group for assistive technology. A screen reader tells a
// radio button's place in its group ("2 of 3") from the member-of relation over AT-SPI, whose
// targets are the group's members. The toolkit's accessibility knows four relations only (label,
// labelled, controller, controlled), and its AT-SPI bridge tells of no other; so, once the bridge
// is up, a go-between takes the bridge's place on the accessibility bus: it hands every request
// on to the bridge untouched, and answers the one for a radio button's relations itself, with the
// toolkit's own four and the group added. Where anything is not as expected (no accessibility
// bus, no bridge's object where it should be), it leaves the bridge alone.

#include <QDBusObjectPath>
#include <QList>
#include <QString>

#include <optional>

class QAccessibleInterface;

namespace GroupRelations {

// Starts watching for the bridge, once for the process: the go-between takes its place whenever
// the bridge is active and it is not yet there. Does nothing where nothing is accessible.
void Install();

// An object that a relation points to, as a client of the bus reaches it.
struct Target {
    QString service;  // the unique name of the application's connection to the bus
    QDBusObjectPath path;
};
struct Relation {
    uint type = 0;  // AT-SPI's relation type
    QList<Target> targets;
};

// What a radio button of a group tells of its relations: the toolkit's own, as the bridge turns
// them into AT-SPI's, then its group's members, the last one first, as screen readers count them.
// Nothing for an interface of anything else: the bridge's own answer stands.
std::optional<QList<Relation>> RadioButtonRelations(QAccessibleInterface* radio, const QString& service);

}  // namespace GroupRelations
