// Reading a parsed layout into a root: properties of every kind, the components it creates and
// where they go, handlers, references, and each fault with its place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"
#include "platform/core/Properties.h"
#include "platform/core/Published.h"

#include "platform/ui/Graphics.h"

#include "tools/ResourceBundle.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The test classes: a gadget with a property of every kind, boxes to hold gadgets, and roots
// that publish fields and handlers as a window class does.

enum class TGadgetShape { gsRound, gsSquare, gsStar };
// The numbers are the enumerators' own values, so gsStar reads as 2 and arrives as
// TGadgetShape::gsStar. A change to the order of the enumeration has to be made here too. The
// order of the entries also shows in a fault's message, "(one of gsRound, gsSquare, gsStar)".
const TIdent ShapeIdents[] = {{"gsRound", 0}, {"gsSquare", 1}, {"gsStar", 2}};

enum class TGadgetPart { gpLid, gpBase, gpHandle };
using TGadgetParts = TSet<TGadgetPart>;
// As with the shapes, the numbers follow the enumerators, here as members of a set: [gpLid,
// gpHandle] has to come out as the set of the values 0 and 2.
const TIdent PartIdents[] = {{"gpLid", 0}, {"gpBase", 1}, {"gpHandle", 2}};

// A colour-like value: a name or any number.
const TIdent TintIdents[] = {{"tnRed", 0x0000FF}, {"tnSystem", TColor(0x8000000F)}};

// The setters of this class store the value and then add the property's name to Journal, so a test
// can check the order of the reader's calls as well as their results. The two events have no
// setter and leave no entry. Its pointers to other components are plain references: the root of
// the layout owns the gadgets.
class TGadget : public TComponent {
    DECLARE_CLASS(TGadget, TComponent)
public:
    explicit TGadget(TComponent* owner) : TComponent(owner)
    {
        // Font.Name and the other nested properties are set on the font itself, past the gadget's
        // setters, so the font's change notice is what brings them into Journal. The lambda holds
        // this, which lasts as long as the font does because the font is a member.
        Font.OnChange = [this] { Journal.push_back("Font"); };
    }
    static void RegisterProperties(TPropertyTable& table);
    // Defined further down, once TGadgetBox and TGadgetRoot are complete types, because it asks
    // about both.
    void SetParentComponent(TComponent* container) override;

    void SetSize(Integer value)
    {
        if (value < 0) throw EInvalidOperation("a gadget's size cannot be negative");
        Size = value;
        Journal.push_back("Size");
    }
    void SetEnabled(bool value)
    {
        Enabled = value;
        Journal.push_back("Enabled");
    }
    void SetCaption(const AnsiString& value)
    {
        Caption = value;
        Journal.push_back("Caption");
    }
    void SetShape(TGadgetShape value)
    {
        Shape = value;
        Journal.push_back("Shape");
    }
    // The parameter is a signed Integer although a layout may write the value as an unsigned one:
    // 0xFFFFFFFF arrives here as -1.
    void SetTint(Integer value)
    {
        Tint = value;
        Journal.push_back("Tint");
    }
    void SetParts(TGadgetParts value)
    {
        Parts = value;
        Journal.push_back("Parts");
    }
    void SetLines(const std::vector<AnsiString>& value)
    {
        Lines = value;
        Journal.push_back("Lines");
    }
    void SetData(const std::vector<Byte>& value)
    {
        Data = value;
        Journal.push_back("Data");
    }
    // The reader calls this after the other properties of the layout, when the named component is
    // sure to exist. A gadget may be given itself.
    void SetBuddy(TGadget* value)
    {
        Buddy = value;
        Journal.push_back("Buddy");
    }
    // Hands out the member, which the gadget goes on owning. There is no setter to go with it, so
    // a layout reaches the font by its nested properties and "Font = 1" is refused.
    TFont* GetFont() { return &Font; }

    // A property that is set twice stands here twice, and Font stands once for each nested
    // property that changed it.
    std::vector<std::string> Journal;  // the properties in the order in which they were set
    Integer Size = 0;
    bool Enabled = false;
    AnsiString Caption;
    TGadgetShape Shape = TGadgetShape::gsRound;
    Integer Tint = 0;
    TGadgetParts Parts;
    std::vector<AnsiString> Lines;
    std::vector<Byte> Data;
    TFont Font;
    TGadget* Buddy = nullptr;
    // The events are registered by their address as members, so the reader binds them without a
    // call that Journal could note. An event that the layout leaves out stays empty and tests as
    // false.
    TNotifyEvent OnPoke;
    TKeyEvent OnKey;
    // Where SetParentComponent put the gadget, a box or the root. This is apart from ownership: a
    // gadget inside a box still has the root as its Owner.
    TComponent* Container = nullptr;
};
DEFINE_CLASS(TGadget)

