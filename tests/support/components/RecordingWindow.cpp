#include "RecordingWindow.h"

#include "platform/core/Exceptions.h"

DEFINE_CLASS(TRecordingWindow)

TRecordingWindow::TRecordingWindow(TComponent* AOwner) : TForm(AOwner)
{
    SetWidth(300);
    SetHeight(260);
    Button1 = Add<TButton>("Button1", 10);
    Memo1 = Add<TMemo>("Memo1", 60);
    Memo2 = Add<TMemo>("Memo2", 160);
}

template <class TControlClass> TControlClass* TRecordingWindow::Add(const char* name, int top)
{
    auto* control = new TControlClass(this);
    control->SetName(name);
    control->SetParent(this);
    control->SetBounds(10, top, 200, 90);
    control->OnEnter = TNotifyEvent(this, &TRecordingWindow::Entered);
    control->OnExit = TNotifyEvent(this, &TRecordingWindow::Exited);
    control->OnClick = TNotifyEvent(this, &TRecordingWindow::Clicked);
    control->OnKeyDown = TKeyEvent(this, &TRecordingWindow::KeyDown);
    control->OnKeyPress = TKeyPressEvent(this, &TRecordingWindow::KeyPress);
    control->OnKeyUp = TKeyEvent(this, &TRecordingWindow::KeyUp);
    control->OnMouseDown = TMouseEvent(this, &TRecordingWindow::MouseDown);
    control->OnMouseUp = TMouseEvent(this, &TRecordingWindow::MouseUp);
    return control;
}

void TRecordingWindow::Entered(TObject* sender) { Note("ENTER", sender); }
void TRecordingWindow::Exited(TObject* sender) { Note("EXIT", sender); }
void TRecordingWindow::Clicked(TObject* sender) { Note("CLICK", sender); }

void TRecordingWindow::KeyDown(TObject* sender, Word& key, TShiftState)
{
    Note("KEY DOWN", sender, std::to_string(key));
}
void TRecordingWindow::KeyPress(TObject* sender, Char& key) { Note("KEY PRESS", sender, std::string(1, key)); }
void TRecordingWindow::KeyUp(TObject* sender, Word& key, TShiftState) { Note("KEY UP", sender, std::to_string(key)); }

void TRecordingWindow::MouseDown(TObject* sender, TMouseButton, TShiftState, Integer x, Integer y)
{
    Note("MOUSE DOWN", sender, "at " + std::to_string(x) + "," + std::to_string(y));
}

void TRecordingWindow::MouseUp(TObject* sender, TMouseButton, TShiftState, Integer x, Integer y)
{
    Note("MOUSE UP", sender, "at " + std::to_string(x) + "," + std::to_string(y));
}

void TRecordingWindow::Note(const std::string& what, TObject* sender, const std::string& detail)
{
    std::string line = what + " " + static_cast<TComponent*>(sender)->Name().str();
    if (!detail.empty()) line += " " + detail;
    Noted.push_back(line);
    if (line == RaiseAfter) throw Exception(AnsiString(line + " failed"));
}
