#include "platform/ui/WinControl.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cstdint>
#include <utility>

DEFINE_CLASS(TWinControl)

void TWinControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TWinControl>(table)
        .Integer("TabOrder", &TWinControl::SetTabOrder, {0, 32767})
        .Boolean("TabStop", &TWinControl::SetTabStop)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// Clearing FParent keeps the survivors from reaching into lists that no longer exist; TabOrder,
// for one, then answers 0.
TWinControl::~TWinControl()
{
    // What this control owns is gone already; the controls that it still holds belong to other
    // owners, and their widgets stay with them (the widget's handle lets go of them).
    for (TControl* control : FControls) control->FParent = nullptr;
}

namespace {

// A container mostly holds a handful of controls: its lists start with room for that many, so that
// they do not grow a step at a time, each step a new block and the last one freed.
constexpr std::size_t FirstRoom = 8;

template <class T> void Append(std::vector<T*>& list, T* item)
{
    if (list.empty()) list.reserve(FirstRoom);
    list.push_back(item);
}

}  // namespace

void TWinControl::InsertControl(TControl* control)
{
    Append(FControls, control);
    if (auto* win = ObjectAs<TWinControl>(control)) Append(FTabList, win);
}

namespace {

// Every new widget has a polish request in the application's queue until the event loop takes
// it, and one that lays out children (a memo's scroll bars) a layout request; a widget that goes
// before that takes its requests out, a search through the whole queue, so that many widgets
// freed one after another would cost their number squared. Delivered once before the first of a
// control's children goes, the queue's requests leave the widgets nothing to take out.
void DeliverQueuedWidgetRequests()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Controls mostly leave newest first: the search starts from the end.
template <class T> void EraseLast(std::vector<T*>& list, T* item)
{
    // A reverse iterator's base is the element after the one it points at, hence the step: in A,
    // B, C, finding B gives a base at C, and the next one's base is B, which is erased.
    auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

void TWinControl::RemoveControl(TControl* control)
{
    if (Destroying() && !std::exchange(FQueuedRequestsDelivered, true)) DeliverQueuedWidgetRequests();
    EraseLast(FControls, control);
    if (auto* win = ObjectAs<TWinControl>(control)) EraseLast(FTabList, win);
}

int TWinControl::TabOrder() const
{
    if (!Parent()) return 0;
    const auto& list = Parent()->FTabList;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

// The control leaves the list before the position is limited, so the list's size is then the last
// valid place: in A, B, C, moving A to 5 leaves B, C, limits 5 to 2 and gives B, C, A. Without a
// parent the value is dropped.
void TWinControl::SetTabOrder(int value)
{
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    std::size_t at = std::min<std::size_t>(std::size_t(std::max(value, 0)), list.size());
    list.insert(list.begin() + std::ptrdiff_t(at), this);
}

void TWinControl::SetTabStop(bool value)
{
    FTabStop = value;
    ApplyFocusPolicy();
}

// Does nothing until a widget is attached, so a constructor calls it after attaching one. Without
// a tab stop, a control that takes focus can still be clicked into.
void TWinControl::ApplyFocusPolicy()
{
    if (!Widget()) return;
    if (!TakesFocus()) Widget()->setFocusPolicy(Qt::NoFocus);
    else Widget()->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const
{
    if (!TakesFocus()) return false;
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

void TWinControl::SetFocus()
{
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

// Appends without clearing the list or filtering out controls that cannot take the focus. If P and
// B are in tab order and P holds E, the result is P, E, B.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const
{
    for (TWinControl* control : FTabList) {
        list.push_back(control);
        control->GetTabOrderList(list);
    }
}

void TWinControl::AlignControls()
{
    QWidget* client = ClientWidget();
    if (!client) return;
    // The space that is left, its right and bottom edges exclusive. It is reckoned in 64 bits:
    // enough aligned controls add up past any 32-bit limit, each of them within its range.
    std::int64_t left = 0, top = 0, right = client->width(), bottom = client->height();
    // Each placed control takes its size off the space left for the next, so among controls of one
    // alignment the first inserted lies nearest the edge. Hidden ones take no space.
    auto place = [&](TAlign align) {
        for (TControl* control : FControls) {
            if (control->Align() != align || !control->Visible()) continue;
            const std::int64_t width = control->Width(), height = control->Height();
            switch (align) {
            case TAlign::alTop:
                Place(control, left, top, right - left, height);
                top += height;
                break;
            case TAlign::alBottom:
                Place(control, left, bottom - height, right - left, height);
                bottom -= height;
                break;
            case TAlign::alLeft:
                Place(control, left, top, width, bottom - top);
                left += width;
                break;
            case TAlign::alRight:
                Place(control, right - width, top, width, bottom - top);
                right -= width;
                break;
            // Client alignment takes nothing off the space, so several such controls get the same
            // rectangle.
            case TAlign::alClient: Place(control, left, top, right - left, bottom - top); break;
            case TAlign::alNone: continue;
            }
        }
    };
    // The order decides who gets the corners: top and bottom span the full width, left and right
    // fit between them. In a 200 by 100 area, a top control 20 high and a left one 50 wide leave
    // the client control 150 by 80 at 50, 20.
    for (TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
        place(align);
}

// Sets all four bounds before applying them once. Only the stored values are limited; the caller's
// running edges are not, so a remainder below zero becomes the smallest allowed size.
void TWinControl::Place(TControl* control, std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    auto within = [](std::int64_t value, TRange range) {
        return Integer(std::clamp<std::int64_t>(value, range.Min, range.Max));
    };
    control->FLeft = within(left, PositionRange);
    control->FTop = within(top, PositionRange);
    control->FWidth = within(width, SizeRange);
    control->FHeight = within(height, SizeRange);
    control->ApplyBounds();
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    AlignControls();
}

// The call is virtual, so children that hold controls pass the scale on to theirs.
void TWinControl::ChangeScale(int numerator, int denominator)
{
    TControl::ChangeScale(numerator, denominator);
    for (TControl* control : FControls) control->ChangeScale(numerator, denominator);
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* control : FControls) control->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
    TControl::ColorChanged();
    for (TControl* control : FControls) control->ParentColorChanged();
}
