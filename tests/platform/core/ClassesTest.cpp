// Class references: names, parent chains, the short string that holds a name, the virtual
// constructor and the store into a typed reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include "support/components/NotingComponents.h"

namespace {

std::string NameOf(TClass cls) { return AnsiString(cls->ClassName()).str(); }

std::vector<std::string> Chain(TClass cls)
{
    std::vector<std::string> names;
    // TObject has no parent, so the null that ClassParent gives there ends the walk, with the
    // class itself first and TObject last.
    for (; cls; cls = cls->ClassParent()) names.push_back(NameOf(cls));
    return names;
}

// ---------------------------------------------------------------------------------------------
// Names and chains

struct TChainCase {
    TClass Class;
    std::vector<std::string> Expected;
};

TEST(ClassChain, EachClassNamesItselfAndItsAncestorsUpToTObject)
{
    const TChainCase cases[] = {
        {TStringList::classid(), {"TStringList", "TStrings", "TPersistent", "TObject"}},
        {EReadError::classid(), {"EReadError", "Exception", "TObject"}},
        {TCountedChild::classid(), {"TCountedChild", "TCounted", "TComponent", "TPersistent", "TObject"}},
        {TObject::classid(), {"TObject"}},
    };
    for (const TChainCase& c : cases) EXPECT_EQ(Chain(c.Class), c.Expected) << NameOf(c.Class);
}

TEST(ClassChain, AnInstanceReportsItsMostDerivedClassThroughABasePointer)
{
    // Both are held as TObject, so the answers must come from the object at run time and not from
    // the type of the pointer.
    std::unique_ptr<TObject> list = std::make_unique<TStringList>();
    std::unique_ptr<TObject> error = std::make_unique<EResNotFound>("x");
    EXPECT_EQ(list->ClassType(), TStringList::classid());
    EXPECT_EQ(AnsiString(list->ClassName()).str(), "TStringList");
    EXPECT_EQ(AnsiString(error->ClassName()).str(), "EResNotFound");
}

struct TInheritsCase {
    TClass Class;
    TClass Ancestor;
    bool Expected;
};

TEST(ClassChain, InheritsFromHoldsForTheClassItselfAndEveryAncestorOnly)
{
    // The last row matters because each chain ends in null: a walk that compared before it checked
    // for the end would find null as an ancestor.
    const TInheritsCase cases[] = {
        {TCountedChild::classid(), TCountedChild::classid(), true},
        {TCountedChild::classid(), TCounted::classid(), true},
        {TCountedChild::classid(), TComponent::classid(), true},
        {TCountedChild::classid(), TObject::classid(), true},
        {TComponent::classid(), TCountedChild::classid(), false},  // a descendant is no ancestor
        {TStringList::classid(), TComponent::classid(), false},    // a cousin under TPersistent
        {EReadError::classid(), EResNotFound::classid(), false},   // a sibling
        {TObject::classid(), TPersistent::classid(), false},
        {TCountedChild::classid(), nullptr, false},
    };
    for (const TInheritsCase& c : cases)
        EXPECT_EQ(c.Class->InheritsFrom(c.Ancestor), c.Expected)
            << NameOf(c.Class) << " from " << (c.Ancestor ? NameOf(c.Ancestor) : "null");

    TStringList list;
    EXPECT_TRUE(list.InheritsFrom(TStrings::classid()));
    EXPECT_FALSE(list.InheritsFrom(TComponent::classid()));
}

// ---------------------------------------------------------------------------------------------
// The short string

TEST(ShortString, KeepsAtMost255CharactersAndConvertsByItsLength)
{
    // The lengths lie on both sides of the limit: 255 is kept whole, 256 and 1000 are cut to 255.
    // A length that wrapped round at 256 would give 0 and 232 instead.
    for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 1000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += char('a' + i % 26);
        ShortString shortString = ShortString::From(text);
        std::size_t kept = std::min<std::size_t>(length, 255);
        EXPECT_EQ(std::size_t(shortString.Length), kept) << length;
        EXPECT_EQ(AnsiString(shortString).str(), text.substr(0, kept)) << length;
    }
}

