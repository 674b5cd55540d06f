#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Ascii.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"

DEFINE_CLASS(TPersistent)
DEFINE_CLASS(TComponent)

namespace {

// The key of a name in its owner's index: names that differ only in the case of ASCII letters
// are one name.
std::string IndexKey(const AnsiString& name) { return AsciiUpperCase(name.str()); }

}  // namespace

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    // Only now: what it owned could tell it of its end while it went.
    StopObserving();
    if (FOwner) FOwner->Remove(this);
}

void TComponent::operator delete(TComponent* component, std::destroying_delete_t)
{
    void* storage = dynamic_cast<void*>(component);  // where the most derived object starts
    component->DestroyComponents();
    component->~TComponent();
    ::operator delete(storage);
}

void* TComponent::operator new(std::size_t size) { return ::operator new(size); }

void TComponent::operator delete(void* storage) { ::operator delete(storage); }

void TComponent::Remove(TComponent* component)
{
    // Components mostly go newest first: the search starts from the end.
    auto found = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (found != FComponents.rend()) FComponents.erase(std::next(found).base());
    if (FNames.empty()) return;
    auto named = FNames.find(IndexKey(component->FName));
    if (named != FNames.end() && named->second == component) FNames.erase(named);
}

void TComponent::MarkDestroying()
{
    if (Destroying()) return;  // marked with its owner, and what it owns with it
    FState << TComponentStateFlag::csDestroying;
    for (TComponent* owned : FComponents) owned->MarkDestroying();
}

void TComponent::DestroyComponents()
{
    MarkDestroying();
    NotifyObservers();
    // What goes is found by name no more, at once rather than one name at a time as each goes.
    FNames.clear();
    while (!FComponents.empty()) delete FComponents.back();  // each removes itself from the list
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this) return;
    component->FObservers.insert(this);
    FObserved.insert(component);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component) return;
    component->FObservers.erase(this);
    FObserved.erase(component);
}

void TComponent::NotifyObservers()
{
    // One at a time, each taken out before it is told: an observer may end other requests, or
    // destroy another observer, while it is told.
    while (!FObservers.empty()) {
        TComponent* observer = *FObservers.begin();
        FObservers.erase(FObservers.begin());
        observer->FObserved.erase(this);
        observer->Notification(this);
    }
}

void TComponent::StopObserving()
{
    for (TComponent* observed : FObserved) observed->FObservers.erase(this);
    FObserved.clear();
}

void TComponent::SetName(const AnsiString& name)
{
    if (name == FName) return;
    if (!name.IsEmpty() && !IsIdentifier(name.str()))
        throw EInvalidOperation(QuotedText(name.str()) + " is not a valid component name");
    if (FOwner) {
        // The key is made once, for the look-up and for the entry alike: every component that a
        // layout creates is named.
        std::string key = name.IsEmpty() ? std::string() : IndexKey(name);
        const auto holder = key.empty() ? FOwner->FNames.end() : FOwner->FNames.find(key);
        // Another case of its own name is no clash: the component gives the old spelling up.
        if (holder != FOwner->FNames.end() && holder->second != this)
            throw EInvalidOperation(ShownText(holder->second->Name().str()) + " (a " +
                                    AnsiString(holder->second->ClassName()) + ") already has the name " +
                                    ShownText(name.str()));
        if (!FName.IsEmpty()) FOwner->FNames.erase(IndexKey(FName));
        if (!key.empty()) FOwner->FNames[std::move(key)] = this;
    }
    FName = name;
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    if (name.IsEmpty()) return nullptr;
    auto found = FNames.find(IndexKey(name));
    return found == FNames.end() ? nullptr : found->second;
}

void TComponent::SetParentComponent(TComponent* container)
{
    throw EInvalidOperation("a " + AnsiString(container->ClassName()) + " cannot hold a " + AnsiString(ClassName()));
}