void TGadget::RegisterProperties(TPropertyTable& table)
{
    // Ties the names that a layout uses to the setters. The kind chosen here decides which values
    // are taken. Shape and Tint are both enumerations, but the WordRange argument lets Tint take a
    // number as well: "Tint = 255" is read, while "Shape = 1" is a fault. A component reference is
    // checked against the class of the setter's parameter, so Buddy refuses a TGadgetBox.
    TProperties<TGadget>(table)
        .Integer("Size", &TGadget::SetSize)
        .Boolean("Enabled", &TGadget::SetEnabled)
        .String("Caption", &TGadget::SetCaption)
        .Enum("Shape", &TGadget::SetShape, ShapeIdents)
        .Enum("Tint", &TGadget::SetTint, TintIdents, WordRange)
        .Set("Parts", &TGadget::SetParts, PartIdents)
        .Strings("Lines", &TGadget::SetLines)
        .Bytes("Data", &TGadget::SetData)
        .Object("Font", &TGadget::GetFont)
        .Event("OnPoke", &TGadget::OnPoke)
        .Event("OnKey", &TGadget::OnKey)
        .Component("Buddy", &TGadget::SetBuddy);
}

// A gadget with one more property than its parent class.
class TGadgetPlus : public TGadget {
    DECLARE_CLASS(TGadgetPlus, TGadget)
public:
    using TGadget::TGadget;
    static void RegisterProperties(TPropertyTable& table)
    {
        // Adds just the new property. Size, OnPoke and the rest are found through the parent
        // class, so one layout entry can set Weight and Size together.
        TProperties<TGadgetPlus>(table).Integer("Weight", &TGadgetPlus::SetWeight);
    }
    // Unlike the setters of TGadget, this one writes nothing to Journal.
    void SetWeight(Integer value) { Weight = value; }
    Integer Weight = 0;
};
DEFINE_CLASS(TGadgetPlus)

class TGadgetBox : public TComponent {
    DECLARE_CLASS(TGadgetBox, TComponent)
public:
    using TComponent::TComponent;
    void SetParentComponent(TComponent* container) override;
    TComponent* Container = nullptr;
    // The components put straight into this box, in the order in which they came. What an inner
    // box holds is in that box's own list. The pointers do not own: the root frees the components.
    std::vector<TComponent*> Held;
};
DEFINE_CLASS(TGadgetBox)

// Goes into no container.
class TOddment : public TComponent {
    // SetParentComponent is not overridden, so the one of TComponent runs and refuses. This is how
    // the case "container refuses" gets its message, "a TGadgetRoot cannot hold a TOddment".
    DECLARE_CLASS(TOddment, TComponent)
public:
    using TComponent::TComponent;
};
DEFINE_CLASS(TOddment)

// Has no instances of its own.
class TGadgetBase : public TComponent {
    DECLARE_CLASS(TGadgetBase, TComponent)
public:
    using TComponent::TComponent;
    // A pure virtual method makes the class abstract, so that a layout which asks for a
    // TGadgetBase gets as far as the creation and fails there.
    virtual void Spin() = 0;
};
DEFINE_CLASS(TGadgetBase)

struct TKeyCall {
    TObject* Sender;
    // The key as the handler received it, copied before the handler sets the caller's variable to
    // 0.
    Word Key;
    TShiftState Shift;
};

// The class that most of the layouts here are read into. Its published fields do two jobs: they
// take the created components by name, and their types are the classes that a layout may create. A
// TGadgetPlus is refused in this root because no field has that type, though it derives from
// TGadget.
class TGadgetRoot : public TComponent {
    DECLARE_CLASS(TGadgetRoot, TComponent)
public:
    using TComponent::TComponent;
    static void RegisterProperties(TPropertyTable& table)
    {
        TProperties<TGadgetRoot>(table).String("Title", &TGadgetRoot::SetTitle);
    }
    static void Publish(TPublishedTable& table);

    void SetTitle(const AnsiString& value) { Title = value; }
    // The parameters decide which events a handler fits. This one matches TNotifyEvent, so a
    // layout may bind it to OnPoke but not to OnKey.
    void GadgetPoke(TObject* sender) { Pokes.push_back(sender); }
    void GadgetKey(TObject* sender, Word& key, TShiftState shift)
    {
        // Noted before the key is cleared, or the test would find 0 here in place of the key that
        // was sent.
        Keys.push_back({sender, key, shift});
        key = 0;  // taken: the caller sees the change
    }

    // The reader fills these fields by the names published below. Null means that the layout
    // created no component of that name. The components belong to the root through their Owner, so
    // the fields are not deleted.
    TGadget* Gadget1 = nullptr;
    TGadget* Gadget2 = nullptr;
    TGadget* Gadget3 = nullptr;
    TGadgetBox* Box1 = nullptr;
    // This field makes TOddment a class that the root knows. Without it the layout would fail
    // earlier, with "not the class of any field", and the container's refusal would go untested.
    TOddment* Odd1 = nullptr;
    // As with Odd1, the field lets an abstract class pass the check of the class, so that the
    // failure to create it is what gets reported.
    TGadgetBase* Base1 = nullptr;

    AnsiString Title;
    std::vector<TObject*> Pokes;
    std::vector<TKeyCall> Keys;
};
DEFINE_CLASS(TGadgetRoot)

