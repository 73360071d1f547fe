// The keys of the RPN screen that evaluate one stack function, one row a line.
#include "modes/uCalcRPN.h"

namespace {

// Turns a key into the stack function it evaluates by searching a fixed table of pairs. The RPN
// screen asks only after the key has neither typed into the entry nor been consumed as a special
// key. A function found goes to PushAndEval, which pushes any typed text before evaluating; a zero
// answer sends the key on to the input line.
struct TRPNFuncRow {
    TButtonAction action;
    // Must not be 0 in a working row, because the caller tests the result as a truth value and
    // would take the key for one without a function.
    TStackFunc func;
};

// The closing btnNone row must stay last, as rows behind it would not be reached. Otherwise order
// matters only for a key listed twice, where the first row wins. A row for btnNeg would have no
// effect on the RPN screen, whose onNeg evaluates sfNeg itself.
TRPNFuncRow const rpnFuncs[] = {
    {btnSign, sfSign},
    {btnAdd, sfAdd},
    {btnSub, sfSub},
    {btnMul, sfMul},
    {btnDiv, sfDivide},
    {btnArg, sfArg},
    {btnPolar, sfPolar},
    {btnConj, sfConj},
    {btnNorm, sfNorm},
    {btnSum, sfSum},
    {btnAvg, sfAvg},
    {btnMin, sfMin},
    {btnMax, sfMax},
    {btn1perX, sfInverse},
    {btnSqrt, sfSqrt},
    {btnXRoot, sfRootN},
    {btnLog, sfLog},
    {btnLn, sfLn},
    {btnLnP1, sfLnp1},
    {btnExp, sfExp},
    {btnExpM, sfExpm},
    {btnALog, sfALog},
    {btnAbs, sfAbs},
    {btnSin, sfSin},
    {btnCos, sfCos},
    {btnTan, sfTan},
    {btnCTan, sfCtg},
    {btnASin, sfASin},
    {btnACos, sfACos},
    {btnATan, sfATan},
    {btnACTan, sfACtg},
    {btnSinH, sfSinH},
    {btnCosH, sfCosH},
    {btnTahH, sfTanH},
    {btnCTanH, sfCtgH},
    {btnArgSH, sfASinH},
    {btnArgCH, sfACosH},
    {btnArgTH, sfATanH},
    {btnArgCTH, sfACtgH},
    {btnSec, sfSec},
    {btnASec, sfASec},
    {btnSecH, sfSecH},
    {btnArgSecH, sfASecH},
    {btnCsc, sfCsc},
    {btnACsc, sfACsc},
    {btnCscH, sfCscH},
    {btnArgCscH, sfACscH},
    {btnYpowX, sfPow},
    {btnXpow2, sfSquare},
    {btnEq, sfEq},
    {btnNEq, sfNe},
    {btnLess, sfLt},
    {btnLessEq, sfLe},
    {btnGreat, sfGt},
    {btnGreatEq, sfGe},
    {btnAnd, sfAnd},
    {btnOr, sfOr},
    {btnXor, sfXor},
    {btnNot, sfNot},
    {btnIntDiv, sfIntDiv},
    {btnMod, sfMod},
    {btnSLB, sfSlb},
    {btnSRB, sfSrb},
    {btnRLB, sfRlb},
    {btnRRB, sfRrb},
    {btnDeriv, sfDeriv},
    {btnDervx, sfDervx},
    {btnInteg, sfInteg},
    {btnIntvx, sfIntvx},
    {btnIntegN, sfIntgn},
    {btnSolve, sfSolve},
    {btnSolvx, sfSolvx},
    {btnDotProduct, sfDot},
    {btnCross, sfCross},
    {btnLength, sfLength},
    {btnR2V2, sfR2V2},
    {btnR2V3, sfR2V3},
    {btnR2C, sfR2C},
    {btnRe, sfRe},
    {btnIm, sfIm},
    {btnFP, sfFp},
    {btnIP, sfIp},
    {btn2Hex, sfHex},
    {btn2Oct, sfOct},
    {btn2Bin, sfBin},
    {btn2Dec, sfDec},
    {btnDeg2Rad, sfDeg2Rad},
    {btnRad2Deg, sfRad2Deg},
    {btnConvert, sfConv},
    {btnEval, sfEval},
    {btnNum, sfNum},
    {btnPercent, sfPercent},
    {btnPercentT, sfPercentT},
    {btnPercentCH, sfPercentCH},
    {btnFactorial, sfFactorial},
    {btnIsPrime, sfIsPrime},
    {btnGamma, sfGamma},
    {btnPsi, sfPsi},
    {btnNone, TStackFunc(0)},
};

}  // namespace

TStackFunc RPNStackFunc(TButtonAction action)
{
    if (action == btnNone)
        return TStackFunc(0);
    // The closing row is the only bound of this scan. For btnAdd it stops at the second row and
    // returns sfAdd.
    for (TRPNFuncRow const* row = rpnFuncs; row->action != btnNone; ++row)
        if (row->action == action)
            return row->func;
    return TStackFunc(0);
}
