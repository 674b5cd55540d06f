// The window and font classes as class references see them: their names and parent chains, and a
// persistent that takes no owner is not created through its reference.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Strings.h"

#include "platform/ui/Form.h"
#include "platform/ui/Graphics.h"

namespace {

// The class reference must not be null, as it is dereferenced at once.
std::string NameOf(TClass cls) { return AnsiString(cls->ClassName()).str(); }

// Walks from the class itself up through ClassParent(), and stops at the null that follows the
// root class. A null argument gives an empty list.
std::vector<std::string> Chain(TClass cls)
{
    std::vector<std::string> names;
    for (; cls; cls = cls->ClassParent()) names.push_back(NameOf(cls));
    return names;
}

TEST(ClassChain, TheWindowAndTheFontNameThemselvesAndTheirAncestorsUpToTObject)
{
    // The whole list is compared, so a class missing from the chain, added to it or out of order
    // fails.
    EXPECT_EQ(Chain(TForm::classid()),
              (std::vector<std::string>{"TForm", "TCustomForm", "TScrollingWinControl", "TWinControl", "TControl",
                                        "TComponent", "TPersistent", "TObject"}));
    EXPECT_EQ(Chain(TFont::classid()), (std::vector<std::string>{"TFont", "TPersistent", "TObject"}));
}

struct TInheritsCase {
    TClass Class;
    // May be null, for which InheritsFrom is expected to answer false.
    TClass Ancestor;
    bool Expected;
};

TEST(ClassChain, TheWindowInheritsFromItselfAndEveryAncestorOnly)
{
    const TInheritsCase cases[] = {
        {TForm::classid(), TForm::classid(), true},       {TForm::classid(), TWinControl::classid(), true},
        {TForm::classid(), TComponent::classid(), true},  {TForm::classid(), TObject::classid(), true},
        {TComponent::classid(), TForm::classid(), false},  // a descendant is no ancestor
        {TFont::classid(), TStrings::classid(), false},   {TForm::classid(), nullptr, false},
    };
    // The null ancestor is tested before naming it, since NameOf would dereference it.
    for (const TInheritsCase& c : cases)
        EXPECT_EQ(c.Class->InheritsFrom(c.Ancestor), c.Expected)
            << NameOf(c.Class) << " from " << (c.Ancestor ? NameOf(c.Ancestor) : "null");
}

TEST(ClassCreate, TheFontTakesNoOwnerAndCannotBeCreatedThroughItsReference)
{
    // A real owner is passed, so the refusal is due to the class and not to a missing owner.
    TComponent owner(nullptr);
    try {
        TFont::classid()->Create(&owner);
        // Does not leave the test, so the owner is still checked below.
        ADD_FAILURE() << "TFont was created";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message().str(),
                  "cannot create an instance of TFont: it is not a component class that takes an owner");
    }
    // A refused creation must leave nothing behind in the owner.
    EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
