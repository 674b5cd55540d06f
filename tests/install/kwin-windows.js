// Writes into KWin's log each window that it shows, one a line: its caption, the desktop entry
// that it took it for, and the icon that it shows it with (the theme icon's name and sizes).
var windows = workspace.clientList();
for (var i = 0; i < windows.length; i++)
    print("WINDOW\t" + windows[i].caption + "\t" + windows[i].desktopFileName + "\t" + windows[i].icon);
