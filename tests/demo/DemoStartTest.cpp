// The events window as it opens.

#include <gtest/gtest.h>

#include "Application.h"
#include "Demo.h"
#include "MainForm.h"

TEST(DemoWindow, OpensWithItsCaptionAnEmptyLogAndTheMemoBoxText)
{
    Application = new TApplication(nullptr);
    Application->CreateForm(TForm1Class, &Form1);
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Form1->Caption().str(), "Events Demo");
    EXPECT_EQ(Form1->Memo1->Lines()->Count(), 0);
    ASSERT_EQ(Form1->txtMemo->Lines()->Count(), 1);
    EXPECT_EQ(Form1->txtMemo->Lines()->Get(0).str(), "This is a memo box.");
    delete Application;
    // Both globals outlive the test, so they are cleared rather than left pointing at its objects.
    Application = nullptr;
    Form1 = nullptr;
}
