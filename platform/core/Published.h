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

    const std::vector<TPublishedField>& Fields() const { return FFields; }
    const std::vector<TPublishedMethod>& Methods() const { return FMethods; }

    // Searches the class and then its ancestors; null where none has the name.
    static const TPublishedField* FindField(TClass cls, std::string_view name);
    static const TPublishedMethod* FindMethod(TClass cls, std::string_view name);
    // The field classes of the class and its ancestors: the classes that its layout may create.
    static TClass FindFieldClass(TClass cls, std::string_view className);

private:
    std::vector<TPublishedField> FFields;
    std::vector<TPublishedMethod> FMethods;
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

private:
    TPublishedTable& FTable;
};
