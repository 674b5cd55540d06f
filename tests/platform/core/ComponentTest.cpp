// Components: ownership (what is destroyed, how often and in which order), names and lookup.
// The sanitizer build turns any double destruction here into a failure of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"

#include "support/components/NotingComponents.h"

namespace {

using Deaths = std::vector<TCounted::Death>;

// Names come in list order, which for components made one after another is the order they were
// made in: A, B and C under one owner read back as A, B, C. An unnamed component would give an
// empty string and still take its place.
std::vector<std::string> OwnedNames(const TComponent& owner)
{
    std::vector<std::string> names;
    for (int i = 0; i < owner.ComponentCount(); ++i) names.push_back(owner.Components(i)->Name().str());
    return names;
}

class Ownership : public testing::Test {
protected:
    // The record of deaths is reached through the class and outlives a single test, so it is
    // emptied before each one. Otherwise the exact comparisons below would also see components
    // that died in an earlier test.
    void SetUp() override { TCounted::Deaths().clear(); }
};

// ---------------------------------------------------------------------------------------------
// Destruction

TEST_F(Ownership, EverythingOwnedIsDestroyedWithItsOwnerOnceNewestFirst)
{
    // Only this root is deleted by hand. The others belong to the component they were made under,
    // so deleting one of them after its owner has gone would destroy it twice.
    TCounted* owner = MakeCounted(nullptr, "Owner");
    TCounted* a = MakeCounted(owner, "A");
    MakeCounted(a, "A1");
    MakeCounted(a, "A2");
    MakeCounted(owner, "B");
    MakeCounted(owner, "C");
    ASSERT_EQ(OwnedNames(*owner), (std::vector<std::string>{"A", "B", "C"}));

    // C and B go first as the newest, then A2 and A1 ahead of the A that owns them, and Owner
    // last. The flag is true for the five that go because an owner goes, and false for Owner,
    // which is deleted directly.
    delete owner;
    // Each is marked as being destroyed before any of them goes, so none sees a half-gone tree,
    // and what a component owns goes before its own destructors run.
    EXPECT_EQ(TCounted::Deaths(),
              (Deaths{{"C", true}, {"B", true}, {"A2", true}, {"A1", true}, {"A", true}, {"Owner", false}}));
}

TEST_F(Ownership, AComponentDestroyedOnItsOwnLeavesItsOwnersList)
{
    // The owner is a plain TComponent, which leaves no entry in the record, so the lists compared
    // below hold just the counted components.
    auto owner = std::make_unique<TComponent>(nullptr);
    MakeCounted(owner.get(), "A");
    TCounted* b = MakeCounted(owner.get(), "B");
    MakeCounted(owner.get(), "C");

    // B stands in the middle, so its removal has to close the gap and keep the order of the rest:
    // A, B, C becomes A, C. Its flag is false because its owner is not being destroyed.
    delete b;
    EXPECT_EQ(TCounted::Deaths(), (Deaths{{"B", false}}));
    EXPECT_EQ(OwnedNames(*owner), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(owner->FindComponent("B"), nullptr);
    EXPECT_FALSE(owner->Destroying());

    // The record is not cleared in between. The entry for B from its own deletion stays in front,
    // and a second destruction of B would show as another entry.
    owner.reset();
    EXPECT_EQ(TCounted::Deaths(), (Deaths{{"B", false}, {"C", true}, {"A", true}}));
}

TEST_F(Ownership, AComponentThatAnotherDestroysDuringTheOwnersDestructionGoesOnce)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    TCounted* partner = MakeCounted(owner.get(), "Partner");
    TCounted* holder = MakeCounted(owner.get(), "Holder");
    MakeCounted(owner.get(), "Last");
    // Partner is older than Holder, so going newest first the owner reaches Holder while Partner
    // is still alive. Holder then takes Partner with it, and the owner must not come to Partner
    // again. Partner's flag is true all the same, since the whole tree was marked beforehand.
    holder->AlsoDestroy = partner;

    owner.reset();
    EXPECT_EQ(TCounted::Deaths(), (Deaths{{"Last", true}, {"Holder", true}, {"Partner", true}}));
}

// ---------------------------------------------------------------------------------------------
// Hearing of another's end

TEST_F(Ownership, AComponentHearsOnceOfTheEndOfOneThatItDoesNotOwn)
{
    // The list is declared ahead of the watcher that writes into it, so that it is destroyed after
    // the watcher.
    std::vector<std::string> told;
    TWatcher watcher(nullptr, told);
    auto owner = std::make_unique<TComponent>(nullptr);
    TCounted* watched = MakeCounted(owner.get(), "Watched");
    TCounted* dropped = MakeCounted(owner.get(), "Dropped");
    watcher.FreeNotification(watched);
    watcher.FreeNotification(watched);  // asking twice asks once
    watcher.FreeNotification(dropped);
    watcher.RemoveFreeNotification(dropped);

    owner.reset();
    // Both components died, yet there is one entry: two requests for Watched count as one, and the
    // withdrawn request for Dropped gives none.
    EXPECT_EQ(told, std::vector<std::string>{"Watched"});
    EXPECT_EQ(TCounted::Deaths(), (Deaths{{"Dropped", true}, {"Watched", true}}));
}

TEST_F(Ownership, AComponentHearsOfTheEndOfWhatItOwnsWhileItIsWholeItself)
{
    std::vector<std::string> told;
    // Made with new so that its end comes at a chosen point and the list can be read afterwards.
    // The component it asks about is its own, and so dies in the course of the watcher's own
    // destruction.
    auto* watcher = new TWatcher(nullptr, told);
    watcher->FreeNotification(MakeCounted(watcher, "Owned"));
    delete watcher;  // were its class gone already, the call would not reach it
    EXPECT_EQ(told, std::vector<std::string>{"Owned"});
}

TEST_F(Ownership, ARequestEndsWhenTheOneThatAskedGoesFirst)
{
    std::vector<std::string> told;
    auto* watched = MakeCounted(nullptr, "Watched");
    // Each watcher dies at the end of its round with its request still open. The one entry
    // expected at the end shows that both requests were dropped while the later one, from a
    // watcher still alive, was kept.
    for (const char* name : {"Gone1", "Gone2"}) {
        TWatcher gone(nullptr, told);
        gone.SetName(name);
        gone.FreeNotification(watched);
    }
    TWatcher last(nullptr, told);
    last.FreeNotification(watched);
    delete watched;  // the sanitizer build sees any call into a watcher that has gone
    EXPECT_EQ(told, std::vector<std::string>{"Watched"});
}

// ---------------------------------------------------------------------------------------------
// Names

class ComponentNames : public Ownership {
protected:
    // Googletest builds a new fixture object for each test, so every test starts with an Owner
    // that holds nothing. It destroys what was made under it, which is why these tests delete
    // nothing themselves.
    TComponent Owner{nullptr};
};

TEST_F(ComponentNames, AnIdentifierIsAcceptedAndAnythingElseRejectedKeepingTheOldName)
{
    TCounted* component = MakeCounted(&Owner, "Start");
    for (const char* name : {"A", "_", "a1", "Button_2", "_9", "ZZ_top"}) {
        EXPECT_NO_THROW(component->SetName(name)) << name;
        EXPECT_EQ(component->Name().str(), name);
    }
    // Gives the name that every refused one below must leave in place.
    component->SetName("Kept");
    // A control character or a byte that is not UTF-8 shows by its code, so that the message stays
    // one line of text, uncut by a NUL.
    const struct {
        // A std::string because one name contains a NUL. As a C string, "a\0b" would end after its
        // first letter and become the valid name "a".
        std::string Name;
        std::string Shown;
    } rejected[] = {{"1a", "1a"},
                    {"a b", "a b"},
                    {" a", " a"},
                    {"a ", "a "},
                    {"a-b", "a-b"},
                    {"a.b", "a.b"},
                    {"\xE9t\xE9", "\\xE9t\\xE9"},
                    {"caf\xE9", "caf\\xE9"},
                    {std::string("a\0b", 3), "a\\x00b"},
                    {"\t", "\\x09"},
                    {"9", "9"}};
    for (const auto& [name, shown] : rejected) {
        // The exception is caught by hand because its text is compared too. ADD_FAILURE records a
        // name wrongly accepted and lets the loop go on to the rest.
        try {
            component->SetName(name);
            ADD_FAILURE() << "accepted '" << name << "'";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message().str(), "'" + shown + "' is not a valid component name");
        }
        EXPECT_EQ(component->Name().str(), "Kept");
    }
}

