/*
 * Implements the form that the entry point creates in its tests: a construction is counted before
 * it fails on request, and the published click handler raises an Exception for the message loop to
 * meet.
 */
#include "TestWindow.h"

#include "platform/core/Exceptions.h"

#include "shell/MainForm.h"

DEFINE_CLASS(TForm1)

TForm1* Form1 = nullptr;
const TClassOf<TForm1> TForm1Class = TClassOf<TForm1>::Of();

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    ++Constructed;
    if (FailConstruction) throw EReadError("the test window cannot be built");
}

void TForm1::Publish(TPublishedTable& table)
{
    TPublished<TForm1>(table)
        .Field("MainMenu1", &TForm1::MainMenu1)
        .Field("Item1", &TForm1::Item1)
        .Method("Item1Click", &TForm1::Item1Click);
}

void TForm1::Item1Click(TObject*) { throw Exception("the handler failed"); }
