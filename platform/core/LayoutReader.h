#pragma once
// Builds components from a layout: the root's own properties first, then each component in
// order — created through its class with the root as owner, named (which sets the root's field of
// that name), put into its container, given its properties and bound to the root's handlers.

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayoutData.h"
#include "platform/core/Properties.h"

class TLayoutReader {
public:
    // `source` names the layout in messages, e.g. "TFORM1".
    TLayoutReader(TComponent* root, AnsiString source);

    // Reads the layout into the root. Raises EReadError with the place and the fault: a root of
    // another class, a class that is none of the root's field classes, a property that the
    // component does not have, a value of the wrong kind, a handler that the root does not
    // publish or that does not fit the event, a reference to a component that is not there, a
    // component named like the root or like one of its handlers.
    // The components created stay owned by the root, which frees them whether or not reading
    // succeeds.
    void Read(const TLayoutObject& layout);

    // A window's layout creates a component for every field that the root's class publishes:
    // after Read, raises EReadError at the root's place, naming the first field left unassigned.
    void CheckEveryFieldAssigned(const TLayoutObject& layout) const;

    // The components created, in creation order.
    const std::vector<TComponent*>& Created() const { return FCreated; }

private:
    // A property found by its path: the object that has it (a nested one for "Font.Name").
    struct TTarget {
        TObject* Object;
        const TPropertyInfo* Property;
    };
    struct Reference {
        TTarget Target;
        std::string Name;
        TLayoutPosition Where;
    };

    void CheckComponentName(const TLayoutObject& entry) const;
    void ReadComponent(const TLayoutObject& entry, TComponent* container);
    // Creates a component of the class, owned by the root, that is to join the container.
    TComponent* CreateIn(TClass cls, TComponent* container) const;
    void ReadProperty(TComponent* component, const TLayoutProperty& property);
    TTarget FindProperty(TComponent* component, const TLayoutProperty& property) const;
    std::optional<TTarget> FoundBefore(TComponent* component, const TLayoutProperty& property) const;
    TPropertyValue Convert(const TPropertyInfo& info, const TLayoutProperty& property) const;
    Integer ConvertEnum(const TPropertyInfo& info, const TLayoutProperty& property) const;
    TSetBits ConvertSet(const TPropertyInfo& info, const TLayoutProperty& property) const;
    TMethodBinding ConvertEvent(const TPropertyInfo& info, const TLayoutProperty& property) const;
    void CheckRange(const TPropertyInfo& info, const TLayoutProperty& property) const;
    [[noreturn]] void WrongKind(const TPropertyInfo& info, const TLayoutProperty& property) const;
    void Apply(const TTarget& target, const TPropertyValue& value, const std::string& path,
               TLayoutPosition where) const;
    void ResolveReferences();
    [[noreturn]] void Fail(TLayoutPosition where, const AnsiString& what) const;

    TComponent* FRoot;
    AnsiString FSource;
    std::vector<TComponent*> FCreated;
    std::vector<Reference> FReferences;
};

// The container that the component which a reader is creating now will join, taken once by the
// first to ask while its class's constructor runs (nullptr otherwise, and for every later ask): a
// control makes its widget there at once instead of moving it there afterwards.
TComponent* TakeContainerOfNewComponent();

// Reads the layout resource named after the root's class (TFORM1 for TForm1) into the root, which
// it requires to assign every published field. Raises EResNotFound when there is none,
// EReadError when it cannot be read.
std::vector<TComponent*> ReadLayoutResource(TComponent* root);
