#include "platform/ui/WinControl.h"

#include <algorithm>

#include "platform/ui/Accessibility.h"
#include "platform/ui/EventDelivery.h"

DEFINE_CLASS(TWinControl)

void TWinControl::RegisterProperties(TPropertyTable& table)
{
    TProperties<TWinControl>(table)
        .Integer("TabOrder", &TWinControl::SetTabOrder)
        .Boolean("TabStop", &TWinControl::SetTabStop)
        .Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // What this control owns is gone already; the controls that it still holds belong to other
    // owners, and their widgets stay with them.
    for (TControl* control : FControls) {
        control->FParent = nullptr;
        if (control->FWidget) control->FWidget->setParent(nullptr);
    }
}

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) FTabList.push_back(win);
}

namespace {

// Controls mostly leave newest first: the search starts from the end.
template <class T> void EraseLast(std::vector<T*>& list, T* item)
{
    auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

void TWinControl::RemoveControl(TControl* control)
{
    EraseLast(FControls, control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) EraseLast(FTabList, win);
}

int TWinControl::TabOrder() const
{
    if (!Parent()) return 0;
    const auto& list = Parent()->FTabList;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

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

void TWinControl::ApplyFocusPolicy()
{
    if (!Widget()) return;
    if (!TakesFocus())
        Widget()->setFocusPolicy(Qt::NoFocus);
    else
        Widget()->setFocusPolicy(FTabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TWinControl::CanFocus() const
{
    if (!TakesFocus()) return false;
    for (const TControl* control = this; control; control = control->Parent())
        if (!control->Visible() || !control->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const
{
    return Widget() && Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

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
    QRect rest(0, 0, client->width(), client->height());
    auto place = [&](TAlign align) {
        for (TControl* control : FControls) {
            if (control->Align() != align || !control->Visible()) continue;
            QRect r;
            switch (align) {
            case TAlign::alTop:
                r = QRect(rest.left(), rest.top(), rest.width(), control->Height());
                rest.setTop(rest.top() + control->Height());
                break;
            case TAlign::alBottom:
                r = QRect(rest.left(), rest.bottom() + 1 - control->Height(), rest.width(), control->Height());
                rest.setBottom(rest.bottom() - control->Height());
                break;
            case TAlign::alLeft:
                r = QRect(rest.left(), rest.top(), control->Width(), rest.height());
                rest.setLeft(rest.left() + control->Width());
                break;
            case TAlign::alRight:
                r = QRect(rest.right() + 1 - control->Width(), rest.top(), control->Width(), rest.height());
                rest.setRight(rest.right() - control->Width());
                break;
            case TAlign::alClient:
                r = rest;
                break;
            case TAlign::alNone:
                continue;
            }
            control->FLeft = r.left();
            control->FTop = r.top();
            control->FWidth = std::max(0, r.width());
            control->FHeight = std::max(0, r.height());
            control->ApplyBounds();
        }
    };
    for (TAlign align : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
        place(align);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    AlignControls();
    Accessibility::Describe(this);
}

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
