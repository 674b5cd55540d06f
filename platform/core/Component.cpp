#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Ascii.h"
#include "platform/core/Exceptions.h"

DEFINE_CLASS(TPersistent)
DEFINE_CLASS(TComponent)

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner) std::erase(FOwner->FComponents, this);
}

void TComponent::MarkDestroying()
{
    FState << TComponentStateFlag::csDestroying;
    for (TComponent* owned : FComponents) owned->MarkDestroying();
}

void TComponent::DestroyComponents()
{
    MarkDestroying();
    while (!FComponents.empty()) delete FComponents.back();  // each removes itself from the list
}

void TComponent::SetName(const AnsiString& name)
{
    if (name == FName) return;
    if (!name.IsEmpty() && !IsIdentifier(name.str()))
        throw EInvalidOperation("'" + name + "' is not a valid component name");
    // Another case of its own name is no clash: the component gives the old spelling up.
    TComponent* holder = FOwner && !name.IsEmpty() ? FOwner->FindComponent(name) : nullptr;
    if (holder && holder != this)
        throw EInvalidOperation("a component named " + name + " already exists");
    FName = name;
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    if (name.IsEmpty()) return nullptr;
    for (TComponent* owned : FComponents)
        if (SameTextIgnoringCase(owned->FName.str(), name.str())) return owned;
    return nullptr;
}

void TComponent::SetParentComponent(TComponent* container)
{
    throw EInvalidOperation("a " + AnsiString(container->ClassName()) + " cannot hold a " +
                            AnsiString(ClassName()));
}
