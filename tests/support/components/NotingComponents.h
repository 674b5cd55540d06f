#pragma once
// Components that note what happens to them, shared by the tests of the class references, of
// ownership and of the toolkit objects' owner: how and when they are destroyed, and which ends of
// others they are told of. They need the core library alone.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// A component that notes its destruction, so that a test sees what was destroyed, how often, in
// which order and whether it went with its owner.
class TCounted : public TComponent {
    DECLARE_CLASS(TCounted, TComponent)
public:
    using TComponent::TComponent;
    ~TCounted() override;
    void AfterConstruction() override { CompletedAs = ClassName(); }

    struct Death {
        AnsiString Name;
        bool WithOwner;  // its owner was being destroyed
        friend bool operator==(const Death&, const Death&) = default;
        friend void PrintTo(const Death& death, std::ostream* out)
        {
            *out << death.Name.str() << (death.WithOwner ? " (with its owner)" : " (on its own)");
        }
    };
    // Every destruction since the last Clear, oldest first.
    static std::vector<Death>& Deaths();

    AnsiString CompletedAs;             // the class that AfterConstruction saw
    TComponent* AlsoDestroy = nullptr;  // destroyed by this one's destructor, as a partner is
};

// A class derived from TCounted, to show that a class reference builds the most derived class.
class TCountedChild : public TCounted {
    DECLARE_CLASS(TCountedChild, TCounted)
public:
    using TCounted::TCounted;
};

// Creates a TCounted with the given owner and name.
TCounted* MakeCounted(TComponent* owner, const AnsiString& name);

// A component that notes the name of every component whose end it is told of.
class TWatcher : public TComponent {
public:
    TWatcher(TComponent* owner, std::vector<std::string>& told) : TComponent(owner), FTold(told) {}

protected:
    void Notification(TComponent* component) override { FTold.push_back(component->Name().str()); }

private:
    std::vector<std::string>& FTold;
};

// Runs `Act` as it is destroyed, in its owner's order: between the components made after it and
// those made before.
class TLastWish : public TComponent {
public:
    using TComponent::TComponent;
    ~TLastWish() override { Act(); }
    std::function<void()> Act = [] {};
};
