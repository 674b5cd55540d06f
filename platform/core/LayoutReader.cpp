#include "platform/core/LayoutReader.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/Properties.h"
#include "platform/core/Published.h"
#include "platform/core/Resources.h"

namespace {

AnsiString NameOf(TClass cls) { return AnsiString(cls->ClassName()); }

AnsiString Quoted(const std::string& text) { return "'" + AnsiString(text) + "'"; }

std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(path.substr(start, dot - start));
    parts.push_back(path.substr(start));
    return parts;
}

const TIdent* FindIdent(TIdents idents, const std::string& name)
{
    auto found = std::find_if(idents.begin(), idents.end(), [&](const TIdent& i) { return i.Name == name; });
    return found == idents.end() ? nullptr : &*found;
}

AnsiString IdentList(TIdents idents)
{
    AnsiString list;
    for (const TIdent& ident : idents) list += (list.IsEmpty() ? "" : ", ") + AnsiString(ident.Name);
    return list;
}

}  // namespace

TLayoutReader::TLayoutReader(TComponent* root, AnsiString source) : FRoot(root), FSource(std::move(source)) {}

void TLayoutReader::Fail(TLayoutPosition where, const AnsiString& what) const
{
    throw EReadError(LayoutPlace(FSource, where) + what);
}

void TLayoutReader::Read(const TLayoutObject& layout)
{
    if (layout.ClassName != FRoot->ClassName().operator AnsiString().str())
        Fail(layout.Where, "the layout describes a " + AnsiString(layout.ClassName) + ", not a " +
                               NameOf(FRoot->ClassType()));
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

void TLayoutReader::ReadComponent(const TLayoutObject& entry, TComponent* container)
{
    TClass rootClass = FRoot->ClassType();
    TClass cls = TPublishedTable::FindFieldClass(rootClass, entry.ClassName);
    if (!cls)
        Fail(entry.Where, "class " + AnsiString(entry.ClassName) + " is not the class of any field of " +
                              NameOf(rootClass));
    TComponent* component = nullptr;
    try {
        component = cls->Create(FRoot);
        FCreated.push_back(component);
        component->BeginLoading();
        component->SetName(entry.Name);
        if (const TPublishedField* field = TPublishedTable::FindField(rootClass, entry.Name)) {
            if (!cls->InheritsFrom(field->FieldClass))
                Fail(entry.Where, "field " + AnsiString(entry.Name) + " of " + NameOf(rootClass) + " is a " +
                                      NameOf(field->FieldClass) + ", not a " + NameOf(cls));
            field->Assign(FRoot, component);
        }
        component->SetParentComponent(container);
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        Fail(entry.Where, AnsiString(entry.Name) + ": " + e.Message());
    }
    for (const TLayoutProperty& property : entry.Properties) ReadProperty(component, property);
    for (const TLayoutObject& child : entry.Children) ReadComponent(child, component);
}

void TLayoutReader::ReadProperty(TComponent* component, const TLayoutProperty& property)
{
    TObject* target = component;
    const TPropertyInfo* info = nullptr;
    std::vector<std::string> parts = Split(property.Path);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        info = TPropertyTable::Find(target->ClassType(), parts[i]);
        if (!info)
            Fail(property.Where, NameOf(target->ClassType()) + " has no property " + Quoted(parts[i]));
        if (i + 1 == parts.size()) break;
        if (info->Kind != TPropertyKind::Object)
            Fail(property.Where, Quoted(parts[i]) + " of " + NameOf(target->ClassType()) + " has no nested properties");
        target = info->Get(target);
    }

    const TLayoutValue& value = property.Value;
    auto wrongKind = [&] {
        AnsiString wanted = KindName(info->Kind);
        if (info->Kind == TPropertyKind::Enum && info->TakesNumbers) wanted += " or an integer";
        // An identifier other than True or False is named: "not an identifier" would puzzle.
        AnsiString given = info->Kind == TPropertyKind::Boolean && value.Kind == TValueKind::Identifier
                               ? Quoted(value.Text)
                               : AnsiString(KindName(value.Kind));
        Fail(value.Where, Quoted(property.Path) + " takes " + wanted + ", not " + given);
    };
    TPropertyValue converted;
    switch (info->Kind) {
    case TPropertyKind::Integer:
        if (value.Kind != TValueKind::Integer) wrongKind();
        if (value.Number < info->Range.Min || value.Number > info->Range.Max)
            Fail(value.Where, Quoted(property.Path) + " takes an integer from " + std::to_string(info->Range.Min) + " to " +
                                  std::to_string(info->Range.Max) + ", not " + std::to_string(value.Number));
        converted.Number = Integer(value.Number);
        break;
    case TPropertyKind::Boolean:
        if (value.Kind != TValueKind::Identifier || (value.Text != "True" && value.Text != "False")) wrongKind();
        converted.Number = value.Text == "True";
        break;
    case TPropertyKind::String:
        if (value.Kind != TValueKind::String) wrongKind();
        converted.Text = value.Text;
        break;
    case TPropertyKind::Enum:
        if (value.Kind == TValueKind::Integer && info->TakesNumbers) {
            converted.Number = Integer(value.Number);
        } else if (value.Kind == TValueKind::Identifier) {
            const TIdent* ident = FindIdent(info->Idents, value.Text);
            if (!ident)
                Fail(value.Where, Quoted(value.Text) + " is not a value of " + Quoted(property.Path) + " (one of " +
                                      IdentList(info->Idents) + ")");
            converted.Number = ident->Value;
        } else {
            wrongKind();
        }
        break;
    case TPropertyKind::Set:
        if (value.Kind != TValueKind::Set) wrongKind();
        for (const std::string& item : value.Items) {
            const TIdent* ident = FindIdent(info->Idents, item);
            if (!ident)
                Fail(value.Where, Quoted(item) + " is not a member of " + Quoted(property.Path) + " (one of " +
                                      IdentList(info->Idents) + ")");
            converted.Bits |= std::uint32_t{1} << ident->Value;
        }
        break;
    case TPropertyKind::Strings:
        if (value.Kind != TValueKind::Strings) wrongKind();
        converted.Lines.assign(value.Items.begin(), value.Items.end());
        break;
    case TPropertyKind::Bytes:
        if (value.Kind != TValueKind::Bytes) wrongKind();
        converted.Bytes = value.Bytes;
        break;
    case TPropertyKind::Object:
        Fail(value.Where, Quoted(property.Path) + " is set through its own properties, as " + AnsiString(property.Path) +
                              ".Name = ...");
    case TPropertyKind::Event: {
        if (value.Kind != TValueKind::Identifier) wrongKind();
        const TPublishedMethod* method = TPublishedTable::FindMethod(FRoot->ClassType(), value.Text);
        if (!method)
            Fail(value.Where, NameOf(FRoot->ClassType()) + " publishes no method " + Quoted(value.Text));
        if (method->EventType != info->EventType)
            Fail(value.Where, AnsiString(value.Text) + " is a " + AnsiString(method->EventType) + " handler, but " +
                                  AnsiString(property.Path) + " is a " + AnsiString(info->EventType));
        converted.MethodData = FRoot;
        converted.Method = method;
        break;
    }
    case TPropertyKind::Component:
        if (value.Kind != TValueKind::Identifier) wrongKind();
        // The component may stand later in the layout: it is looked up once all are made.
        FReferences.push_back({target, info, value.Text, value.Where});
        return;
    }
    try {
        info->Set(target, converted);
    } catch (const Exception& e) {
        Fail(value.Where, AnsiString(property.Path) + ": " + e.Message());
    }
}

