#include "platform/core/LayoutReader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Ascii.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/Properties.h"
#include "platform/core/Published.h"
#include "platform/core/Resources.h"

namespace {

AnsiString NameOf(TClass cls) { return AnsiString(cls->ClassName()); }

// Names and values from the layout, cut where they run long.
AnsiString Quoted(std::string_view text) { return QuotedText(text); }
AnsiString Shown(std::string_view text) { return ShownText(text); }

// Compares names exactly, case included, and returns a pointer into the given table, or null where
// the name is absent.
const TIdent* FindIdent(TIdents idents, const std::string& name)
{
    auto found = std::find_if(idents.begin(), idents.end(), [&](const TIdent& i) { return i.Name == name; });
    return found == idents.end() ? nullptr : &*found;
}

// What a property of each kind takes, and what a layout's value of each kind is.
const char* KindName(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Integer: return "an integer";
    case TPropertyKind::Boolean: return "True or False";
    case TPropertyKind::String: return "a string";
    case TPropertyKind::Enum: return "an identifier";
    case TPropertyKind::Set: return "a set";
    case TPropertyKind::Strings: return "a list of strings";
    case TPropertyKind::Bytes: return "binary data";
    case TPropertyKind::Object: return "nested properties";
    case TPropertyKind::Event: return "a handler name";
    case TPropertyKind::Component: return "a component name";
    }
    return "a value";
}

// Borrows the wording for properties, so that both halves of a "takes ..., not ..." message speak
// of kinds in the same terms.
const char* KindName(TValueKind kind)
{
    switch (kind) {
    case TValueKind::Integer: return KindName(TPropertyKind::Integer);
    case TValueKind::String: return KindName(TPropertyKind::String);
    case TValueKind::Identifier: return KindName(TPropertyKind::Enum);
    case TValueKind::Set: return KindName(TPropertyKind::Set);
    case TValueKind::Strings: return KindName(TPropertyKind::Strings);
    case TValueKind::Bytes: return KindName(TPropertyKind::Bytes);
    }
    return "a value";
}

// The upper end of a 32-bit word reads best as its bits.
AnsiString RangeEnd(std::int64_t end)
{
    // With WordRange, the lower end prints as -2147483648 and the upper end, 4294967295, as
    // 0xFFFFFFFF. An end that fits an Integer stays decimal.
    return end > std::numeric_limits<Integer>::max() ? "0x" + Hex(std::uint64_t(end), 8) : std::to_string(end);
}

AnsiString IdentList(TIdents idents)
{
    AnsiString list;
    for (const TIdent& ident : idents) list += (list.IsEmpty() ? "" : ", ") + AnsiString(ident.Name);
    return list;
}

}  // namespace

namespace {

// Passes the container to a constructor that has no parameter for it. One slot per thread is
// enough, because it is filled just before the creation and emptied straight after.
thread_local TComponent* ContainerOfNewComponent = nullptr;

}  // namespace

// Reading also empties the slot, so a component that the constructor makes for itself cannot claim
// the same container.
TComponent* TakeContainerOfNewComponent() { return std::exchange(ContainerOfNewComponent, nullptr); }

TComponent* TLayoutReader::CreateIn(TClass cls, TComponent* container) const
{
    ContainerOfNewComponent = container;
    try {
        TComponent* component = cls->Create(FRoot);
        // A constructor that never asked leaves the container here; left in place, it would be
        // picked up by the next component created outside a layout.
        ContainerOfNewComponent = nullptr;
        return component;
    } catch (...) {
        ContainerOfNewComponent = nullptr;
        throw;
    }
}

TLayoutReader::TLayoutReader(TComponent* root, AnsiString source) : FRoot(root), FSource(std::move(source)) {}

void TLayoutReader::Fail(TLayoutPosition where, const AnsiString& what) const
{
    RaiseReadError("layout " + FSource, where, what);
}

void TLayoutReader::Read(const TLayoutObject& layout)
{
    if (layout.ClassName != FRoot->ClassName().operator AnsiString().str())
        Fail(layout.Where,
             "the layout describes a " + Shown(layout.ClassName) + ", not a " + NameOf(FRoot->ClassType()));
    FRoot->BeginLoading();
    try {
        FRoot->SetName(layout.Name);
    } catch (const Exception& e) {
        Fail(layout.Where, e.Message());
    }
    for (const TLayoutProperty& property : layout.Properties) ReadProperty(FRoot, property);
    for (const TLayoutObject& child : layout.Children) ReadComponent(child, FRoot);
    ResolveReferences();
}

