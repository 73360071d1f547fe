// The real application object for the app tests, made on first use; the
// installation folder is not read (the program's entry file does that).
#include "app/TCalc.h"

TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}