void TLayoutReader::ResolveReferences()
{
    for (const Reference& reference : FReferences) {
        TComponent* component = FRoot->FindComponent(reference.Name);
        if (!component) Fail(reference.Where, "there is no component named " + Quoted(reference.Name));
        if (!component->InheritsFrom(reference.Property->ReferenceClass))
            Fail(reference.Where, AnsiString(reference.Name) + " is a " + NameOf(component->ClassType()) + ", but " +
                                      Quoted(reference.Property->Name) + " takes a " +
                                      NameOf(reference.Property->ReferenceClass));
        TPropertyValue converted;
        converted.Component = component;
        try {
            reference.Property->Set(reference.Target, converted);
        } catch (const Exception& e) {
            Fail(reference.Where, AnsiString(reference.Property->Name) + ": " + e.Message());
        }
    }
}

std::vector<TComponent*> ReadLayoutResource(TComponent* root)
{
    std::string name = AnsiString(root->ClassName()).str();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (!ResourceExists(name))
        throw EResNotFound("the layout " + AnsiString(name) + " of " + AnsiString(root->ClassName()) +
                           " is not in the program");
    std::vector<Byte> data = LoadResource(name);
    TLayoutObject layout = ParseLayout(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), name);
    TLayoutReader reader(root, name);
    reader.Read(layout);
    return reader.Created();
}