void TGadgetRoot::Publish(TPublishedTable& table)
{
    // The member pointers carry the types, so the reader can say that field Gadget1 is a TGadget
    // or that GadgetKey is a TKeyEvent handler. Method names are closed to components: one called
    // gadgetpoke is refused. The order shows as well: when a layout creates Gadget1 alone, the
    // field reported as missing is Gadget2, the next in this list.
    TPublished<TGadgetRoot>(table)
        .Field("Gadget1", &TGadgetRoot::Gadget1)
        .Field("Gadget2", &TGadgetRoot::Gadget2)
        .Field("Gadget3", &TGadgetRoot::Gadget3)
        .Field("Box1", &TGadgetRoot::Box1)
        .Field("Odd1", &TGadgetRoot::Odd1)
        .Field("Base1", &TGadgetRoot::Base1)
        .Method("GadgetPoke", &TGadgetRoot::GadgetPoke)
        .Method("GadgetKey", &TGadgetRoot::GadgetKey);
}

// A root derived from another, as a window class derived from a window class.
class TGadgetRootPlus : public TGadgetRoot {
    DECLARE_CLASS(TGadgetRootPlus, TGadgetRoot)
public:
    using TGadgetRoot::TGadgetRoot;
    // Publishes what this class adds. The fields and handlers of TGadgetRoot are found through the
    // ancestor, so PlusPoke and GadgetPoke can both be bound in one layout.
    static void Publish(TPublishedTable& table)
    {
        TPublished<TGadgetRootPlus>(table)
            .Field("Extra", &TGadgetRootPlus::Extra)
            .Method("PlusPoke", &TGadgetRootPlus::PlusPoke);
    }
    void PlusPoke(TObject* sender) { PlusPokes.push_back(sender); }

    // Being of type TGadgetPlus, this field opens that class to layouts of this root, and a
    // TGadgetPlus may then go into Gadget1 too.
    TGadgetPlus* Extra = nullptr;
    std::vector<TObject*> PlusPokes;
};
DEFINE_CLASS(TGadgetRootPlus)

bool IsContainer(TComponent* container)
{
    // InheritsFrom takes derived classes in, so a TGadgetRootPlus counts as a container. The
    // pointer is used at once and must not be null.
    return container->InheritsFrom(TGadgetRoot::classid()) || container->InheritsFrom(TGadgetBox::classid());
}

void TGadget::SetParentComponent(TComponent* container)
{
    // A component that is neither a root nor a box goes to the inherited method, the one that
    // refuses a TOddment, before anything is recorded here.
    if (!IsContainer(container)) inherited::SetParentComponent(container);
    Container = container;
    // For the root the cast gives null, and Container alone records the place. For a box both
    // sides are recorded: the gadget knows its box, and the box lists the gadget.
    if (auto* box = dynamic_cast<TGadgetBox*>(container)) box->Held.push_back(this);
}

// The same steps as for a gadget, which lets boxes nest: Inner goes into Box1, where it is listed
// in Held after Gadget2.
void TGadgetBox::SetParentComponent(TComponent* container)
{
    if (!IsContainer(container)) inherited::SetParentComponent(container);
    Container = container;
    if (auto* box = dynamic_cast<TGadgetBox*>(container)) box->Held.push_back(this);
}

// ---------------------------------------------------------------------------------------------
// Reading

template <class Root> class Reading : public testing::Test {
protected:
    // Parses and reads in one go, with the name that messages give the layout. Created is copied
    // after the reading, so when that raises it stays empty, and a test of a fault has to look at
    // the root's own components.
    void Read(const std::string& text)
    {
        TLayoutReader reader(Root_.get(), "TGADGETROOT");
        reader.Read(ParseLayout(text, "TGADGETROOT"));
        Created = reader.Created();
    }
    // Created without an owner, so this pointer is what frees it, and the components that it owns
    // go with it. The underscore keeps the member apart from the template parameter Root.
    std::unique_ptr<Root> Root_{CreateComponent<Root>(nullptr)};
    std::vector<TComponent*> Created;
};
using LayoutReading = Reading<TGadgetRoot>;
using DerivedRootReading = Reading<TGadgetRootPlus>;

