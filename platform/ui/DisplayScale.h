#pragma once
// How layouts meet the display's resolution: by one scaling only, the toolkit's or the layout's.
//
// The toolkit's device-pixel scaling is on unless QT_ENABLE_HIGHDPI_SCALING=0 turns it off. While
// it is on, the desktop's resolution (Xft.dpi on X: 144 is 1.5, 192 is 2) and QT_SCALE_FACTOR
// give each screen a device pixel ratio; windows are laid out in logical pixels, 96 to the inch,
// and the toolkit maps them to device pixels, so a layout made at 96 pixels per inch is not
// scaled again. With it off, a pixel is a device pixel, and the desktop's resolution shows as the
// screen's logical dots per inch instead (as it does with QT_USE_PHYSICAL_DPI=1 on a screen of
// 96 physical dots per inch): the layout is scaled from its PixelsPerInch to that, and so is
// whatever the toolkit draws, the scroll bars by the style's own scaling, the menu bar and the
// pop-up menus by MenuStyle. Either way, the one figure to scale the layout to is
// DisplayPixelsPerInch. (QT_SCALE_FACTOR with the device-pixel scaling off still multiplies, as
// it does every window of the toolkit.)

class QStyle;

// The logical pixels per inch of the display that windows open on.
int DisplayPixelsPerInch();

// The application's style with the spacing of menu bars and pop-up menus scaled by the display's
// logical dots per inch over 96, as the style scales its other parts itself, and the menu bar's
// highlighted title shown while the bar holds the keyboard; the application owns it.
QStyle* MenuStyle();