// A component named like the root or like one of its handlers would make a layout whose names
// mean two things.
void TLayoutReader::CheckComponentName(const TLayoutObject& entry) const
{
    const TClass rootClass = FRoot->ClassType();
    if (SameTextIgnoringCase(entry.Name, FRoot->Name().str()))
        Fail(entry.Where,
             "a component cannot take the name " + Shown(entry.Name) + ": the " + NameOf(rootClass) + " itself has it");
    for (TClass cls = rootClass; cls; cls = cls->ClassParent())
        for (const TPublishedMethod& method : cls->OwnPublished().Methods())
            if (SameTextIgnoringCase(entry.Name, method.Name))
                Fail(entry.Where, "a component cannot take the name " + Shown(entry.Name) + ": it names a handler of " +
                                      NameOf(rootClass));
}

void TLayoutReader::CheckEveryFieldAssigned(const TLayoutObject& layout) const
{
    const TClass rootClass = FRoot->ClassType();
    for (const TPublishedField* field : TPublishedTable::AllFields(rootClass))
        if (!FRoot->FindComponent(field->Name))
            Fail(layout.Where, "field " + AnsiString(field->Name) + " of " + NameOf(rootClass) + " is a " +
                                   NameOf(field->FieldClass) +
                                   " that the layout does not create: no component is named " +
                                   AnsiString(field->Name));
}

void TLayoutReader::ReadComponent(const TLayoutObject& entry, TComponent* container)
{
    CheckComponentName(entry);
    TClass rootClass = FRoot->ClassType();
    TClass cls = TPublishedTable::FindComponentClass(rootClass, entry.ClassName);
    if (!cls)
        Fail(entry.Where, "class " + Shown(entry.ClassName) + " is not the class of any field of " + NameOf(rootClass));
    TComponent* component = nullptr;
    try {
        component = CreateIn(cls, container);
        FCreated.push_back(component);
        component->BeginLoading();
        component->SetName(entry.Name);
        if (const TPublishedField* field = TPublishedTable::FindField(rootClass, entry.Name)) {
            if (!cls->InheritsFrom(field->FieldClass))
                Fail(entry.Where, "field " + Shown(entry.Name) + " of " + NameOf(rootClass) + " is a " +
                                      NameOf(field->FieldClass) + ", not a " + NameOf(cls));
            field->Assign(FRoot, component);
        }
        component->SetParentComponent(container);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        Fail(entry.Where, Shown(entry.Name) + ": " + e.Message());
    }
    for (const TLayoutProperty& property : entry.Properties) ReadProperty(component, property);
    for (const TLayoutObject& child : entry.Children) ReadComponent(child, component);
}

void TLayoutReader::ReadProperty(TComponent* component, const TLayoutProperty& property)
{
    // The path is resolved now even for a deferred reference, so a nested object found here has to
    // live until the references are resolved.
    const TTarget target = FindProperty(component, property);
    if (target.Property->Kind != TPropertyKind::Component) {
        Apply(target, Convert(*target.Property, property), property.Path, property.Value.Where);
        return;
    }
    const TLayoutValue& value = property.Value;
    if (value.Kind != TValueKind::Identifier) WrongKind(*target.Property, property);
    // The component may stand later in the layout: it is looked up once all are made.
    FReferences.push_back({target, value.Text, value.Where});
}

// Each name but the last leads to a nested object ("Font" in "Font.Name").
TLayoutReader::TTarget TLayoutReader::FindProperty(TComponent* component, const TLayoutProperty& property) const
{
    if (const std::optional<TTarget> target = FoundBefore(component, property)) return *target;
    // The names are taken from the path in place: they are looked up only where the path is new
    // to the classes of the objects it passes.
    decltype(property.Found) found{};
    std::size_t names = 0;
    TTarget target{component, nullptr};
    std::string_view rest = property.Path, previous;
    for (;;) {
        const std::size_t dot = rest.find('.');
        const std::string_view name = rest.substr(0, dot);
        if (target.Property) {
            if (target.Property->Kind != TPropertyKind::Object)
                Fail(property.Where,
                     Quoted(previous) + " of " + NameOf(target.Object->ClassType()) + " has no nested properties");
            target.Object = target.Property->Get(target.Object);
        }
        target.Property = TPropertyTable::Find(target.Object->ClassType(), name);
        if (!target.Property)
            Fail(property.Where, NameOf(target.Object->ClassType()) + " has no property " + Quoted(name));
        if (names < found.size()) found[names] = {target.Object->ClassType(), target.Property};
        ++names;
        if (dot == std::string_view::npos) break;
        previous = name;
        rest.remove_prefix(dot + 1);
    }
    if (names <= found.size()) property.Found = found;
    return target;
}

