#pragma once
// Event properties: closures of an object and one of its methods, and the event types.
//
// A closure holds the object and a pointer to its method, converted to a method of TObject; it
// is called on the same object, so the method runs on the class that declared it.

#include <string_view>

#include "platform/core/Sets.h"
#include "platform/core/System.h"

enum class TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftFlag>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

template <class... Args> class TClosure {
public:
    using Method = void (TObject::*)(Args...);

    TClosure() = default;
    TClosure(TObject* data, Method code) : Data(data), Code(code) {}
    template <class C> TClosure(C* data, void (C::*code)(Args...)) : Data(data), Code(static_cast<Method>(code)) {}

    explicit operator bool() const { return Data != nullptr && Code != nullptr; }
    void operator()(Args... args) const { (Data->*Code)(args...); }
    friend bool operator==(const TClosure&, const TClosure&) = default;

    TObject* Data = nullptr;
    Method Code = nullptr;
};

// The name of each event type: how the layout reader checks that a handler fits an event.
template <class Closure> inline constexpr std::string_view EventTypeName = {};

using TNotifyEvent = TClosure<TObject*>;
using TKeyEvent = TClosure<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TClosure<TObject*, Char&>;
using TMouseEvent = TClosure<TObject*, TMouseButton, TShiftState, Integer, Integer>;

template <> inline constexpr std::string_view EventTypeName<TNotifyEvent> = "TNotifyEvent";
template <> inline constexpr std::string_view EventTypeName<TKeyEvent> = "TKeyEvent";
template <> inline constexpr std::string_view EventTypeName<TKeyPressEvent> = "TKeyPressEvent";
template <> inline constexpr std::string_view EventTypeName<TMouseEvent> = "TMouseEvent";
