#pragma once
// The Qt widget of a window: its menu bar across the top and its client area below, placed by
// hand so that their sizes are known while the window is still hidden. Its events reach the
// window through EventDelivery.

#include <QMenuBar>
#include <QWidget>

class TCustomForm;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TCustomForm* form);

    QWidget* Client() const { return FClient; }
    void SetMenuBar(QMenuBar* menuBar);
    // The bar is about to be deleted with its menu, while the window goes too: it is left in place.
    void ForgetMenuBar() { FMenuBar = nullptr; }
    // The height that the menu bar takes at the window's width.
    int MenuBarHeight() const;
    // Outer frame less the window's size: the margins that the window manager adds.
    QMargins FrameMargins() const;
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void LayOut();

    TCustomForm* FForm;
    QWidget* FClient;
    QMenuBar* FMenuBar = nullptr;  // its menu's: the window hears of the menu's end
    bool FLayOutOnShow = false;    // a menu bar came while the window was hidden
};
