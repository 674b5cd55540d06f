#include "platform/ui/ToolkitPtr.h"

#include <QCoreApplication>
#include <QWidget>

#include <unordered_set>

namespace {

std::unordered_set<const QObject*>& Held()
{
    static std::unordered_set<const QObject*> held;
    return held;
}

// Held objects go with their holders; what the toolkit made for an object goes with it.
void LetGoOfHeldDescendants(QObject* object)
{
    const QObjectList children = object->children();  // a copy: letting go changes the list
    for (QObject* child : children) {
        if (!Held().contains(child)) LetGoOfHeldDescendants(child);
        else if (child->isWidgetType()) LetGo(static_cast<QWidget*>(child));
        else child->setParent(nullptr);
    }
}

}  // namespace

void ToolkitDeleter::Hold(QObject* object)
{
    if (object) Held().insert(object);
}

void ToolkitDeleter::Release(QObject* object) { Held().erase(object); }

void ToolkitDeleter::operator()(QObject* object) const
{
    LetGoOfHeldDescendants(object);
    Held().erase(object);
    delete object;
}

void DeliverFirstRequests()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void LetGo(QWidget* widget) { widget->setParent(nullptr); }