TEST_F(LayoutReading, PropertiesAreSetInTheOrderStoredWithTheirValues)
{
    // The caption mixes two spellings. "\\xE9" reaches the parser as an escape in the layout's
    // text, while "\xE2\x82\xAC" is already the three UTF-8 bytes of the euro sign, which become
    // the single byte 0x80. Size stands at both ends of the entry to show that a repeated property
    // is set again in its place.
    Read(
        "Root : TGadgetRoot {\n"
        "    Title = \"Gadgets\"\n"
        "    Gadget1 : TGadget {\n"
        "        Caption = \"Lid \\xE9 \xE2\x82\xAC\"\n"
        "        Size = 12\n"
        "        Enabled = True\n"
        "        Shape = gsStar\n"
        "        Tint = tnSystem\n"
        "        Parts = [gpLid, gpHandle]\n"
        "        Lines = (\"one\" \"\" \"three\")\n"
        "        Data = <01 FF>\n"
        "        Font.Name = \"Arial\"\n"
        "        Font.Style = [fsBold, fsStrikeOut]\n"
        "        Font.Color = clBtnFace\n"
        "        Font.Height = -13\n"
        "        Size = 13\n"
        "    }\n"
        "}\n");
    EXPECT_EQ(Root_->Name().str(), "Root");
    EXPECT_EQ(Root_->Title.str(), "Gadgets");
    TGadget* g = Root_->Gadget1;
    ASSERT_NE(g, nullptr);
    // Font appears four times, for Name, Style, Color and Height. Title is missing because it was
    // set on the root.
    EXPECT_EQ(g->Journal, (std::vector<std::string>{"Caption", "Size", "Enabled", "Shape", "Tint", "Parts", "Lines",
                                                    "Data", "Font", "Font", "Font", "Font", "Size"}));
    EXPECT_EQ(g->Caption.str(), "Lid \xE9 \x80");  // an escape, and UTF-8 text in code page 1252
    EXPECT_EQ(g->Size, 13);                        // the later value wins
    EXPECT_TRUE(g->Enabled);
    EXPECT_EQ(g->Shape, TGadgetShape::gsStar);
    EXPECT_EQ(g->Tint, TColor(0x8000000F));
    EXPECT_EQ(g->Parts, (TGadgetParts{TGadgetPart::gpLid, TGadgetPart::gpHandle}));
    ASSERT_EQ(g->Lines.size(), 3u);
    // An empty string keeps its place in the list, or "three" would have moved up to index 1.
    EXPECT_EQ(g->Lines[1].str(), "");
    EXPECT_EQ(g->Lines[2].str(), "three");
    EXPECT_EQ(g->Data, (std::vector<Byte>{0x01, 0xFF}));
    EXPECT_EQ(g->Font.Name().str(), "Arial");
    EXPECT_EQ(g->Font.Style(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsStrikeOut}));
    EXPECT_EQ(g->Font.Color(), clBtnFace);
    EXPECT_EQ(g->Font.Height(), -13);
}

// A layout is parsed once for its class and read into each of its windows: every window gets
// every value on its own objects, the nested ones among them.
TEST(LayoutRereading, EachRootThatReadsOneParsedLayoutGetsEveryValue)
{
    // Both readings share this one const layout, so whatever a reading worked out for the first
    // root and kept would show as a wrong object in the second.
    const TLayoutObject layout =
        ParseLayout("Root : TGadgetRoot { Title = \"Gadgets\" Gadget1 : TGadget { Size = 7 Font.Name = \"Arial\" } }",
                    "TGADGETROOT");
    std::unique_ptr<TGadgetRoot> first(CreateComponent<TGadgetRoot>(nullptr));
    std::unique_ptr<TGadgetRoot> second(CreateComponent<TGadgetRoot>(nullptr));
    // Both roots are read before either is checked, so a second reading that wrote into the first
    // root's objects would be noticed.
    for (TGadgetRoot* root : {first.get(), second.get()}) TLayoutReader(root, "TGADGETROOT").Read(layout);
    for (TGadgetRoot* root : {first.get(), second.get()}) {
        EXPECT_EQ(root->Title.str(), "Gadgets");
        ASSERT_NE(root->Gadget1, nullptr);
        EXPECT_EQ(root->Gadget1->Size, 7);
        EXPECT_EQ(root->Gadget1->Font.Name().str(), "Arial");
    }
    EXPECT_NE(first->Gadget1, second->Gadget1);
}

TEST_F(LayoutReading, NumbersAndFalseValuesAreTakenAsWritten)
{
    // False, 0 and the empty set are also what a new gadget starts with. Setting Enabled to True
    // first shows that the False after it is carried out and not passed over as a default.
    Read(
        "Root : TGadgetRoot { Gadget1 : TGadget { Enabled = True Enabled = False Tint = 0xFFFFFFFF Size = 0 "
        "Parts = [] Font.Color = 0x00123456 } Gadget2 : TGadget { Tint = 255 } }");
    TGadget* g = Root_->Gadget1;
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->Enabled);
    EXPECT_EQ(g->Tint, -1);  // all 32 bits
    EXPECT_TRUE(g->Parts.Empty());
    // The last entry of Journal is the font's, since Font.Color ends the layout of this gadget.
    EXPECT_EQ(g->Journal.back(), "Font");
    EXPECT_EQ(g->Font.Color(), 0x123456);
    EXPECT_EQ(Root_->Gadget2->Tint, 255);
}

