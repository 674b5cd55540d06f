#pragma once
// TButton: a push button; pressing it, by the mouse or the keyboard, is its click.

#include "platform/ui/ButtonControl.h"

class TButton : public TButtonControl {
    DECLARE_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);
};