TEST(ShortString, KeepsAZeroByteInsideAndReadsNothingPastItsLength)
{
    // The length is given because a view made from the literal alone would end at the zero byte,
    // after "ab".
    ShortString withZero = ShortString::From(std::string_view("ab\0cd", 5));
    EXPECT_EQ(AnsiString(withZero).str(), std::string("ab\0cd", 5));

    ShortString stale;  // characters beyond the length are not part of the string
    stale.Length = 2;
    stale.Chars[0] = 'o';
    stale.Chars[1] = 'k';
    stale.Chars[2] = 'X';
    EXPECT_EQ(AnsiString(stale).str(), "ok");

    ShortString full;  // no terminating zero fits: the length alone must bound the copy
    full.Length = 255;
    std::fill(std::begin(full.Chars), std::end(full.Chars), 'z');
    EXPECT_EQ(AnsiString(full).str(), std::string(255, 'z'));
}

TEST(ShortString, AClassNameLongerThan255CharactersIsCut)
{
    std::string name(300, 'N');
    // Index 254 is the last character that is kept, so the expected name ends in L; a cut one
    // character too early would lose it.
    name[254] = 'L';
    TMetaClass meta(name, TObject::classid(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(meta.ClassName().Length, 255);
    EXPECT_EQ(AnsiString(meta.ClassName()).str(), name.substr(0, 255));
}

// ---------------------------------------------------------------------------------------------
// The virtual constructor

class ClassCreate : public testing::Test {
protected:
    // The list of deaths outlives each test, so what earlier tests destroyed must go before this
    // one compares it.
    void SetUp() override { TCounted::Deaths().clear(); }
    // Each test gets a new fixture, and so an owner that starts with no components.
    TComponent Owner{nullptr};
};

TEST_F(ClassCreate, BuildsTheMostDerivedClassOwnedByTheOwnerAndCompletesIt)
{
    TClass cls = TCountedChild::classid();  // a reference of the base's type would do the same
    TComponent* made = cls->Create(&Owner);
    // An ASSERT, because the cast to TCounted below is valid only if the class is right.
    ASSERT_EQ(made->ClassType(), TCountedChild::classid());
    EXPECT_EQ(made->Owner(), &Owner);
    ASSERT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), made);
    // A name noted while the constructor of TCounted ran would be "TCounted", as the object is not
    // yet a TCountedChild then. The full name shows that completion comes after all the
    // constructors.
    EXPECT_EQ(static_cast<TCounted*>(made)->CompletedAs.str(), "TCountedChild");
}

TEST_F(ClassCreate, WithoutAnOwnerTheCallerOwnsTheInstance)
{
    // With no owner to free it, the instance is held by the smart pointer.
    std::unique_ptr<TCounted> made(CreateComponent<TCounted>(nullptr));
    EXPECT_EQ(made->Owner(), nullptr);
    EXPECT_EQ(made->CompletedAs.str(), "TCounted");
}

// Fails to complete, as a window whose layout cannot be read does.
class TUnfinished : public TCounted {
    DECLARE_CLASS(TUnfinished, TCounted)
public:
    using TCounted::TCounted;
    // The constructors have finished when this throws, so C++ does not destroy the object by
    // itself: whoever called this must do it.
    void AfterConstruction() override { throw EReadError("the gadget cannot be completed"); }
};
DEFINE_CLASS(TUnfinished)

TEST_F(ClassCreate, AnInstanceThatFailsToCompleteIsDestroyedOnceAndLeavesItsOwner)
{
    try {
        TUnfinished::classid()->Create(&Owner);
        FAIL() << "Create did not pass the failure on";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message().str(), "the gadget cannot be completed");
    }
    EXPECT_EQ(Owner.ComponentCount(), 0);
    // One entry means neither a leak nor a second destruction. The name is empty because the
    // instance was never given one, and false is what Destroying() gave in the destructor.
    EXPECT_EQ(TCounted::Deaths(), (std::vector<TCounted::Death>{{"", false}}));
}