// The property that the path named the last time it was read, if the objects along it have the
// same classes as then.
std::optional<TLayoutReader::TTarget> TLayoutReader::FoundBefore(TComponent* component,
                                                                 const TLayoutProperty& property) const
{
    TTarget target{component, nullptr};
    for (const TFoundProperty& step : property.Found) {
        if (!step.Class) break;
        if (target.Property) target.Object = target.Property->Get(target.Object);
        if (target.Object->ClassType() != step.Class) return std::nullopt;
        target.Property = step.Property;
    }
    if (!target.Property) return std::nullopt;
    return target;
}

TPropertyValue TLayoutReader::Convert(const TPropertyInfo& info, const TLayoutProperty& property) const
{
    const TLayoutValue& value = property.Value;
    const auto expect = [&](TValueKind kind) {
        if (value.Kind != kind) WrongKind(info, property);
    };
    switch (info.Kind) {
    case TPropertyKind::Integer:
        expect(TValueKind::Integer);
        CheckRange(info, property);
        return Integer(value.Number);
    case TPropertyKind::Boolean:
        if (value.Kind != TValueKind::Identifier || (value.Text != "True" && value.Text != "False"))
            WrongKind(info, property);
        return value.Text == "True";
    case TPropertyKind::String: expect(TValueKind::String); return AnsiString(value.Text);
    case TPropertyKind::Enum: return ConvertEnum(info, property);
    case TPropertyKind::Set: return ConvertSet(info, property);
    case TPropertyKind::Strings:
        expect(TValueKind::Strings);
        return std::vector<AnsiString>(value.Items.begin(), value.Items.end());
    case TPropertyKind::Bytes: expect(TValueKind::Bytes); return value.Bytes;
    case TPropertyKind::Event: return ConvertEvent(info, property);
    case TPropertyKind::Object:
    case TPropertyKind::Component: break;  // a reference never comes here: ReadProperty defers it
    }
    Fail(value.Where,
         Quoted(property.Path) + " is set through its own properties, as " + Shown(property.Path) + ".Name = ...");
}

Integer TLayoutReader::ConvertEnum(const TPropertyInfo& info, const TLayoutProperty& property) const
{
    const TLayoutValue& value = property.Value;
    // A number is accepted only where the property allows it, and is passed on without looking for
    // an identifier of that value.
    if (value.Kind == TValueKind::Integer && info.TakesNumbers) {
        CheckRange(info, property);
        return Integer(value.Number);
    }
    if (value.Kind != TValueKind::Identifier) WrongKind(info, property);
    const TIdent* ident = FindIdent(info.Idents, value.Text);
    if (!ident)
        Fail(value.Where, Quoted(value.Text) + " is not a value of " + Quoted(property.Path) + " (one of " +
                              IdentList(info.Idents) + ")");
    return ident->Value;
}

TSetBits TLayoutReader::ConvertSet(const TPropertyInfo& info, const TLayoutProperty& property) const
{
    const TLayoutValue& value = property.Value;
    if (value.Kind != TValueKind::Set) WrongKind(info, property);
    TSetBits set;
    for (const std::string& item : value.Items) {
        const TIdent* ident = FindIdent(info.Idents, item);
        if (!ident)
            Fail(value.Where, Quoted(item) + " is not a member of " + Quoted(property.Path) + " (one of " +
                                  IdentList(info.Idents) + ")");
        // Members with the values 0 and 2 give 1 | 4 = 5. Naming a member twice changes nothing,
        // and an empty list leaves 0. Values must lie between 0 and 31 to fit the word.
        set.Bits |= std::uint32_t{1} << ident->Value;
    }
    return set;
}

TMethodBinding TLayoutReader::ConvertEvent(const TPropertyInfo& info, const TLayoutProperty& property) const
{
    const TLayoutValue& value = property.Value;
    if (value.Kind != TValueKind::Identifier) WrongKind(info, property);
    const TPublishedMethod* method = TPublishedTable::FindMethod(FRoot->ClassType(), value.Text);
    if (!method) Fail(value.Where, NameOf(FRoot->ClassType()) + " publishes no method " + Quoted(value.Text));
    if (method->EventType != info.EventType)
        Fail(value.Where, Shown(value.Text) + " is a " + AnsiString(method->EventType) + " handler, but " +
                              Shown(property.Path) + " is a " + AnsiString(info.EventType));
    return {FRoot, method};
}

