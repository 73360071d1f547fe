// TCalc::CreateConstants: the application's list of the built-in constants.
#include "app/TCalc.h"
#include "app/TCalc_constants.h"
#include "engine/atomlist.h"

atomlist* TCalc::CreateConstants()
{
    delete constants;
    constants = new atomlist;
    AddBuiltinConstants(constants);
    return constants;
}
