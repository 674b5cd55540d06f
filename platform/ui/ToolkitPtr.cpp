#include "platform/ui/ToolkitPtr.h"

#include <QWidget>

#include <unordered_set>

namespace {

std::unordered_set<const QObject*>& Held()
{
    static std::unordered_set<const QObject*> held;
    return held;
}

// Held objects go with their holders; what the toolkit made for an object goes with it. The
// children are read in place, as most of a window's are not held: taking one out shortens the
// list where it stood.
void TakeOutHeldDescendants(QObject* object)
{
    const QObjectList& children = object->children();
    for (qsizetype i = 0; i < children.size();) {
        QObject* child = children[i];
        if (!Held().contains(child)) {
            TakeOutHeldDescendants(child);
            ++i;
            continue;
        }
        if (child->isWidgetType()) TakeOutOfParent(static_cast<QWidget*>(child));
        else child->setParent(nullptr);
        if (i < children.size() && children[i] == child) ++i;  // a child that would not leave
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