TEST_F(LayoutReading, ComponentsAreCreatedInOrderOwnedByTheRootNamedAndPutInTheirContainers)
{
    // The layout is walked depth first: a box comes before its contents, and its contents before
    // the box's next neighbour. Box1 is thus followed by Gadget2, Inner and Gadget3, and Gadget1
    // comes fifth.
    Read(
        "Root : TGadgetRoot {\n"
        "    Box1 : TGadgetBox {\n"
        "        Gadget2 : TGadget { }\n"
        "        Inner : TGadgetBox { Gadget3 : TGadget { } }\n"
        "    }\n"
        "    Gadget1 : TGadget { }\n"
        "    Spare : TGadget { }\n"
        "}\n");
    std::vector<std::string> names;
    for (TComponent* c : Created) {
        names.push_back(c->Name().str());
        EXPECT_EQ(c->Owner(), Root_.get()) << c->Name().str();
        EXPECT_TRUE(c->Loading()) << c->Name().str();  // until the caller completes the loading
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Box1", "Gadget2", "Inner", "Gadget3", "Gadget1", "Spare"}));
    ASSERT_EQ(Root_->ComponentCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Root_->Components(i), Created[std::size_t(i)]);

    // Fields take the components of their names; a component without a field is only owned.
    ASSERT_EQ(Root_->Box1, Created[0]);
    ASSERT_EQ(Root_->Gadget2, Created[1]);
    ASSERT_EQ(Root_->Gadget3, Created[3]);
    ASSERT_EQ(Root_->Gadget1, Created[4]);
    EXPECT_EQ(Root_->FindComponent("Spare"), Created[5]);
    // A plain reading accepts a layout that leaves fields empty. The demand that every field has
    // its component comes with ReadLayoutResource.
    EXPECT_EQ(Root_->Odd1, nullptr);

    // Inner has no field in the root, so it is taken from the list of created components, where it
    // is third.
    auto* inner = static_cast<TGadgetBox*>(Created[2]);
    EXPECT_EQ(Root_->Box1->Container, Root_.get());
    EXPECT_EQ(Root_->Box1->Held, (std::vector<TComponent*>{Root_->Gadget2, inner}));
    EXPECT_EQ(inner->Container, Root_->Box1);
    EXPECT_EQ(Root_->Gadget3->Container, inner);
    EXPECT_EQ(Root_->Gadget1->Container, Root_.get());
}

TEST_F(LayoutReading, AnEventIsBoundToTheRootsMethodOfThatNameAndCallsItWithTheSender)
{
    Read(
        "Root : TGadgetRoot {\n"
        "    Gadget1 : TGadget { OnPoke = GadgetPoke OnKey = GadgetKey }\n"
        "    Gadget2 : TGadget { OnPoke = GadgetPoke }\n"
        "}\n");
    TGadget* first = Root_->Gadget1;
    TGadget* second = Root_->Gadget2;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->OnPoke);
    // Data is the object that the handler is called on: the root, whichever gadget raises the
    // event.
    EXPECT_EQ(first->OnPoke.Data, Root_.get());
    EXPECT_FALSE(second->OnKey);

    first->OnPoke(first);
    second->OnPoke(second);
    EXPECT_EQ(Root_->Pokes, (std::vector<TObject*>{first, second}));

    // A variable rather than a plain 13, because the handler takes the key by reference and
    // changes it.
    Word key = 13;
    first->OnKey(first, key, TShiftState{TShiftFlag::ssShift});
    ASSERT_EQ(Root_->Keys.size(), 1u);
    EXPECT_EQ(Root_->Keys[0].Sender, first);
    EXPECT_EQ(Root_->Keys[0].Key, 13);
    EXPECT_EQ(Root_->Keys[0].Shift, TShiftState{TShiftFlag::ssShift});
    EXPECT_EQ(key, 0);  // the handler's change reaches the caller
}

TEST_F(LayoutReading, AReferenceIsResolvedOnceEveryComponentExists)
{
    Read(
        "Root : TGadgetRoot {\n"
        "    Gadget1 : TGadget { Buddy = Gadget3 Size = 1 }\n"
        "    Box1 : TGadgetBox { Gadget3 : TGadget { Buddy = gadget1 } }\n"
        "    Gadget2 : TGadget { Buddy = Gadget2 }\n"
        "}\n");
    ASSERT_TRUE(Root_->Gadget1 && Root_->Gadget2 && Root_->Gadget3);
    EXPECT_EQ(Root_->Gadget1->Buddy, Root_->Gadget3);  // defined later in the layout
    EXPECT_EQ(Root_->Gadget3->Buddy, Root_->Gadget1);  // names match in any case
    EXPECT_EQ(Root_->Gadget2->Buddy, Root_->Gadget2);
    // Buddy is written before Size but set after it: references wait until the whole layout has
    // been created, which is what lets one point forward to Gadget3.
    EXPECT_EQ(Root_->Gadget1->Journal, (std::vector<std::string>{"Size", "Buddy"}));
}

// Names of components match in any case, and so a field takes its component's.
TEST_F(LayoutReading, AFieldTakesTheComponentOfItsNameInAnyCase)
{
    Read("Root : TGadgetRoot { gADGET1 : TGadget { } }");
    ASSERT_NE(Root_->Gadget1, nullptr);
    // The field is matched without regard to case, while the component keeps the spelling of the
    // layout.
    EXPECT_EQ(Root_->Gadget1->Name().str(), "gADGET1");
}

TEST_F(DerivedRootReading, ADerivedRootUsesItsOwnAndItsAncestorsFieldsAndHandlers)
{
    Read(
        "Root : TGadgetRootPlus {\n"
        "    Gadget1 : TGadgetPlus { Weight = 4 Size = 2 OnPoke = PlusPoke }\n"
        "    Extra : TGadgetPlus { OnPoke = GadgetPoke }\n"
        "}\n");
    ASSERT_NE(Root_->Gadget1, nullptr);  // a field of a base class may hold a derived class
    EXPECT_EQ(Root_->Gadget1->ClassType(), TGadgetPlus::classid());
    // The field is typed as the base class, which has no Weight. The check of ClassType above
    // shows that the object is a TGadgetPlus.
    EXPECT_EQ(static_cast<TGadgetPlus*>(Root_->Gadget1)->Weight, 4);
    EXPECT_EQ(Root_->Gadget1->Size, 2);
    ASSERT_NE(Root_->Extra, nullptr);

    Root_->Gadget1->OnPoke(Root_->Gadget1);
    Root_->Extra->OnPoke(Root_->Extra);
    // Each call lands in the list of its own handler, so these two lists show that PlusPoke and
    // GadgetPoke were bound to the right gadgets.
    EXPECT_EQ(Root_->PlusPokes, (std::vector<TObject*>{Root_->Gadget1}));
    EXPECT_EQ(Root_->Pokes, (std::vector<TObject*>{Root_->Extra}));
}

