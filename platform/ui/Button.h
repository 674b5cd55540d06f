#pragma once
// TButton: a push button; pressing it, by the mouse or the keyboard, is its click.

#include "platform/ui/ButtonControl.h"

class TButton : public TButtonControl {
    DECLARE_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);
    static void RegisterProperties(TPropertyTable& table);
    TClickSource ClickSource() const override { return TClickSource::Activated; }

    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

private:
    bool FDefault = false;
    bool FCancel = false;
};
