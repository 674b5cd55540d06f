#include "platform/ui/ToolkitPtr.h"

#include <QWidget>

#include <unordered_set>

namespace {

std::unordered_set<const QObject*>& Held()
{
    static std::unordered_set<const QObject*> held;
    return held;
}

// Held objects go with their holders; what the toolkit made for an object goes with it.
void TakeOutHeldDescendants(QObject* object)
{
    const QObjectList children = object->children();  // a copy: taking children out changes the list
    for (QObject* child : children) {
        if (!Held().contains(child)) TakeOutHeldDescendants(child);
        else if (child->isWidgetType()) TakeOutOfParent(static_cast<QWidget*>(child));
        else child->setParent(nullptr);
    }
}

}  // namespace

void ToolkitDeleter::MarkHeld(QObject* object)
{
    if (object) Held().insert(object);
}

void ToolkitDeleter::UnmarkHeld(QObject* object) { Held().erase(object); }

void ToolkitDeleter::operator()(QObject* object) const
{
    TakeOutHeldDescendants(object);
    Held().erase(object);
    delete object;
}

void TakeOutOfParent(QWidget* widget) { widget->setParent(nullptr); }