// ---------------------------------------------------------------------------------------------
// Faults

struct TBadLayout {
    const char* What;
    std::string Text;
    std::string Message;  // after "layout TGADGETROOT, "
};

// The entries on line 2, inside the root.
std::string InRoot(const std::string& entries) { return "Root : TGadgetRoot {\n" + entries + "\n}\n"; }
// One property of Gadget1 on line 3.
std::string InGadget(const std::string& property) { return InRoot("Gadget1 : TGadget {\n" + property + "\n}"); }

// Reads the text into a root of its own and returns the message of the EReadError raised. The
// root is destroyed with whatever was created before the fault: the sanitizer build checks
// that nothing leaks and nothing is freed twice.
std::string ReadError(const std::string& text)
{
    // A new root for every text, so that the names and components of one case cannot disturb the
    // next.
    std::unique_ptr<TGadgetRoot> root(CreateComponent<TGadgetRoot>(nullptr));
    // Parsed outside the try block: a text with a fault of syntax raises out of this function and
    // fails the test, and cannot pass for a message of the reader.
    TLayoutObject layout = ParseLayout(text, "TGADGETROOT");
    try {
        TLayoutReader(root.get(), "TGADGETROOT").Read(layout);
    } catch (const EReadError& e) {
        return e.Message().str();
    }
    // No expected message can equal this, since each begins with "layout TGADGETROOT, ", so a
    // fault that goes unnoticed fails its case.
    return "no error";
}

