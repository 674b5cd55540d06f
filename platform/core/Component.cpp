#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Exceptions.h"

DEFINE_CLASS(TPersistent)
DEFINE_CLASS(TComponent)

namespace {

// Names are ASCII identifiers whatever the user's locale, so that a layout that loads on one
// desktop loads on every other.
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNamePart(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
char Folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool IsIdentifier(const std::string& name)
{
    return !name.empty() && IsNameStart(name[0]) && std::all_of(name.begin() + 1, name.end(), IsNamePart);
}

bool SameName(const AnsiString& a, const AnsiString& b)
{
    return std::equal(a.str().begin(), a.str().end(), b.str().begin(), b.str().end(),
                      [](char x, char y) { return Folded(x) == Folded(y); });
}

}  // namespace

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
        if (SameName(owned->FName, name)) return owned;
    return nullptr;
}

void TComponent::SetParentComponent(TComponent* container)
{
    throw EInvalidOperation("a " + AnsiString(container->ClassName()) + " cannot hold a " +
                            AnsiString(ClassName()));
}
