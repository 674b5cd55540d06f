/*
 * Defines the form class, its null global pointer and class reference.
 */
#include "blank/Nada.h"

#include "shell/MainForm.h"

DEFINE_CLASS(TForm1)

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

TForm1* Form1 = nullptr;
const TClassOf<TForm1> TForm1Class = TClassOf<TForm1>::Of();
