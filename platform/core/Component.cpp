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
char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool IsIdentifier(const std::string& name)
{
    return !name.empty() && IsNameStart(name[0]) && std::all_of(name.begin() + 1, name.end(), IsNamePart);
}

// The key of a name in its owner's index: names differ only as their folded forms do.
std::string Folded(const AnsiString& name)
{
    std::string folded = name.str();
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldedChar);
    return folded;
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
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
    auto named = FNames.find(Folded(component->FName));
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
    if (FOwner) {
        if (!FName.IsEmpty()) FOwner->FNames.erase(Folded(FName));
        if (!name.IsEmpty()) FOwner->FNames[Folded(name)] = this;
    }
    FName = name;
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    if (name.IsEmpty()) return nullptr;
    auto found = FNames.find(Folded(name));
    return found == FNames.end() ? nullptr : found->second;
}

void TComponent::SetParentComponent(TComponent* container)
{
    throw EInvalidOperation("a " + AnsiString(container->ClassName()) + " cannot hold a " +
                            AnsiString(ClassName()));
}
