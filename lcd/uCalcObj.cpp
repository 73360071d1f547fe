// The screen-object base: function keys, the child-first rule for actions,
// the parent's keys kept while a window is open, and the modal run.
#include "lcd/uCalcObj.h"

#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"

namespace {
// Counts the modal runs now in progress across all objects, so that ShowModal can refuse to nest
// past maxModalDepth.
int modalDepth = 0;
// A longer child chain is a loop: the walk stops there.
int const maxChainLength = 64;

// The key arrays have seven slots with slot 0 unused; the methods that take a key number check it
// here before indexing.
bool validKey(int index)
{
    return index >= 1 && index <= 6;
}
}  // namespace

// Only the upward link is made here. The parent learns of its child later, when TCalcWin::Activate
// calls SetChild.
TCalcObject::TCalcObject(TCalcHost* owner, TCalcObject* parentObject)
    : calc(owner), lcd(owner ? owner->Display() : nullptr), name("CalcObject"), parent(parentObject)
{
}

// Each link is cut only if it still points back here, so a newer child of the same parent keeps
// its place.
TCalcObject::~TCalcObject()
{
    if (parent && parent->child == this)
        parent->child = nullptr;
    if (child && child->parent == this)
        child->parent = nullptr;
    releaseImage();
}

void TCalcObject::Open()
{
    closed = false;
}

void TCalcObject::Close()
{
    // Closing only sets a flag and returns the keys; the parent drops its link when its ExecAction
    // next sees the flag, or ShowModal does after the run.
    closed = true;
    RestoreFunc();
}

void TCalcObject::InputChar(int ch)
{
    // Characters follow the child-first rule too.
    if (child) {
        child->InputChar(ch);
        return;
    }
    if (calc)
        calc->Beep(refusedCharTone.hertz, refusedCharTone.ms);
}

void TCalcObject::ExecAction(TAction& action)
{
    if (child) {
        child->ExecAction(action);
        // The link is tested again because handling the action may have cleared it. The action is
        // used up so that the key that closed the child does not also act on this object.
        if (child && child->IsClosed()) {
            child = nullptr;
            action = btnNone;
        }
        return;
    }
    if (calc && calc->Terminated()) {
        Close();
        child = nullptr;
        action = btnNone;
    }
}

int TCalcObject::ShowModal()
{
    if (modalDepth >= maxModalDepth)
        return mrNone;
    ++modalDepth;
    modal = true;
    // Activation must precede the loop: for a framed window it links the parent, saves its keys
    // and resets the result.
    Activate();
    if (calc)
        calc->RunModal(*this);
    modal = false;
    --modalDepth;
    // A run ended by the program closing gives the keys back too; and the
    // opener deletes this object next: the parent must not keep a link to it.
    RestoreFunc();
    if (parent && parent->child == this)
        parent->child = nullptr;
    return result;
}

int RunWindow(TCalcObject& window, TCalcObject* back)
{
    int const answer = window.ShowModal();
    if (back && window.calc)
        window.calc->setActiveObject(back);
    return answer;
}

bool TCalcObject::IsModalEx() const
{
    TCalcObject const* o = this;
    for (int depth = 0; o->child && depth < maxChainLength; ++depth)
        o = o->child;
    return o->modal;
}

TCalcObject* TCalcObject::Innermost()
{
    TCalcObject* o = this;
    for (int depth = 0; o->child && depth < maxChainLength; ++depth)
        o = o->child;
    return o;
}

void TCalcObject::setParentName(XString n)
{
    parentName = n.UpperCase();
}

XString TCalcObject::getParentName() const
{
    return parent ? parent->name.UpperCase() : parentName;
}

// A bad index is ignored. The label goes straight to the LCD, whose single set of labels is shared
// by the open objects.
void TCalcObject::DefFunc(int index, XString label, TButtonAction action)
{
    if (!validKey(index))
        return;
    keys[index] = TFunctionKey(label, action);
    if (lcd)
        lcd->setFuncKey(index, label);
}

void TCalcObject::ClearFunc(int index)
{
    DefFunc(index, "", btnNone);
}

void TCalcObject::ClearAllFunc()
{
    for (int i = 1; i <= 6; ++i)
        ClearFunc(i);
}

TButtonAction TCalcObject::GetFunc(int index) const
{
    return validKey(index) ? keys[index].action : btnNone;
}

TButtonAction TCalcObject::GetFunc(TButtonAction action) const
{
    // Relies on btnF1 to btnF6 being consecutive: btnF3 gives 3, and an action outside them gives
    // an index that validKey rejects.
    int index = int(action) - int(btnF1) + 1;
    return validKey(index) ? keys[index].action : btnNone;
}

TFunctionKey TCalcObject::GetFuncKey(int index) const
{
    return validKey(index) ? keys[index] : TFunctionKey();
}

// The actions come from the parent but the labels from the LCD, so this must run before the window
// defines its own keys, or its own labels would be saved as the parent's.
void TCalcObject::StoreFunc()
{
    for (int i = 1; i <= 6; ++i) {
        savedKeys[i].action = parent ? parent->keys[i].action : btnNone;
        savedKeys[i].label = lcd ? lcd->getFuncKey(i) : XString();
        keys[i] = TFunctionKey();
        if (lcd)
            lcd->setFuncKey(i, "");
    }
    keysSaved = true;
}

void TCalcObject::RestoreFunc()
{
    // Keys go back once per StoreFunc. Close and ShowModal both call this, and a second restore
    // could overwrite keys the parent has defined since.
    if (!keysSaved || !parent)
        return;
    for (int i = 1; i <= 6; ++i) {
        parent->keys[i] = savedKeys[i];
        if (lcd)
            lcd->setFuncKey(i, savedKeys[i].label);
    }
    keysSaved = false;
}

void TCalcObject::releaseImage()
{
    savedImage.release();
}

void TCalcObject::StoreRect(TRect& r)
{
    // An image already held is kept until RestoreRect or releaseImage frees it; a second store is
    // ignored.
    if (!savedImage.empty() || !lcd || !lcd->GetCanvas())
        return;
    // Both edges count, so left 10 and right 19 make 10 pixels. The wider type keeps extreme
    // coordinates from overflowing before the size check.
    long long w = (long long)r.right - r.left + 1, h = (long long)r.bottom - r.top + 1;
    if (w <= 0 || h <= 0 || w > TPixels::kMaxSide || h > TPixels::kMaxSide || !savedImage.resize(int(w), int(h), 0))
        return;
    savedImage.blit(0, 0, int(w), int(h), *lcd->GetCanvas(), r.left, r.top);
}

void TCalcObject::RestoreRect(TRect& r)
{
    if (savedImage.empty() || !lcd || !lcd->GetCanvas())
        return;
    // Only the corner of r is used; the size is that of the saved image.
    lcd->GetCanvas()->blit(r.left, r.top, savedImage.width(), savedImage.height(), savedImage, 0, 0);
    releaseImage();
}
