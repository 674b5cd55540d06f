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
    // Marks the object as held, so that a parent that goes first lets go of it.
    static void Hold(QObject* object);
    // Forgets the object: its parent deletes it.
    static void Release(QObject* object);
    void operator()(QObject* object) const;
};

template <class T> class ToolkitPtr {
public:
    ToolkitPtr() = default;
    explicit ToolkitPtr(T* object) : FObject(object) { ToolkitDeleter::Hold(object); }

    T* get() const { return FObject.get(); }
    T* operator->() const { return FObject.get(); }
    explicit operator bool() const { return bool(FObject); }
    // Leaves the object to its parent, which its holder knows to be deleted later in the same
    // destruction: the parent's deletion takes it. The holder must first cut every tie from the
    // object to itself, so that no event or signal reaches a holder that has gone.
    void LeaveToParent() { ToolkitDeleter::Release(FObject.release()); }

private:
    std::unique_ptr<T, ToolkitDeleter> FObject;
};

// Every new widget has a polish request in the application's queue until the event loop takes
// it, and one that lays out children (a memo's scroll bars) a layout request; a widget that goes
// before that takes its requests out, a search through the whole queue, so that many widgets
// freed one after another would cost their number squared. Called once before many go, this
// delivers the queue's polish and layout requests, and leaves the widgets nothing to take out.
void DeliverFirstRequests();

// Takes a held widget out of its parent: it stays, hidden, until its holder deletes it.
void LetGo(QWidget* widget);
