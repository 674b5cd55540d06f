#pragma once
// TMemo: a box of editable text lines. Its Lines are its text: lines that the user types and lines
// that Add appends are one list.

#include <QPlainTextEdit>

#include <functional>
#include <memory>

#include "platform/core/Strings.h"

#include "platform/ui/WinControl.h"
#include "platform/ui/memo/MemoAppendBatch.h"
#include "platform/ui/memo/MemoEditor.h"

ENUMERATION(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth);

class TMemo;

// The memo's text as lines. A byte that is a control character stays that byte here; on screen it
// shows as its control picture. Lines appended wait in a batch that reaches the editor once the
// events being handled are done; they count as lines at once.
class TMemoLines : public TStrings {
    DECLARE_CLASS(TMemoLines, TStrings)
public:
    explicit TMemoLines(QPlainTextEdit* editor) : FEditor(editor), FAppended(editor) {}

    // Lines of text; an empty last line after a final line break is not one, unless it is a line
    // that Add, Insert or Assign gave.
    int Count() const override;
    AnsiString Get(int index) const override;
    // Appending keeps the view at the end when it was there, and leaves the user's caret and
    // selection where they were. What Insert adds cannot be undone.
    void Insert(int index, const AnsiString& line) override;
    // Appending, as Insert at the end does, without counting the lines first.
    int Add(const AnsiString& line) override;
    void Clear() override;

private:
    int TextCount() const;

    QPlainTextEdit* FEditor;
    MemoAppendBatch FAppended;
};

class TMemo : public TWinControl {
    DECLARE_CLASS(TMemo, TWinControl)
public:
    explicit TMemo(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    TStrings* Lines() { return FLines.get(); }
    void SetLines(const std::vector<AnsiString>& lines) { FLines->Assign(lines); }

    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value);
    bool WantReturns() const { return FWantReturns; }
    // False: Enter goes to the window instead of starting a line.
    void SetWantReturns(bool value);
    // The most characters that the user can type, paste or drop, a line break counting two; 0
    // for no limit. What the program sets or appends is not limited.
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer value);
    // Whether the selection shows only while the memo has the focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);

    bool TakesFocus() const override { return true; }
    TClickSource ClickSource() const override { return TClickSource::Release; }
    QPlainTextEdit* Editor() const { return WidgetAs<QPlainTextEdit>(); }

protected:
    void ApplyColor() override;
    QPalette CompletedPalette(const QPalette& palette) const override;

private:
    MemoEditor* OwnEditor() const { return WidgetAs<MemoEditor>(); }

    std::unique_ptr<TMemoLines> FLines;  // goes before the editor, which leaves with the widget
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
    bool FReadOnly = false;
    bool FWordWrap = true;
    bool FWantTabs = false;
    bool FWantReturns = true;
    Integer FMaxLength = 0;
    bool FHideSelection = true;
};