TEST_F(ClassCreate, AClassThatTakesNoOwnerCannotBeCreatedThroughItsReference)
{
    // TPersistent and TObject are ancestors of TComponent, so being in a component's chain is not
    // enough: the class itself must take an owner.
    for (TClass cls : {TStringList::classid(), TStrings::classid(), TPersistent::classid(), TObject::classid()}) {
        try {
            cls->Create(&Owner);
            // Unlike FAIL, this lets the loop go on to the other classes.
            ADD_FAILURE() << NameOf(cls) << " was created";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message().str(), "cannot create an instance of " + NameOf(cls) +
                                             ": it is not a component class that takes an owner");
        }
    }
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Storing into a typed reference

// Its TObject part does not start where the object does, so a reference must be converted, not
// copied, to point at the right place.
struct TTagged {
    // With a virtual destructor and a field of its own, this first base takes the front of the
    // object and pushes the TComponent part further back.
    virtual ~TTagged() = default;
    int Tag = 7;
};
class TTaggedComponent : public TTagged, public TComponent {
    // The class parent is TComponent; TTagged is a plain C++ base and has no place in the chain.
    DECLARE_CLASS(TTaggedComponent, TComponent)
public:
    using TComponent::TComponent;
};
DEFINE_CLASS(TTaggedComponent)

TEST(ClassStoreReference, StoresTheInstanceAsAPointerOfItsOwnClass)
{
    TComponent owner(nullptr);
    TTaggedComponent* made = CreateComponent<TTaggedComponent>(&owner);
    TObject* asObject = made;
    // The test proves something only if the two addresses differ. They are compared as void
    // pointers because typed ones would first be converted to a common type and come out equal.
    ASSERT_NE(static_cast<void*>(asObject), static_cast<void*>(made));

    TTaggedComponent* reference = nullptr;
    // The instance arrives as a TObject, but the reference is a TTaggedComponent pointer: the
    // class must convert between them before it stores. A bare copy of the address would point
    // into the middle of the object.
    TTaggedComponent::classid()->StoreReference(&reference, asObject);
    EXPECT_EQ(reference, made);
    EXPECT_EQ(reference->Tag, 7);
}

// ---------------------------------------------------------------------------------------------
// Own properties

class TRegistering : public TComponent {
    DECLARE_CLASS(TRegistering, TComponent)
public:
    using TComponent::TComponent;
    static void RegisterProperties(TPropertyTable& table)
    {
        TProperties<TRegistering>(table).Integer("Size", &TRegistering::SetSize);
    }
    void SetSize(Integer value) { Size = value; }
    Integer Size = 0;
};
DEFINE_CLASS(TRegistering)

class TInheriting : public TRegistering {
    DECLARE_CLASS(TInheriting, TRegistering)
public:
    using TRegistering::TRegistering;
};
DEFINE_CLASS(TInheriting)

TEST(ClassProperties, AClassListsOnlyWhatItRegistersItselfAndFindsTheRestInItsAncestors)
{
    ASSERT_EQ(TRegistering::classid()->OwnProperties().All().size(), 1u);
    // TInheriting declares no RegisterProperties, yet C++ finds the base's static method under its
    // name too. The class must tell the two cases apart, or Size would be listed again here.
    EXPECT_TRUE(TInheriting::classid()->OwnProperties().All().empty());
    const TPropertyInfo* size = TPropertyTable::Find(TInheriting::classid(), "Size");
    ASSERT_NE(size, nullptr);
    // The same pointer, so the search up the chain gives the ancestor's own entry and not a copy.
    EXPECT_EQ(size, TPropertyTable::Find(TRegistering::classid(), "Size"));
    EXPECT_EQ(TPropertyTable::Find(TInheriting::classid(), "size"), nullptr);  // names are exact
}

}  // namespace
