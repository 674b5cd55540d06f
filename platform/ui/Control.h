#pragma once
// TControl: a component that the user sees, shown by one Qt widget that it creates and owns.
// Each control class is a thin adapter: its properties set the widget, and the events that the
// widget receives reach the control's event properties through EventDelivery.

#include <QWidget>

#include <cassert>
#include <concepts>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Properties.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/ToolkitPtr.h"

class TWinControl;
class TCustomForm;

// Positions and sizes that the window system can hold (its coordinates are 16-bit): what a layout
// may set, and what scaling keeps a control within.
inline constexpr TRange PositionRange{-32768, 32767};
inline constexpr TRange SizeRange{0, 32767};

ENUMERATION(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient);

// What fires a control's OnClick: each control class says which (see EventDelivery).
enum class TClickSource {
    None,
    Release,    // the left button, pressed inside the control, is released inside it
    Activated,  // the button is pressed, by the mouse or by the keyboard
    Toggled,    // the control changes state
    Checked,    // the control becomes checked
};

class TControl : public TComponent {
    DECLARE_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    static void RegisterProperties(TPropertyTable& table);

    QWidget* Widget() const { return FWidget.get(); }
    // The widget as the class that the control made it, the one typed way to reach it; a wrong
    // class stops a debug build here.
    template <std::derived_from<QWidget> T> T* WidgetAs() const
    {
        assert(!FWidget || dynamic_cast<T*>(FWidget.get()));
        return static_cast<T*>(FWidget.get());
    }
    virtual TClickSource ClickSource() const { return TClickSource::None; }

    TWinControl* Parent() const { return FParent; }
    // The window that the control is, or null: asked at each step up to a control's window,
    // which a cast at each step would make dear (GetParentForm).
    virtual TCustomForm* AsForm() { return nullptr; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* container) override;

    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(Integer value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(Integer value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(Integer value) { SetBounds(FLeft, FTop, FWidth, value); }
    virtual void SetBounds(Integer left, Integer top, Integer width, Integer height);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& value);
    // What a screen reader calls a control that shows no caption (a memo): what it is on the
    // screen, as a person who sees it would say. Empty: its component name.
    const AnsiString& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const AnsiString& value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    // The hint shows as a pop-up over the control where ShowHint is true; ShowHint follows the
    // parent's while ParentShowHint is true, and setting it clears ParentShowHint.
    const AnsiString& Hint() const { return FHint; }
    void SetHint(const AnsiString& value);
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    TFont* Font() { return &FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    // Multiplies positions, sizes and the font by numerator / denominator.
    virtual void ChangeScale(int numerator, int denominator);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    // Called once by each control's constructor with the widget that shows it.
    void AttachWidget(QWidget* widget);
    // The parent for the widget that a control's constructor makes: the client widget of the
    // container that a layout reader puts the new control into, showing its loaded look, or
    // nullptr. A widget made in its parent takes the parent's font and colours as it is built;
    // moved there afterwards, it and everything the toolkit built into it change again. Asked
    // once, before the widget is made.
    static QWidget* NewWidgetParent();
    // Applies the stored bounds to the widget; a window applies them to its frame.
    virtual void ApplyBounds();
    virtual void ApplyCaption() {}
    virtual void ApplyColor();
    virtual void ApplyCursor(Qt::CursorShape shape);
    // The pointer that the toolkit shows over this kind of control.
    virtual Qt::CursorShape DefaultCursor() const { return Qt::ArrowCursor; }
    // The parent's font or colour changed; a control that follows it takes it over.
    void ParentFontChanged();
    void ParentColorChanged();
    virtual void ApplyFont();
    // The font or the colour changed: the widget shows it now, or once when loading ends, however
    // often the layout changes it; a control that holds others passes it on to them at once.
    virtual void FontChanged();
    virtual void ColorChanged();
    void Loaded() override;
    // Shows the font and colour that loading collected, if any: when loading ends, or earlier,
    // before the control takes its first child, so that children join a widget that shows them.
    void ShowLoadedLook();
    // The palette that the widget shows, or is to show: a loaded control's font and colour
    // reach the widget in one palette.
    QPalette WidgetPalette() const;
    void ShowPalette(const QPalette& palette);
    // Adds what the widget itself keeps in its palette to one given from outside, so that the
    // widget takes it in one change.
    virtual QPalette CompletedPalette(const QPalette& palette) const { return palette; }

private:
    // Whether the widget can go with the parent's, which is deleted later in the same destruction.
    bool GoesWithParent() const;
    void LeaveWidgetToParent();
    // The widget, in its parent, shows or is hidden as Visible says.
    void ShowVisibility();
    // The widget shows the control's pointer; one that shows it through its parent is given it
    // as its own, so that it keeps it when the parent's changes.
    void ShowCursor();
    void KeepOwnCursor();
    bool ShowsParentFont() const;
    bool ShowsParentColor() const;
    void ShowColor();
    void KeepShownColor();

    ToolkitPtr<QWidget> FWidget;  // goes last, once delivery has forgotten it
    TWinControl* FParent = nullptr;
    Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    AnsiString FCaption;
    AnsiString FAccessibleName;
    TCursor FCursor = crDefault;
    AnsiString FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    bool FFontToShow = false;  // changed while loading, not yet on the widget
    bool FColorToShow = false;
    bool FColorShown = false;              // the widget carries the colour itself, not through its parent's
    std::optional<QPalette> FHeldPalette;  // collecting the palette that a loaded control shows
    SystemColorsFollower FSystemColors{[this] {
        ShowColor();
        ApplyFont();
    }};

    friend class TWinControl;
};
