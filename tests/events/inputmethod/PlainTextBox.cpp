// plain_text_box: the reference for what the toolkit commits through an input method, a plain Qt
// window with a text box, a button and a check box and no delivery of ours. Once shown it prints
// where the middle of each control is on the screen ("memo X Y", "button X Y", "check X Y"); when
// its window is closed it prints the text box's text, UTF-8 in hexadecimal ("text HEX"), and exits.
// Tab moves the focus from the text box, as from the events window's memo box.

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

class PlainWindow : public QWidget {
public:
    PlainWindow()
    {
        setWindowTitle("Plain Text Box");
        auto* layout = new QVBoxLayout(this);
        FMemo->setTabChangesFocus(true);
        layout->addWidget(FMemo);
        layout->addWidget(FButton);
        layout->addWidget(FCheck);
    }

    void PrintPlaces() const
    {
        for (const auto& [name, widget] :
             {std::pair<const char*, QWidget*>{"memo", FMemo}, {"button", FButton}, {"check", FCheck}}) {
            const QPoint middle = widget->mapToGlobal(widget->rect().center());
            std::printf("%s %d %d\n", name, middle.x(), middle.y());
        }
        std::fflush(stdout);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        std::printf("text %s\n", FMemo->toPlainText().toUtf8().toHex().constData());
        std::fflush(stdout);
        event->accept();
    }

private:
    QPlainTextEdit* FMemo = new QPlainTextEdit(this);
    QPushButton* FButton = new QPushButton("Button", this);
    QCheckBox* FCheck = new QCheckBox("CheckBox", this);
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    PlainWindow window;
    window.resize(400, 300);
    window.show();
    // Once the window manager has placed it.
    QTimer::singleShot(500, &window, [&window] { window.PrintPlaces(); });
    return application.exec();
}
