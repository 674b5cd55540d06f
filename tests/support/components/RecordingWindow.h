#pragma once
// A window built in code, with a button and two memos whose handlers note every event that they
// get, by the control's name: "ENTER Memo1", "MOUSE DOWN Button1 at 5,6", "KEY DOWN Memo1 65",
// "KEY PRESS Memo1 a", "CLICK Button1", "EXIT Memo1". A test sees from the notes what reached
// which control, in which order.

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Memo.h"

class TRecordingWindow : public TForm {
    DECLARE_CLASS(TRecordingWindow, TForm)
public:
    explicit TRecordingWindow(TComponent* AOwner);

    TButton* Button1 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;

    std::vector<std::string> Noted;
    // A handler that notes this line raises an Exception after noting it, as a failing handler
    // does; empty for none.
    std::string RaiseAfter;

private:
    void Entered(TObject* sender);
    void Exited(TObject* sender);
    void Clicked(TObject* sender);
    void KeyDown(TObject* sender, Word& key, TShiftState shift);
    void KeyPress(TObject* sender, Char& key);
    void KeyUp(TObject* sender, Word& key, TShiftState shift);
    void MouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void MouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);

    void Note(const std::string& what, TObject* sender, const std::string& detail = "");
    template <class TControlClass> TControlClass* Add(const char* name, int top);
};
