// TCalcCore: the LCD of the skin, the engine objects and the screens made
// in the program's order, and the host calls the screens make.
#include "calc/TCalcCore.h"

#include "calc/TCalcShell.h"
#include "engine/ainter.h"
#include "engine/atom.h"
#include "engine/atomlist.h"
#include "engine/atomstack.h"
#include "lcd/TInputLine.h"
#include "lcd/TLCD.h"
#include "modes/uCalcAlg.h"
#include "modes/uCalcConst.h"
#include "modes/uCalcModeKeys.h"
#include "modes/uCalcRPN.h"
#include "modes/uCalcTVM.h"
#include "modes/uCalcUnitConv.h"
#include "modes/uCalcVar.h"

// ownLcd is declared before lcd in the class, so it is already made when lcd copies its pointer;
// the two members must keep that order. Engine objects and screens stay null until Create, which
// is why most host calls test a pointer first.
TCalcCore::TCalcCore(TCalcShell& shell)
    : shell(shell), modeName(noModeName), ownLcd(std::make_unique<TLCDDisplay>()), lcd(ownLcd.get())
{
    lcd->inputLine->owner = this;
}

TCalcCore::~TCalcCore()
{
    // Cleared before the screens go, so a host call made while they are destroyed finds no active
    // screen instead of a freed one.
    activeObject = nullptr;
    // The screens first: they point at the engine objects and the LCD.
    unitConv.reset();
    tvm.reset();
    varList.reset();
    constLib.reset();
    alg.reset();
    rpn.reset();
    // lcd may be a display given to HoldDisplay that outlives the core, so its input line must not
    // keep this owner. Such a display must still exist here, or have been replaced with null.
    if (lcd && lcd->inputLine)
        lcd->inputLine->owner = nullptr;
}

bool TCalcCore::CreateLcd(TSkinDesc const& skin, TSkinFonts const& fonts, TColor back, TColor ink)
{
    lcd->setBackColor(back);
    lcd->setFontColor(ink);
    lcd->setBounds(skin.left, skin.top, skin.width, skin.height);
    lcd->setTRHeight(skin.upRow);
    lcd->setBRHeight(skin.downRow);
    // On failure the header sections are not made and no settings are written, so the caller must
    // not go on as if the LCD were ready.
    if (!lcd->Create(fonts.normalFont, fonts.smallFont))
        return false;
    lcd->CreateHeaderSections(TLCDDisplay::makeHeaderSections);
    // The header shows the settings (before the stack is made, those it starts with).
    ShowSettings();
    return true;
}

void TCalcCore::Create(int stackSize)
{
    // The order matters: CreateStack and CreateInter link only the lists that already exist, and
    // CreateInter and CreateScreens take the stack's pointer as it is at that moment.
    CreateConstants();
    CreateVariables();
    CreateStack(stackSize);
    CreateInter();
    // Stack and interpreter refer to each other. The interpreter got the stack in CreateInter; the
    // way back can be set only now that both exist.
    stack->assignInter(inter.get());
    CreateScreens();
    // Makes the RPN screen active without SetWorkingMode, so modeName stays noModeName until a
    // mode is really chosen.
    activeObject = rpn.get();
    activeObject->Activate();
}

atomlist* TCalcCore::CreateConstants()
{
    // A second call frees the earlier list, so whatever was handed its raw pointer has to be given
    // the new one.
    constants = std::make_unique<atomlist>();
    AddBuiltinConstants(constants.get());
    return constants.get();
}

atomlist* TCalcCore::CreateVariables()
{
    variables = std::make_unique<atomlist>();
    variables->addatom(new atom(0.0, aifDec), "X", nullptr);
    return variables.get();
}

atomstack* TCalcCore::CreateStack(int size)
{
    stack = std::make_unique<atomstack>(size);
    // A stack can be made alone, without lists; a list created afterwards is not linked to it by
    // itself.
    if (constants)
        stack->assignConstants(constants.get());
    if (variables)
        stack->assignVariables(variables.get());
    return stack.get();
}