TEST(LayoutReaderErrors, EachFaultIsReportedWithItsPlace)
{
    const TBadLayout cases[] = {
        // The root and the classes
        {"root of another class", "Root : TGadget { }",
         "line 1, column 1: the layout describes a TGadget, not a TGadgetRoot"},
        {"root of a derived class", "Root : TGadgetRootPlus { }",
         "line 1, column 1: the layout describes a TGadgetRootPlus, not a TGadgetRoot"},
        {"class of no field", InRoot("X : TStringList { }"),
         "line 2, column 1: class TStringList is not the class of any field of TGadgetRoot"},
        {"component class of no field", InRoot("X : TComponent { }"),
         "line 2, column 1: class TComponent is not the class of any field of TGadgetRoot"},
        {"class of a derived root's field only", InRoot("X : TGadgetPlus { }"),
         "line 2, column 1: class TGadgetPlus is not the class of any field of TGadgetRoot"},
        {"field of another class", InRoot("Gadget1 : TGadgetBox { }"),
         "line 2, column 1: field Gadget1 of TGadgetRoot is a TGadget, not a TGadgetBox"},
        {"class without instances", InRoot("Base1 : TGadgetBase { }"),
         "line 2, column 1: Base1: cannot create an instance of TGadgetBase: it is not a component class that takes an "
         "owner"},
        {"duplicate name", InRoot("Gadget1 : TGadget { }\ngadget1 : TGadget { }"),
         "line 3, column 1: gadget1: Gadget1 (a TGadget) already has the name gadget1"},
        {"duplicate name in a container", InRoot("Box1 : TGadgetBox { Gadget1 : TGadget { } }\nGadget1 : TGadget { }"),
         "line 3, column 1: Gadget1: Gadget1 (a TGadget) already has the name Gadget1"},
        {"named like the root", InRoot("ROOT : TGadget { }"),
         "line 2, column 1: a component cannot take the name ROOT: the TGadgetRoot itself has it"},
        {"named like a handler", InRoot("Box1 : TGadgetBox { gadgetpoke : TGadget { } }"),
         "line 2, column 21: a component cannot take the name gadgetpoke: it names a handler of TGadgetRoot"},
        {"field in another case of another class", InRoot("gadget1 : TGadgetBox { }"),
         "line 2, column 1: field gadget1 of TGadgetRoot is a TGadget, not a TGadgetBox"},
        {"container refuses", InRoot("Odd1 : TOddment { }"),
         "line 2, column 1: Odd1: a TGadgetRoot cannot hold a TOddment"},

        // Property names
        {"no such property", InGadget("Weight = 1"), "line 3, column 1: TGadget has no property 'Weight'"},
        {"no such root property", InRoot("Colour = 1"), "line 2, column 1: TGadgetRoot has no property 'Colour'"},
        {"no such nested property", InGadget("Font.Colour = clBlack"),
         "line 3, column 1: TFont has no property 'Colour'"},
        {"no such object", InGadget("Fnt.Name = \"x\""), "line 3, column 1: TGadget has no property 'Fnt'"},
        {"path through a plain property", InGadget("Size.Low = 1"),
         "line 3, column 1: 'Size' of TGadget has no nested properties"},
        {"object given a value", InGadget("Font = 1"),
         "line 3, column 8: 'Font' is set through its own properties, as Font.Name = ..."},

        // Values of the wrong kind
        {"integer given a string", InGadget("Size = \"x\""), "line 3, column 8: 'Size' takes an integer, not a string"},
        {"integer given an identifier", InGadget("Size = gsRound"),
         "line 3, column 8: 'Size' takes an integer, not an identifier"},
        {"boolean given an integer", InGadget("Enabled = 1"),
         "line 3, column 11: 'Enabled' takes True or False, not an integer"},
        {"boolean given another identifier", InGadget("Enabled = true"),
         "line 3, column 11: 'Enabled' takes True or False, not 'true'"},
        {"string given an integer", InGadget("Caption = 1"),
         "line 3, column 11: 'Caption' takes a string, not an integer"},
        {"string given a list", InGadget("Caption = (\"a\")"),
         "line 3, column 11: 'Caption' takes a string, not a list of strings"},
        {"enumeration given a string", InGadget("Shape = \"gsRound\""),
         "line 3, column 9: 'Shape' takes an identifier, not a string"},
        {"enumeration given an integer", InGadget("Shape = 1"),
         "line 3, column 9: 'Shape' takes an identifier, not an integer"},
        {"enumeration or number given a string", InGadget("Tint = \"red\""),
         "line 3, column 8: 'Tint' takes an identifier or an integer, not a string"},
        {"enumeration or number given a set", InGadget("Tint = [tnRed]"),
         "line 3, column 8: 'Tint' takes an identifier or an integer, not a set"},
        {"set given an identifier", InGadget("Parts = gpLid"),
         "line 3, column 9: 'Parts' takes a set, not an identifier"},
        {"list given a string", InGadget("Lines = \"one\""),
         "line 3, column 9: 'Lines' takes a list of strings, not a string"},
        {"binary data given a list", InGadget("Data = (\"a\")"),
         "line 3, column 8: 'Data' takes binary data, not a list of strings"},
        {"binary data given a string", InGadget("Data = \"\\x01\""),
         "line 3, column 8: 'Data' takes binary data, not a string"},
        {"event given a string", InGadget("OnPoke = \"GadgetPoke\""),
         "line 3, column 10: 'OnPoke' takes a handler name, not a string"},
        {"reference given an integer", InGadget("Buddy = 3"),
         "line 3, column 9: 'Buddy' takes a component name, not an integer"},
        {"nested integer given a string", InGadget("Font.Height = \"big\""),
         "line 3, column 15: 'Font.Height' takes an integer, not a string"},

        // Identifiers that are not among the property's
        {"unknown enumeration value", InGadget("Shape = gsOval"),
         "line 3, column 9: 'gsOval' is not a value of 'Shape' (one of gsRound, gsSquare, gsStar)"},
        {"enumeration value in another case", InGadget("Shape = gsround"),
         "line 3, column 9: 'gsround' is not a value of 'Shape' (one of gsRound, gsSquare, gsStar)"},
        {"unknown name of a number", InGadget("Tint = tnBlue"),
         "line 3, column 8: 'tnBlue' is not a value of 'Tint' (one of tnRed, tnSystem)"},
        {"unknown set member", InGadget("Parts = [gpLid, gpWheel]"),
         "line 3, column 9: 'gpWheel' is not a member of 'Parts' (one of gpLid, gpBase, gpHandle)"},
        {"unknown nested set member", InGadget("Font.Style = [fsBold, fsHeavy]"),
         "line 3, column 14: 'fsHeavy' is not a member of 'Font.Style' (one of fsBold, fsItalic, fsUnderline, "
         "fsStrikeOut)"},

        // Handlers
        {"handler not published", InGadget("OnPoke = Missing"),
         "line 3, column 10: TGadgetRoot publishes no method 'Missing'"},
        {"handler of a derived root only", InGadget("OnPoke = PlusPoke"),
         "line 3, column 10: TGadgetRoot publishes no method 'PlusPoke'"},
        {"key handler for a notification", InGadget("OnPoke = GadgetKey"),
         "line 3, column 10: GadgetKey is a TKeyEvent handler, but OnPoke is a TNotifyEvent"},
        {"notification handler for a key", InGadget("OnKey = GadgetPoke"),
         "line 3, column 9: GadgetPoke is a TNotifyEvent handler, but OnKey is a TKeyEvent"},

        // References
        {"reference to no component", InGadget("Buddy = Nobody"),
         "line 3, column 9: there is no component named 'Nobody'"},
        {"reference to a component of another class",
         InRoot("Gadget1 : TGadget { Buddy = Box1 }\nBox1 : TGadgetBox { }"),
         "line 2, column 29: Box1 is a TGadgetBox, but 'Buddy' takes a TGadget"},

        // Names and values quoted cut to a readable length, saying where
        {"a long property name", InGadget(std::string(100, 'W') + " = 1"),
         "line 3, column 1: TGadget has no property '" + std::string(60, 'W') +
             "...' (cut after 60 of its 100 characters)"},
        {"a long class name", InRoot("X : T" + std::string(99, 'C') + " { }"),
         "line 2, column 1: class T" + std::string(59, 'C') +
             "... (cut after 60 of its 100 characters) is not the class of any field of TGadgetRoot"},
        {"a long value", InGadget("Shape = " + std::string(70, 'g')),
         "line 3, column 9: '" + std::string(60, 'g') +
             "...' (cut after 60 of its 70 characters) is not a value of "
             "'Shape' (one of gsRound, gsSquare, gsStar)"},
        {"a long number written", InGadget("Font.Height = " + std::string(70, '0') + "40000"),
         "line 3, column 15: 'Font.Height' takes an integer from -4096 to 4096, not " + std::string(60, '0') +
             "... (cut after 60 of its 75 characters)"},
        {"a long duplicate name",
         InRoot(std::string(61, 'D') + " : TGadget { }\n" + std::string(61, 'D') + " : TGadget { }"),
         "line 3, column 1: " + std::string(60, 'D') + "... (cut after 60 of its 61 characters): " +
             std::string(60, 'D') + "... (cut after 60 of its 61 characters) (a TGadget) already has the name " +
             std::string(60, 'D') + "... (cut after 60 of its 61 characters)"},

        // A setter that refuses its value
        {"value refused", InGadget("Size = -1"), "line 3, column 8: Size: a gadget's size cannot be negative"},
    };
    // EXPECT_EQ lets the remaining cases run after a failure, and What tells which one failed.
    for (const TBadLayout& c : cases) EXPECT_EQ(ReadError(c.Text), "layout TGADGETROOT, " + c.Message) << c.What;
}