// The value is quoted as written: 0xFFFFFFFF, not the 4294967295 that it stands for.
void TLayoutReader::CheckRange(const TPropertyInfo& info, const TLayoutProperty& property) const
{
    const TLayoutValue& value = property.Value;
    if (value.Number >= info.Range.Min && value.Number <= info.Range.Max) return;
    const AnsiString wanted = info.Kind == TPropertyKind::Enum ? "one of " + IdentList(info.Idents) + " or an integer"
                                                               : AnsiString("an integer");
    Fail(value.Where, Quoted(property.Path) + " takes " + wanted + " from " + RangeEnd(info.Range.Min) + " to " +
                          RangeEnd(info.Range.Max) + ", not " + Shown(value.Text));
}

void TLayoutReader::WrongKind(const TPropertyInfo& info, const TLayoutProperty& property) const
{
    const TLayoutValue& value = property.Value;
    AnsiString wanted = KindName(info.Kind);
    // Matches what ConvertEnum accepts, so the message does not deny a number to a property that
    // takes one.
    if (info.Kind == TPropertyKind::Enum && info.TakesNumbers) wanted += " or an integer";
    // An identifier other than True or False is named: "not an identifier" would puzzle.
    const AnsiString given = info.Kind == TPropertyKind::Boolean && value.Kind == TValueKind::Identifier
                                 ? Quoted(value.Text)
                                 : AnsiString(KindName(value.Kind));
    Fail(value.Where, Quoted(property.Path) + " takes " + wanted + ", not " + given);
}

// A setter that refuses the value says why; the message gains the place and the property.
void TLayoutReader::Apply(const TTarget& target, const TPropertyValue& value, const std::string& path,
                          TLayoutPosition where) const
{
    try {
        target.Property->Set(target.Object, value);
    } catch (const Exception& e) {
        Fail(where, Shown(path) + ": " + e.Message());
    }
}

void TLayoutReader::ResolveReferences()
{
    for (const Reference& reference : FReferences) {
        const TPropertyInfo& property = *reference.Target.Property;
        TComponent* component = FRoot->FindComponent(reference.Name);
        if (!component) Fail(reference.Where, "there is no component named " + Quoted(reference.Name));
        if (!component->InheritsFrom(property.ReferenceClass))
            Fail(reference.Where, Shown(reference.Name) + " is a " + NameOf(component->ClassType()) + ", but " +
                                      Quoted(property.Name) + " takes a " + NameOf(property.ReferenceClass));
        Apply(reference.Target, component, property.Name, reference.Where);
    }
}

namespace {

// A layout resource is parsed once, when its first window is built, and parsed again only if its
// bytes are not those parsed (a program's never change; a test may put others under the name):
// comparing them costs a small fraction of parsing them. A layout that does not parse is not
// kept, so each attempt raises the same error.
struct ParsedLayout {
    std::vector<Byte> Held;  // the resource's bytes as the program held them when parsed
    TLayoutObject Tree;
    AnsiString Source;  // what messages name: the layout's source file where the build wrote it down
};

const ParsedLayout& ParsedLayoutResource(const std::string& name, const AnsiString& className)
{
    // References handed out stay valid while other layouts are added, since map nodes do not move.
    // Parsing the same name again overwrites the tree in place.
    static std::map<std::string, ParsedLayout> parsed;
    const std::span<const Byte> held = HeldResourceBytes(name);
    // Empty bytes never count as a match, so a resource that is gone leads to the check below
    // instead of an old tree.
    if (auto found = parsed.find(name);
        found != parsed.end() && !held.empty() && std::ranges::equal(found->second.Held, held))
        return found->second;
    if (!ResourceExists(name))
        throw EResNotFound("the layout " + AnsiString(name) + " of " + className + " is not in the program");
    std::vector<Byte> data = LoadResource(name);
    // A view into `data`, which therefore has to outlive the parsing.
    const TLayoutText text =
        CompiledLayout(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), name);
    // Parsed into a local first: if this raises, the map gains no entry, and an older one keeps
    // its bytes and tree together.
    TLayoutObject tree = ParseLayout(text.Text, text.Source);
    ParsedLayout& kept = parsed[name];
    // Keeps the held bytes rather than `data`, because the next call compares against what
    // HeldResourceBytes returns.
    kept = ParsedLayout{std::vector<Byte>(held.begin(), held.end()), std::move(tree), text.Source};
    return kept;
}

}  // namespace

std::vector<TComponent*> ReadLayoutResource(TComponent* root)
{
    const std::string name = AsciiUpperCase(AnsiString(root->ClassName()).str());
    const ParsedLayout& layout = ParsedLayoutResource(name, AnsiString(root->ClassName()));
    TLayoutReader reader(root, layout.Source);
    reader.Read(layout.Tree);
    reader.CheckEveryFieldAssigned(layout.Tree);
    return reader.Created();
}
