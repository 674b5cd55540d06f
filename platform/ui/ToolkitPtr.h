#pragma once
// ToolkitPtr: how a component holds a toolkit object that it creates, the one way one is deleted
// (see the rule at the top of platform/core/Component.h). Deleting a held object first lets go of
// the held objects among its descendants, the widgets of other components, so that each goes with
// the component that made it and never with a parent.

#include <QObject>

#include <memory>

class QWidget;

struct ToolkitDeleter {
    // Marks the object as held, so that a parent that goes first lets go of it.
    static void Hold(QObject* object);
    void operator()(QObject* object) const;
};

template <class T> class ToolkitPtr {
public:
    ToolkitPtr() = default;
    explicit ToolkitPtr(T* object) : FObject(object) { ToolkitDeleter::Hold(object); }

    T* get() const { return FObject.get(); }
    T* operator->() const { return FObject.get(); }
    explicit operator bool() const { return bool(FObject); }

private:
    std::unique_ptr<T, ToolkitDeleter> FObject;
};

// Takes a held widget out of its parent: it stays, hidden, until its holder deletes it.
void LetGo(QWidget* widget);
