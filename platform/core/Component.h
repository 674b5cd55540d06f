#pragma once
// Components: named objects in an ownership tree. An owner destroys what it owns, each exactly
// once, when it is destroyed itself.
//
// Toolkit objects follow one rule: a component deletes every toolkit object that it creates, and
// the toolkit deletes none that a component has not left to it. A widget that holds the widgets
// of other components lets go of them before it is deleted, so that each goes with the component
// that made it; only a control whose parent goes in the same destruction leaves its widget to the
// parent's, which takes its children in one pass. (Components hold their toolkit objects in the
// one handle that does all this, ToolkitPtr in platform/ui.)
//
// Deleting a component first marks it and everything it owns as being destroyed, tells those
// that asked to hear of its end, then destroys what it owns, newest first, and only then runs its
// destructors: every class of a component is still whole while what it owns goes, and no
// destructor has to remember to do it.
//
// A component that refers to another one that it does not own asks to hear of its end
// (FreeNotification), and forgets it in Notification: no reference outlives what it refers to.

#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Sets.h"
#include "platform/core/System.h"

class TPersistent : public TObject {
    DECLARE_CLASS(TPersistent, TObject)
};

enum class TComponentStateFlag { csLoading, csDestroying };
using TComponentState = TSet<TComponentStateFlag>;

class TComponent : public TPersistent {
    DECLARE_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    // The destruction step above, for every component deleted with delete. One that is not made
    // with new (on the stack, or as a member) destroys what it still owns in ~TComponent.
    static void operator delete(TComponent* component, std::destroying_delete_t);
    // The allocation that goes with it, and the release of one whose constructor failed.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage);

    // Runs once the most derived constructor has finished: the place for work that needs the
    // object's real class (a window reads its layout here). The class reference calls it.
    virtual void AfterConstruction() {}

    TComponent* Owner() const { return FOwner; }
    const AnsiString& Name() const { return FName; }
    // Raises EInvalidOperation for a name that is not an identifier or that the owner already has.
    virtual void SetName(const AnsiString& name);

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(std::size_t(index)); }
    // Null for a name that it does not own, and for every name once it destroys what it owns.
    TComponent* FindComponent(const AnsiString& name) const;

    bool Destroying() const { return FState.Contains(TComponentStateFlag::csDestroying); }

    // Puts this component into the container that its layout entry stands in (a control into
    // its parent, a menu item into its menu). Raises EInvalidOperation where it cannot go there.
    virtual void SetParentComponent(TComponent* container);

    // Loading from a layout: BeginLoading before the first property, Loaded after the last.
    void BeginLoading() { FState << TComponentStateFlag::csLoading; }
    virtual void Loaded() { FState >> TComponentStateFlag::csLoading; }
    bool Loading() const { return FState.Contains(TComponentStateFlag::csLoading); }

    // Asks to be told through Notification when the component is destroyed, whoever owns it.
    // Asking twice asks once; the request ends when either of the two goes.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

protected:
    // The component, of which this one asked to hear, is being destroyed: it is still whole, and
    // goes once this returns. Also called while this component is being destroyed itself, for
    // what it owns.
    virtual void Notification(TComponent*) {}

private:
    // Marks this component and all that it owns as being destroyed, so that nothing is
    // delivered to them any more, tells those that wait for its end, then destroys what it
    // owns, newest first.
    void DestroyComponents();
    void MarkDestroying();
    void NotifyObservers();
    void StopObserving();
    void Remove(TComponent* component);

    TComponent* FOwner;
    AnsiString FName;
    std::vector<TComponent*> FComponents;
    std::unordered_map<std::string, TComponent*> FNames;  // by name, in upper case
    TComponentState FState;
    // Sets, so that each of many components that leave one they were linked to costs the same.
    std::unordered_set<TComponent*> FObservers;  // to be told of this one's end
    std::unordered_set<TComponent*> FObserved;   // whose end this one is to be told of
};

// A class reference that keeps its class's type, so that the compiler can see that a reference of
// that type fits it (CreateForm). Made where the class is complete; passed where it may not be.
template <class T> class TClassOf {
public:
    static TClassOf Of() { return TClassOf(T::classid()); }
    TClass Class() const { return FClass; }

private:
    explicit TClassOf(TClass cls) : FClass(cls) {}
    TClass FClass;
};

// Creates a component through its class, as a layout does, so that construction is completed.
template <class T> T* CreateComponent(TComponent* owner) { return static_cast<T*>(T::classid()->Create(owner)); }