TEST_F(LayoutReading, WhatWasCreatedBeforeAFaultStaysOwnedByTheRoot)
{
    // Gadget2 fails on its Size, by which time three components exist. The checks below show the
    // order of the steps: a component has its owner, its field and its container before its
    // properties are read.
    EXPECT_THROW(Read(InRoot("Gadget1 : TGadget { }\nBox1 : TGadgetBox { Gadget2 : TGadget { Size = \"x\" } }")),
                 EReadError);
    ASSERT_EQ(Root_->ComponentCount(), 3);
    ASSERT_NE(Root_->Gadget2, nullptr);
    EXPECT_EQ(Root_->Components(0), Root_->Gadget1);
    EXPECT_EQ(Root_->Components(2), Root_->Gadget2);
    EXPECT_EQ(Root_->Gadget2->Container, Root_->Box1);
}

// ---------------------------------------------------------------------------------------------
// Layout resources

TEST(LayoutResource, AClassWithoutALayoutResourceRaisesNamingIt)
{
    // The resource's name is the class name in capitals. The derived root is looked up under its
    // own name, not under that of its parent class.
    const std::pair<TClass, std::string> cases[] = {{TGadgetRoot::classid(), "TGADGETROOT"},
                                                    {TGadgetRootPlus::classid(), "TGADGETROOTPLUS"}};
    for (const auto& [cls, resource] : cases) {
        std::unique_ptr<TComponent> root(cls->Create(nullptr));
        const std::string name = AnsiString(cls->ClassName()).str();
        try {
            ReadLayoutResource(root.get());
            ADD_FAILURE() << name << " found a layout";
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message().str(), "the layout " + resource + " of " + name + " is not in the program");
        }
        // The search for the resource fails before anything is created, so the root is left empty.
        EXPECT_EQ(root->ComponentCount(), 0);
    }
}

// A compiled layout names its source file, and its places are the source's: the first line, which
// names the file, is not counted. Without that line the resource is named.
TEST(LayoutResource, MessagesNameTheSourceFileThatTheCompiledLayoutNames)
{
    const struct {
        const char* What;
        std::string Text;
        std::string Message;
    } cases[] = {
        {"a fault of the reader", "#source gadgets/Root.layout\n" + InGadget("Weight = 1"),
         "layout gadgets/Root.layout, line 3, column 1: TGadget has no property 'Weight'"},
        {"a fault of the parser", "#source gadgets/Root.layout\n" + InGadget("Size 1"),
         "layout gadgets/Root.layout, line 3, column 6: expected '=' after the property name Size, found '1'"},
        {"no source line", InGadget("Weight = 1"),
         "layout TGADGETROOT, line 3, column 1: TGadget has no property 'Weight'"},
        // A window's layout gives each field its component: the root's place names the one left out.
        {"a field left unassigned", "#source gadgets/Root.layout\n" + InRoot("Gadget1 : TGadget { }"),
         "layout gadgets/Root.layout, line 1, column 1: field Gadget2 of TGadgetRoot is a TGadget that the layout "
         "does not create: no component is named Gadget2"},
    };
    for (const auto& c : cases) {
        // Supplies the text under the name that ReadLayoutResource works out from the root's
        // class. It is declared before the root and so outlives it, and it is made anew for each
        // case.
        const TResourceBundle resource("TGADGETROOT", c.Text);
        std::unique_ptr<TComponent> root(TGadgetRoot::classid()->Create(nullptr));
        try {
            // The check for unassigned fields comes after the reading. The first three layouts
            // leave fields empty too, but their own fault is raised first; the last one reads
            // without a fault and so reaches the check.
            ReadLayoutResource(root.get());
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().str(), c.Message) << c.What;
        }
    }
}

}  // namespace