TEST_F(ComponentNames, AnEmptyNameLeavesAComponentUnnamedAndIsNeverFound)
{
    TCounted* first = MakeCounted(&Owner, "First");
    MakeCounted(&Owner, "");
    first->SetName("");  // two unnamed components do not clash
    EXPECT_TRUE(first->Name().IsEmpty());
    // Two components with an empty name are in the list by now, so a search that merely compared
    // names would return the first of them.
    EXPECT_EQ(Owner.FindComponent(""), nullptr);
}

TEST_F(ComponentNames, NamesAreUniqueWithinAnOwnerIgnoringCase)
{
    MakeCounted(&Owner, "Button1");
    TCounted* other = MakeCounted(&Owner, "Other");
    for (const char* taken : {"Button1", "BUTTON1", "button1"}) {
        try {
            other->SetName(taken);
            ADD_FAILURE() << "accepted " << taken;
        } catch (const EInvalidOperation& e) {
            // The message gives the holder's name in its own spelling and the refused one as it
            // was asked for: "Button1 (a TCounted) already has the name BUTTON1".
            EXPECT_EQ(e.Message().str(), std::string("Button1 (a TCounted) already has the name ") + taken);
        }
        EXPECT_EQ(other->Name().str(), "Other");
    }
    EXPECT_EQ(Owner.ComponentCount(), 2);
}