atominter* TCalcCore::CreateInter()
{
    inter = std::make_unique<atominter>();
    inter->assignStack(stack.get());
    if (constants)
        inter->assignConstants(constants.get());
    if (variables)
        inter->assignVariables(variables.get());
    return inter.get();
}

void TCalcCore::CreateScreens()
{
    // Each screen gets the core as its host. The raw engine pointers below are passed without null
    // checks, and the core keeps ownership, so the destructor frees the screens before the engine.
    rpn = std::make_unique<TCalcRPN>(this);
    alg = std::make_unique<TCalcAlg>(this);
    constLib = std::make_unique<TCalcConstLib>(this);
    constLib->assignConstants(constants.get());
    constLib->assignStack(stack.get());
    constLib->assignInter(inter.get());
    varList = std::make_unique<TCalcVarList>(this);
    varList->assignVariables(variables.get());
    varList->assignConstants(constants.get());
    varList->assignStack(stack.get());
    varList->assignInter(inter.get());
    tvm = std::make_unique<TCalcTVM>(this);
    tvm->assignStack(stack.get());
    tvm->assignInter(inter.get());
    unitConv = std::make_unique<TCalcUnitConv>(this);
    unitConv->assignStack(stack.get());
    unitConv->assignInter(inter.get());
}

void TCalcCore::HoldDisplay(TLCDDisplay* display)
{
    // Ownership does not move: ownLcd stays alive, and a display passed in remains the caller's to
    // free.
    lcd = display;
    if (display)
        display->inputLine->owner = this;
}

TCalcObject* TCalcCore::ConstLib() const { return constLib.get(); }
TCalcObject* TCalcCore::VarList() const { return varList.get(); }
TCalcObject* TCalcCore::TVM() const { return tvm.get(); }
TCalcObject* TCalcCore::UnitConverter() const { return unitConv.get(); }

void TCalcCore::RunModal(TCalcObject& object)
{
    // The window just opened shows at once, whatever opened it (a typed key
    // asks for no paint of its own).
    Invalidate();
    shell.RunModal(object);
}

TCalcObject* TCalcCore::setActiveObject(TCalcObject* object)
{
    // Only swaps the pointer: neither screen is activated, closed or redrawn. The caller keeps the
    // result to put the former screen back.
    TCalcObject* previous = activeObject;
    activeObject = object;
    return previous;
}

bool TCalcCore::PushTypedInput()
{
    // Asks the RPN screen whichever screen is active. Before that screen exists there is nothing
    // to push, which counts as success.
    return !rpn || rpn->pushTyped();
}

void TCalcCore::Invalidate()
{
    // The area is in the LCD's own coordinates, starting at 0,0 and not at the skin's left and
    // top. It stays empty until the LCD is created.
    TRect area = {0, 0, 0, 0};
    if (lcd && lcd->created)
        area = {0, 0, lcd->width, lcd->height};
    shell.Repaint(area);
}

void TCalcCore::Beep(unsigned hertz, unsigned ms)
{
    shell.Beep(hertz, ms);
}

void TCalcCore::ErrorMsg(XString text)
{
    shell.ErrorBox(text);
}

char TCalcCore::GetButtonChar(TButtonAction action)
{
    // The first key in SetKeys' order that carries the action in any of its places wins, and its
    // one character answers for all its actions. 0 means no key has it.
    for (TSkinKey const& key : skinKeys)
        for (TButtonAction a : key.actions)
            if (a == action)
                return key.character;
    return 0;
}

void TCalcCore::DrawScreen(bool logo)
{
    if (!lcd)
        return;
    // With neither a logo nor an active screen the LCD stays blank. Nothing here asks the shell to
    // repaint.
    lcd->clear();
    if (logo)
        lcd->drawLogo();
    else if (activeObject)
        activeObject->Refresh();
}
