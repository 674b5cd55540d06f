/*
 * Builds two top-level windows as plain widget trees and shows each in a separate step, so a
 * caller can build or time one without displaying it. One font helper and one text-box helper give
 * both windows the same look. A QApplication must exist first, and whoever receives a window
 * deletes it, which frees its children.
 */
#include "PlainWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

QFont SansSerif(int pixels)
{
    QFont font("Liberation Sans Narrow");
    // Guides the font matcher to a similar face where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

namespace {

QPlainTextEdit* Memo(QWidget* parent, int pixels)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setFont(SansSerif(pixels));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

// The bar in the desktop's menu font, as the menus that drop from it, as the programs draw it.
void AddMenus(QMenuBar* bar)
{
    QFont menuFont = QApplication::font("QMenu");
    // Marks every attribute as set explicitly; otherwise the bar would take unset ones from the
    // window's own font.
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    bar->setFont(menuFont);
    QMenu* file = bar->addMenu("&File");
    file->addAction("E&xit", [] { QCoreApplication::quit(); });
    QMenu* other = bar->addMenu("Other &Menu");
    other->addAction("Menu choice &1");
    other->addAction("Menu choice &2");
}

}  // namespace

PlainEventsWindow BuildPlainEventsWindow(const QIcon& icon)
{
    auto* window = new QWidget;
    window->setWindowTitle("Events Demo");
    window->setWindowIcon(icon);
    window->setFont(SansSerif(11));
    window->setCursor(Qt::CrossCursor);
    window->setGeometry(291, 795, 529, 296);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menus = new QMenuBar(window);
    AddMenus(menus);
    layout->setMenuBar(menus);

    // The panel has no layout, so its children keep these fixed places at any window width. The
    // radio buttons exclude one another because they share this parent.
    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(177);
    QPlainTextEdit* memo = Memo(panel, 16);
    memo->setGeometry(115, 8, 404, 161);
    memo->setPlainText("This is a memo box.");
    auto* button = new QPushButton("Button", panel);
    button->setGeometry(12, 12, 89, 41);
    button->setCursor(Qt::PointingHandCursor);
    (new QCheckBox("CheckBox", panel))->setGeometry(18, 72, 89, 17);
    (new QRadioButton("Radio Button 1", panel))->setGeometry(16, 112, 81, 17);
    (new QRadioButton("Radio Button 2", panel))->setGeometry(16, 128, 81, 17);
    (new QRadioButton("Radio Button 3", panel))->setGeometry(16, 144, 81, 17);
    layout->addWidget(panel);

    QPlainTextEdit* log = Memo(window, 13);
    // Stretch 1 gives the log all the height that the fixed 177-pixel panel leaves.
    layout->addWidget(log, 1);
    log->setFocus();
    return {window, log, memo};
}

void ShowPlainEventsWindow(const PlainEventsWindow& window) { window.Window->showMaximized(); }

QWidget* BuildPlainBlankWindow()
{
    auto* window = new QWidget;
    window->setWindowTitle("New Application");
    window->setFont(SansSerif(11));
    window->resize(488, 308);
    return window;
}

void ShowPlainBlankWindow(QWidget* window)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // On a single 1920x1080 screen the centre is (959, 539), so a 488x308 window moves to (715,
    // 385).
    window->move(desktop.center() - QPoint(window->width() / 2, window->height() / 2));
    window->show();
}