TEST_F(ComponentNames, AComponentMayTakeItsOwnNameInAnotherCase)
{
    TCounted* component = MakeCounted(&Owner, "Button1");
    // Ignoring case, the new name equals the one the component already has, so the check for a
    // clash must pass over the component itself.
    EXPECT_NO_THROW(component->SetName("BUTTON1"));
    EXPECT_EQ(component->Name().str(), "BUTTON1");
}

TEST_F(ComponentNames, TheSameNameMayStandUnderDifferentOwners)
{
    // The inner component bears the same name as the one it owns. They do not clash, because names
    // are compared among the components of one owner, and one without an owner has nothing to
    // clash with.
    TCounted* inner = MakeCounted(&Owner, "Shared");
    EXPECT_NO_THROW(MakeCounted(inner, "Shared"));
    TComponent elsewhere(nullptr);
    EXPECT_NO_THROW(MakeCounted(&elsewhere, "Shared"));
    TCounted unowned(nullptr);
    EXPECT_NO_THROW(unowned.SetName("Shared"));
}

// ---------------------------------------------------------------------------------------------
// Lookup

TEST_F(ComponentNames, FindComponentSeesOnlyWhatTheOwnerHoldsItselfByItsCurrentName)
{
    TCounted* panel = MakeCounted(&Owner, "Panel1");
    TCounted* button = MakeCounted(panel, "Button1");
    EXPECT_EQ(Owner.FindComponent("Panel1"), panel);
    EXPECT_EQ(Owner.FindComponent("pANEL1"), panel);
    EXPECT_EQ(Owner.FindComponent("Button1"), nullptr);  // owned by the panel, not the owner
    EXPECT_EQ(panel->FindComponent("button1"), button);
    EXPECT_EQ(Owner.FindComponent("Panel"), nullptr);  // no prefix matches

    // A rename must take effect in lookup at once, both ways: the old name finds nothing and the
    // new one finds the same object.
    panel->SetName("Panel2");
    EXPECT_EQ(Owner.FindComponent("Panel1"), nullptr);
    EXPECT_EQ(Owner.FindComponent("Panel2"), panel);
}

// Names lead to no component that is going: while an owner destroys what it owns, those still to
// go are not found by name either.
TEST_F(ComponentNames, AnOwnerThatDestroysWhatItOwnsFindsNothingByName)
{
    // A raw pointer, because the lambda calls through it during the deletion. With a unique_ptr,
    // reset would already have set the pointer to null by then.
    auto* owner = new TComponent(nullptr);
    MakeCounted(owner, "Early");
    auto* wish = new TLastWish(owner);
    wish->SetName("Wish");
    MakeCounted(owner, "Late");
    std::vector<TComponent*> found;
    wish->Act = [&] {
        for (const char* name : {"Early", "Wish", "Late"}) found.push_back(owner->FindComponent(name));
    };
    // Late goes first, then Wish, whose action runs while Early is still waiting its turn. Three
    // nulls and no more also show that the action ran exactly once.
    delete owner;
    EXPECT_EQ(found, (std::vector<TComponent*>{nullptr, nullptr, nullptr}));
}

TEST_F(ComponentNames, APlainComponentGoesIntoNoContainer)
{
    TCounted* component = MakeCounted(&Owner, "Loose");
    try {
        component->SetParentComponent(&Owner);
        FAIL() << "a plain component took a container";
    } catch (const EInvalidOperation& e) {
        // The container's class comes first and the component's second. Owner is a plain
        // TComponent, so it is the one that cannot hold.
        EXPECT_EQ(e.Message().str(), "a TComponent cannot hold a TCounted");
    }
}

}  // namespace
