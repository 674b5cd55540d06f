#pragma once
// Published fields and methods: what the layout reader finds by name on a window class.
//
// A window class declares `static void Publish(TPublishedTable&)` and lists its members there,
// in one table beside the class:
//
//     void TForm1::Publish(TPublishedTable& table)
//     {
//         TPublished<TForm1>(table)
//             .Field("Memo1", &TForm1::Memo1, "Log")
//             .Method("Button1Click", &TForm1::Button1Click);
//     }
//
// Reading a window's layout assigns every published field, each once, to the component of its
// name; a class published without a field (`.Class<TButton>()`) lets the layout hold components of
// that class that no field refers to, as a window for tests and fuzzing does.
//
// A field may say what a person who sees the window calls its component, where the component
// shows no caption of its own (the log): a screen reader names it so.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Events.h"

struct TPublishedField {
    std::string Name;
    TClass FieldClass;
    std::function<void(TObject* owner, TComponent* component)> Assign;
    std::string SeenAs;  // what its component is on the screen, or empty
};

struct TPublishedMethod {
    std::string Name;
    std::string_view EventType;
    std::any Code;  // the method as its closure type's Method
};

class TPublishedTable {
public:
    void Add(TPublishedField field) { FFields.push_back(std::move(field)); }
    void Add(TPublishedMethod method) { FMethods.push_back(std::move(method)); }
    void Add(TClass cls) { FClasses.push_back(cls); }

    const std::vector<TPublishedField>& Fields() const { return FFields; }
    const std::vector<TPublishedMethod>& Methods() const { return FMethods; }
    const std::vector<TClass>& Classes() const { return FClasses; }

    // Search the class and then its ancestors; null where none has the name. A field's name
    // matches apart from the case of ASCII letters, as the name of its component does; a
    // method's matches exactly.
    static const TPublishedField* FindField(TClass cls, std::string_view name);
    static const TPublishedMethod* FindMethod(TClass cls, std::string_view name);
    // The classes that a layout of the class may create: those of the fields of the class and its
    // ancestors, and those that they publish without a field.
    static TClass FindComponentClass(TClass cls, std::string_view className);
    // The fields of the class and its ancestors, the nearest first, once for each name; gathered
    // once for each class, as every window of the class asks again.
    static const std::vector<const TPublishedField*>& AllFields(TClass cls);

private:
    std::vector<TPublishedField> FFields;
    std::vector<TPublishedMethod> FMethods;
    std::vector<TClass> FClasses;
};

template <class C> class TPublished {
public:
    explicit TPublished(TPublishedTable& table) : FTable(table) {}

    template <class T> TPublished& Field(std::string name, T* C::*member, std::string seenAs = {})
    {
        FTable.Add(TPublishedField{std::move(name), T::classid(),
                                   [member](TObject* owner, TComponent* component) {
                                       static_cast<C*>(owner)->*member = static_cast<T*>(component);
                                   },
                                   std::move(seenAs)});
        return *this;
    }

    template <class... Args> TPublished& Method(std::string name, void (C::*method)(Args...))
    {
        using Closure = TClosure<Args...>;
        static_assert(!EventTypeName<Closure>.empty(), "a published method must fit an event type");
        FTable.Add(
            TPublishedMethod{std::move(name), EventTypeName<Closure>, static_cast<typename Closure::Method>(method)});
        return *this;
    }

    template <class T> TPublished& Class()
    {
        FTable.Add(T::classid());
        return *this;
    }

private:
    TPublishedTable& FTable;
};
