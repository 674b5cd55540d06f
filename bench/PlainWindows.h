#pragma once
// The baselines: the events window and the blank window built in plain Qt, in code, with the same
// widgets, sizes, fonts, icon and menus as the programs' layouts give them.

#include <QFont>
#include <QIcon>
#include <QPlainTextEdit>
#include <QWidget>

// The typeface that the layouts' "MS Sans Serif" stands for, at a height in pixels.
QFont SansSerif(int pixels);

struct PlainEventsWindow {
    QWidget* Window;       // top level; owns the rest
    QPlainTextEdit* Log;   // the log across the bottom
    QPlainTextEdit* Memo;  // the memo box on the panel
};

// Built hidden; Show maximizes it.
// The window carries the icon, as the layout carries it.
PlainEventsWindow BuildPlainEventsWindow(const QIcon& icon);
void ShowPlainEventsWindow(const PlainEventsWindow& window);

// Built hidden; Show centres it on the desktop.
QWidget* BuildPlainBlankWindow();
void ShowPlainBlankWindow(QWidget* window);
