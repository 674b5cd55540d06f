// The window as its layout builds it: each component's class, owner, parent and field, the
// values that the layout stores in it, and the handlers bound to its events.

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <string>
#include <vector>

#include "DemoFixture.h"

namespace {

// Compares the live window with a table written out by hand. Rows() pairs each component field of
// Form1 with its expected values; the first test walks the rows, checks what all components share,
// then picks by dynamic_cast the checker for a control, a menu item or the main menu. Those
// checkers look at the toolkit object and also at the Qt widget or action behind it, so a value
// that is stored but not shown fails too. The second test covers the window itself, which has no
// row. Rows() reads through Form1, so it is called inside a test, once the window exists.
const std::string FormHint =
    "TCustomForm descends from TScrollingWinControl-->TWinControl-->TControl-->TComponent-->TPersistent - TObject";
// The separator before TObject is not the same in the three hints. They are compared character by
// character, so they must not be evened out here.
const std::string MemoHint =
    "TCustomMemo descends from TCustomEdit-->TWinControl-->TControl-->TComponent-->TPersistent-->TObject";
const std::string ButtonHint =
    "TButtonControl descends from TWinControl-->TControl-->TComponent-->TPersistent - TObject";

// SampleEvents counts only in ExpectControlEvents and Command only in ExpectMenuItem. Given to the
// other kind of component, either one is read as not bound.
enum class Bound {
    Nothing,       // every event closure empty
    SampleEvents,  // all eight events to the log handlers
    Command,       // OnClick to the row's command
};

// Relative to the parent's client widget, with a size and not a far edge: {115, 8, 404, 161}
// reaches up to x 519 and y 169.
struct Bounds {
    Integer Left, Top, Width, Height;
};

// What the layout gives one component. Columns that a kind of component lacks keep their defaults.
struct ComponentRow {
    std::string Name;
    std::string ClassName;
    // Holds what the window's member held when Rows() ran. It may be null, which the test checks
    // before it reads anything through it.
    TComponent* Field;
    TComponent* Parent;
    // Stays -1 for the main menu alone, whose checker does not read it.
    int Order = -1;  // a control's tab order, an item's place in its menu
    std::string Caption = {};
    std::string Hint = {};
    Bound Bindings = Bound::Nothing;
    // Null unless Bindings is Command; ExpectBinding then expects an empty closure and leaves the
    // method unused.
    void (TForm1::*Command)(TObject*) = nullptr;
    // Controls only.
    TAlign Align = TAlign::alNone;
    std::optional<Bounds> Geometry = {};  // the panel's controls, which keep their stored bounds
    // The window's own font height. Only the two memos differ from it, with -13 and -16.
    Integer FontHeight = -11;
    // Required for a TMemo, where ExpectControl asserts that it is set, and ignored for other
    // controls.
    std::optional<TScrollStyle> ScrollBars = {};
    TCursor Cursor = crDefault;
    bool ParentShowHint = true;
};

// Designated initializers must keep the order in which ComponentRow declares its members, so a new
// column goes in at the same place in the struct and in the rows. The number of rows is also the
// number of components that the window should own: one added to the layout needs a row here.
std::vector<ComponentRow> Rows()
{
    TForm1* f = Form1;
    const Bound sample = Bound::SampleEvents;
    return {
        {.Name = "MainMenu1", .ClassName = "TMainMenu", .Field = f->MainMenu1, .Parent = f},
        {.Name = "File1",
         .ClassName = "TMenuItem",
         .Field = f->File1,
         .Parent = f->MainMenu1,
         .Order = 0,
         .Caption = "&File",
         .Hint = FormHint},
        {.Name = "Exut1",
         .ClassName = "TMenuItem",
         .Field = f->Exut1,
         .Parent = f->File1,
         .Order = 0,
         .Caption = "E&xit",
         .Hint = FormHint,
         .Bindings = Bound::Command,
         .Command = &TForm1::Exut1Click},
        {.Name = "OtherMenu1",
         .ClassName = "TMenuItem",
         .Field = f->OtherMenu1,
         .Parent = f->MainMenu1,
         .Order = 1,
         .Caption = "Other &Menu",
         .Hint = FormHint},
        {.Name = "Menuchoice11",
         .ClassName = "TMenuItem",
         .Field = f->Menuchoice11,
         .Parent = f->OtherMenu1,
         .Order = 0,
         .Caption = "Menu choice &1",
         .Hint = FormHint,
         .Bindings = Bound::Command,
         .Command = &TForm1::Button1Click},
        {.Name = "Menuchoice21",
         .ClassName = "TMenuItem",
         .Field = f->Menuchoice21,
         .Parent = f->OtherMenu1,
         .Order = 1,
         .Caption = "Menu choice &2",
         .Hint = FormHint,
         .Bindings = Bound::Command,
         .Command = &TForm1::Button1Click},
        {.Name = "Memo1",
         .ClassName = "TMemo",
         .Field = f->Memo1,
         .Parent = f,
         .Order = 0,
         .Align = TAlign::alClient,
         .FontHeight = -13,
         .ScrollBars = TScrollStyle::ssVertical,
         .ParentShowHint = false},
        {.Name = "Panel1",
         .ClassName = "TPanel",
         .Field = f->Panel1,
         .Parent = f,
         .Order = 1,
         .Align = TAlign::alTop,
         .ParentShowHint = false},
        {.Name = "txtMemo",
         .ClassName = "TMemo",
         .Field = f->txtMemo,
         .Parent = f->Panel1,
         .Order = 0,
         .Hint = MemoHint,
         .Bindings = sample,
         .Geometry = Bounds{115, 8, 404, 161},
         .FontHeight = -16,
         .ScrollBars = TScrollStyle::ssVertical,
         .ParentShowHint = false},
        {.Name = "Button1",
         .ClassName = "TButton",
         .Field = f->Button1,
         .Parent = f->Panel1,
         .Order = 1,
         .Caption = "Button",
         .Hint = ButtonHint,
         .Bindings = sample,
         .Geometry = Bounds{12, 12, 89, 41},
         .Cursor = crHandPoint,
         .ParentShowHint = false},
        {.Name = "CheckBox1",
         .ClassName = "TCheckBox",
         .Field = f->CheckBox1,
         .Parent = f->Panel1,
         .Order = 2,
         .Caption = "CheckBox",
         .Bindings = sample,
         .Geometry = Bounds{18, 72, 89, 17}},
        {.Name = "RadioButton1",
         .ClassName = "TRadioButton",
         .Field = f->RadioButton1,
         .Parent = f->Panel1,
         .Order = 3,
         .Caption = "Radio Button 1",
         .Bindings = sample,
         .Geometry = Bounds{16, 112, 81, 17}},
        {.Name = "RadioButton2",
         .ClassName = "TRadioButton",
         .Field = f->RadioButton2,
         .Parent = f->Panel1,
         .Order = 4,
         .Caption = "Radio Button 2",
         .Bindings = sample,
         .Geometry = Bounds{16, 128, 81, 17}},
        {.Name = "RadioButton3",
         .ClassName = "TRadioButton",
         .Field = f->RadioButton3,
         .Parent = f->Panel1,
         .Order = 5,
         .Caption = "Radio Button 3",
         .Bindings = sample,
         .Geometry = Bounds{16, 144, 81, 17}},
    };
}

// The event is bound to the window's method, or, where it should not be bound, empty.
template <class Closure, class Method>
void ExpectBinding(const Closure& event, bool bound, Method method, const char* name)
{
    // Equality covers both the object and the method: a handler bound to something other than
    // Form1 fails as well as a wrong method does.
    const Closure expected = bound ? Closure(Form1, method) : Closure();
    EXPECT_TRUE(event == expected) << name << (bound ? " is not bound to its handler" : " is bound");
}

// All eight events are bound or none is, so a control with only some of its handlers fails
// whichever value its row has. The sample controls share these methods, though the names speak of
// Button1.
void ExpectControlEvents(TWinControl& control, Bound bindings)
{
    const bool bound = bindings == Bound::SampleEvents;
    ExpectBinding(control.OnClick, bound, &TForm1::Button1Click, "OnClick");
    ExpectBinding(control.OnEnter, bound, &TForm1::Button1Enter, "OnEnter");
    ExpectBinding(control.OnExit, bound, &TForm1::Button1Exit, "OnExit");
    ExpectBinding(control.OnKeyDown, bound, &TForm1::Button1KeyDown, "OnKeyDown");
    ExpectBinding(control.OnKeyPress, bound, &TForm1::Button1KeyPress, "OnKeyPress");
    ExpectBinding(control.OnKeyUp, bound, &TForm1::Button1KeyUp, "OnKeyUp");
    ExpectBinding(control.OnMouseDown, bound, &TForm1::Button1MouseDown, "OnMouseDown");
    ExpectBinding(control.OnMouseUp, bound, &TForm1::Button1MouseUp, "OnMouseUp");
}

// An assertion that fails in this function ends the function alone: the rest of this row is
// skipped and the test's loop goes on to the next row.
void ExpectControl(TWinControl& control, const ComponentRow& row)
{
    EXPECT_EQ(control.Parent(), row.Parent);
    // Null where the parent is no control that can hold others, which must stop the checks before
    // ClientWidget() is called through it.
    auto* parent = dynamic_cast<TWinControl*>(row.Parent);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(control.Widget()->parentWidget(), parent->ClientWidget()) << "the widget stands elsewhere";
    EXPECT_EQ(control.TabOrder(), row.Order);
    EXPECT_EQ(control.Align(), row.Align);
    // Empty for Memo1 and Panel1, whose alignment decides their bounds. The height of Panel1,
    // which alTop leaves alone, is checked in the second test.
    if (row.Geometry) {
        const Bounds& b = *row.Geometry;
        EXPECT_EQ(QRect(control.Left(), control.Top(), control.Width(), control.Height()),
                  QRect(b.Left, b.Top, b.Width, b.Height));
        EXPECT_EQ(control.Widget()->geometry(), QRect(b.Left, b.Top, b.Width, b.Height));
    }
    EXPECT_EQ(control.Caption().str(), row.Caption);
    // The cast gives null for a widget that is no button, and then only the stored caption is
    // compared.
    if (auto* button = qobject_cast<QAbstractButton*>(control.Widget())) {
        EXPECT_EQ(button->text().toStdString(), row.Caption);
    }
    EXPECT_EQ(control.Font()->Height(), row.FontHeight);
    EXPECT_EQ(control.Font()->Name().str(), "MS Sans Serif");
    // A negative height stands for the size of the characters in pixels, so -16 must arrive in the
    // Qt font as 16.
    EXPECT_EQ(control.Widget()->font().pixelSize(), -row.FontHeight);
    if (auto* memo = dynamic_cast<TMemo*>(&control)) {
        ASSERT_TRUE(row.ScrollBars.has_value());
        EXPECT_EQ(memo->ScrollBars(), *row.ScrollBars);
        // Fixed for both memos, since both rows ask for ssVertical: the bar stands there even
        // while the text fits. A memo with another value would need its own expectation.
        EXPECT_EQ(memo->Editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_EQ(control.Cursor(), row.Cursor);
    EXPECT_EQ(control.Hint().str(), row.Hint);
    // The window's ShowHint is False as well, so a control gives False whether it follows its
    // parent or has its own value. ParentShowHint is what tells the two apart.
    EXPECT_FALSE(control.ShowHint());
    EXPECT_EQ(control.ParentShowHint(), row.ParentShowHint);
    ExpectControlEvents(control, row.Bindings);
}

void ExpectMenuItem(TMenuItem& item, const ComponentRow& row)
{
    EXPECT_EQ(item.Parent(), row.Parent);
    // The Qt actions among which the item is shown, a list apart from the toolkit's Items(), so
    // the order is checked in both. A parent of neither kind leaves it empty; indexOf then gives
    // -1, which fails for an item's Order of 0 or more.
    QList<QAction*> siblings;
    if (auto* menu = dynamic_cast<TMainMenu*>(row.Parent)) {
        // Keeps Items() from being asked for a place past the end: an Order of 1 needs a Count of
        // at least 2.
        ASSERT_GT(menu->Count(), row.Order);
        EXPECT_EQ(menu->Items(row.Order), &item);
        siblings = menu->MenuBar()->actions();
    } else if (auto* holder = dynamic_cast<TMenuItem*>(row.Parent)) {
        ASSERT_GT(holder->Count(), row.Order);
        EXPECT_EQ(holder->Items(row.Order), &item);
        // An action without a submenu has a null menu(), and the next line reads through it.
        ASSERT_NE(holder->Action()->menu(), nullptr);
        siblings = holder->Action()->menu()->actions();
    }
    EXPECT_EQ(siblings.indexOf(item.Action()), row.Order) << "the item stands elsewhere in the menu shown";
    EXPECT_EQ(item.Caption().str(), row.Caption);
    EXPECT_EQ(item.Action()->text().toStdString(), row.Caption);
    EXPECT_EQ(item.Hint().str(), row.Hint);
    ExpectBinding(item.OnClick, row.Bindings == Bound::Command, row.Command, "OnClick");
}

void ExpectMainMenu(TMainMenu& menu, const ComponentRow& row)
{
    auto* window = dynamic_cast<TCustomForm*>(row.Parent);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Menu(), &menu) << "the window shows another menu";
    EXPECT_EQ(menu.MenuBar()->parentWidget(), window->Widget()) << "the window does not show the menu bar";
    // File1 and OtherMenu1, the rows with this menu as their parent; the items below them are not
    // counted.
    EXPECT_EQ(menu.Count(), 2);
    EXPECT_EQ(menu.Left(), 304);
    EXPECT_EQ(menu.Top(), 56);
}

TEST_F(DemoWindow, EachComponentIsBuiltPlacedAndBoundAsTheLayoutSays)
{
    const std::vector<ComponentRow> rows = Rows();
    // Since each row is also found under its own name below, equal numbers mean that no component
    // lacks a row.
    EXPECT_EQ(Form1->ComponentCount(), int(rows.size())) << "the window owns other components too";
    for (const ComponentRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Unlike an assertion in the checkers, this one ends the whole test, so the rows after a
        // null field are not checked.
        ASSERT_NE(row.Field, nullptr) << "the field was not assigned";
        EXPECT_EQ(AnsiString(row.Field->ClassName()).str(), row.ClassName);
        EXPECT_EQ(row.Field->Name().str(), row.Name);
        EXPECT_EQ(row.Field->Owner(), Form1);
        EXPECT_EQ(Form1->FindComponent(AnsiString(row.Name)), row.Field);
        if (auto* control = dynamic_cast<TWinControl*>(row.Field)) ExpectControl(*control, row);
        else if (auto* item = dynamic_cast<TMenuItem*>(row.Field)) ExpectMenuItem(*item, row);
        else if (auto* menu = dynamic_cast<TMainMenu*>(row.Field)) ExpectMainMenu(*menu, row);
        else ADD_FAILURE() << "a component of no kind that the window holds";
    }
}

TEST_F(DemoWindow, TheWindowKeepsItsOwnStoredValuesAndBindsNothing)
{
    EXPECT_EQ(Form1->Cursor(), crCross);
    EXPECT_EQ(Form1->Hint().str(), FormHint);
    EXPECT_FALSE(Form1->ShowHint());
    EXPECT_EQ(Form1->Font()->Height(), -11);
    EXPECT_EQ(Form1->Font()->Name().str(), "MS Sans Serif");
    EXPECT_EQ(Form1->Color(), clBtnFace);
    EXPECT_EQ(Form1->PixelsPerInch(), 96);
    EXPECT_FALSE(Form1->Icon().empty()) << "the layout's icon was not embedded";
    EXPECT_FALSE(Form1->Widget()->windowIcon().isNull());
    EXPECT_EQ(Form1->Panel1->BevelOuter(), TPanelBevel::bvLowered);
    // The width is not compared, since with alTop it follows the window.
    EXPECT_EQ(Form1->Panel1->Height(), 177);
    // The window owns the handler methods that its controls and menu items use, yet its own eight
    // events stay empty.
    ExpectControlEvents(*Form1, Bound::Nothing);
}

}  // namespace
