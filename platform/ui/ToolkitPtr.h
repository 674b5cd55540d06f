#pragma once
// ToolkitPtr: how a component holds a toolkit object that it creates, the one way one is deleted
// (see the rule at the top of platform/core/Component.h). Deleting a held object first lets go of
// the held objects among its descendants, the widgets of other components, so that each goes with
// the component that made it and never with a parent, but for one exception: a component whose
// widget's parent goes in the same destruction may leave its widget to it (LeaveToParent), whose
// deletion takes all its children in one pass where deleting them one by one, newest first,
// would search the remaining siblings for each.

#include <QObject>

#include <memory>

class QWidget;

struct ToolkitDeleter {
    // Marks the object as held, so that a parent that goes first takes it out rather than deleting it.
    static void MarkHeld(QObject* object);
    // The object is held no more: its parent deletes it.
    static void UnmarkHeld(QObject* object);
    void operator()(QObject* object) const;
};

template <class T> class ToolkitPtr {
public:
    ToolkitPtr() = default;
    explicit ToolkitPtr(T* object) : FObject(object) { ToolkitDeleter::MarkHeld(object); }

    T* get() const { return FObject.get(); }
    T* operator->() const { return FObject.get(); }
    explicit operator bool() const { return bool(FObject); }
    // Leaves the object to its parent, which its holder knows to be deleted later in the same
    // destruction: the parent's deletion takes it. The holder must first cut every tie from the
    // object to itself, so that no event or signal reaches a holder that has gone.
    void LeaveToParent() { ToolkitDeleter::UnmarkHeld(FObject.release()); }

private:
    std::unique_ptr<T, ToolkitDeleter> FObject;
};

// Takes a held widget out of its parent: it stays, hidden, until its holder deletes it.
void TakeOutOfParent(QWidget* widget);
