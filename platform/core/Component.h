#pragma once
// Components: named objects in an ownership tree. An owner destroys what it owns, each exactly
// once, when it is destroyed itself.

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

    // Runs once the most derived constructor has finished: the place for work that needs the
    // object's real class (a window reads its layout here). The class reference calls it.
    virtual void AfterConstruction() {}

    TComponent* Owner() const { return FOwner; }
    const AnsiString& Name() const { return FName; }
    // Raises EInvalidOperation for a name that is not an identifier or that the owner already has.
    virtual void SetName(const AnsiString& name);

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(std::size_t(index)); }
    TComponent* FindComponent(const AnsiString& name) const;

    TComponentState ComponentState() const { return FState; }
    bool Destroying() const { return FState.Contains(TComponentStateFlag::csDestroying); }

    // Puts this component into the container that its layout entry stands in (a control into
    // its parent, a menu item into its menu). Raises EInvalidOperation where it cannot go there.
    virtual void SetParentComponent(TComponent* container);

    // Loading from a layout: BeginLoading before the first property, Loaded after the last.
    void BeginLoading() { FState << TComponentStateFlag::csLoading; }
    virtual void Loaded() { FState >> TComponentStateFlag::csLoading; }
    bool Loading() const { return FState.Contains(TComponentStateFlag::csLoading); }

protected:
    // Marks this component and all that it owns as being destroyed, so that nothing is
    // delivered to them any more, then destroys what it owns, newest first. A class that holds
    // toolkit objects calls this at the start of its destructor, while it is still whole.
    void DestroyComponents();

private:
    void MarkDestroying();

    TComponent* FOwner;
    AnsiString FName;
    std::vector<TComponent*> FComponents;
    TComponentState FState;
};

// Creates a component through its class, as a layout does, so that construction is completed.
template <class T> T* CreateComponent(TComponent* owner)
{
    return static_cast<T*>(T::classid()->Create(owner));
}
