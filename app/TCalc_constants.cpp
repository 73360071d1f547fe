// TCalc::CreateConstants: the application's list of the built-in constants.
#include "app/TCalc.h"
#include "engine/atomlist.h"
#include "modes/uCalcConst.h"

atomlist* TCalc::CreateConstants()
{
    delete constants;
    constants = new atomlist;
    AddBuiltinConstants(constants);
    return constants;
}
