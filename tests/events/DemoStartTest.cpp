// The events window as it opens: its caption and state, an empty log, the memo box's one line,
// nothing checked, and the focus on the log.

#include <QApplication>

#include "platform/app/Application.h"

#include "DemoFixture.h"

namespace {

TEST_F(DemoWindow, OpensMaximizedWithItsCaptionAnEmptyLogAndTheMemoBoxText)
{
    EXPECT_EQ(Form1->Caption().str(), "Events Demo");
    EXPECT_EQ(Form1->Widget()->windowTitle().toStdString(), "Events Demo");
    EXPECT_EQ(Form1->WindowState(), TWindowState::wsMaximized);
    EXPECT_TRUE(Form1->Widget()->windowState() & Qt::WindowMaximized);

    EXPECT_EQ(Log(), Lines{});
    EXPECT_TRUE(Form1->Memo1->Editor()->toPlainText().isEmpty()) << "the log holds an empty line";
    EXPECT_EQ(Form1->txtMemo->Lines()->Count(), 1);
    EXPECT_EQ(Form1->txtMemo->Editor()->toPlainText().toStdString(), "This is a memo box.");

    EXPECT_FALSE(Form1->CheckBox1->Checked());
    for (TRadioButton* radio : {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3})
        EXPECT_FALSE(radio->Checked()) << NameOf(radio);
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(DemoWindow, TheLogHasTheFocusOnceTheWindowIsActiveAndNothingIsLogged)
{
    EXPECT_EQ(QApplication::activeWindow(), Form1->Widget());
    EXPECT_EQ(QApplication::focusWidget(), Form1->Memo1->Widget());
    EXPECT_EQ(FocusedControl(), Form1->Memo1);
    EXPECT_EQ(Form1->ActiveControl(), Form1->Memo1);
    EXPECT_EQ(Log(), Lines{});
}

}  // namespace
