#pragma once
// TButton: a push button; pressing it, by the mouse or the keyboard, is its click.

#include <QPushButton>

#include "WinControl.h"

class TButton : public TWinControl {
    DECLARE_CLASS(TButton, TWinControl)
public:
    explicit TButton(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);

    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

    bool TakesFocus() const override { return true; }

protected:
    void ApplyCaption() override;

private:
    QPushButton* FButton;
    bool FDefault = false;
    bool FCancel = false;
};
