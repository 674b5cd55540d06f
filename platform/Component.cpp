/*
 * Keeps the ownership tree of components: an owner lists what it owns, deletes it when it is
 * itself destroyed, and finds it by name. A component joins its owner's list on construction and
 * leaves it on destruction, so the list holds live components only.
 */
#include "Component.h"

#include <algorithm>
#include <cctype>

#include "Exceptions.h"

DEFINE_CLASS(TPersistent)
DEFINE_CLASS(TComponent)

namespace {

// Button1 and _x pass; 1Button and the empty string do not. The casts matter because the character
// tests are undefined for negative char values.
bool IsIdentifier(const std::string& name)
{
    auto isStart = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
    auto isPart = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !name.empty() && isStart(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin() + 1, name.end(), [&](char c) { return isPart(static_cast<unsigned char>(c)); });
}

bool SameName(const AnsiString& a, const AnsiString& b)
{
    return std::equal(a.str().begin(), a.str().end(), b.str().begin(), b.str().end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    // Owned components go first, while this one is still in its owner's list.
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
    // The whole subtree is marked before the first deletion, so that each destructor can see that
    // its relatives are going too.
    MarkDestroying();
    while (!FComponents.empty()) delete FComponents.back();  // each removes itself from the list
}

void TComponent::SetName(const AnsiString& name)
{
    if (name == FName) return;
    if (!name.IsEmpty() && !IsIdentifier(name.str()))
        throw EInvalidOperation("'" + name + "' is not a valid component name");
    // Names are unique within one owner, without regard to case; any number of components may stay
    // unnamed.
    if (FOwner && !name.IsEmpty() && FOwner->FindComponent(name))
        throw EInvalidOperation("a component named " + name + " already exists");
    FName = name;
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    if (name.IsEmpty()) return nullptr;
    // Searches direct possessions only, not what they own in turn; button1 finds Button1.
    for (TComponent* owned : FComponents)
        if (SameName(owned->FName, name)) return owned;
    return nullptr;
}

void TComponent::SetParentComponent(TComponent* container)
{
    throw EInvalidOperation("a " + AnsiString(container->ClassName()) + " cannot hold a " +
                            AnsiString(ClassName()));
}
