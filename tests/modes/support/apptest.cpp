// Opening an application screen with a key script and reading its boxes.
#include "tests/modes/support/apptest.h"

#include "lcd/TInputBox.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcMsgBox.h"
#include "lcd/uCalcWin.h"

namespace apptest {

// The active object found on entry is put back at the end, so it is null afterwards only if it was
// null before. The script's steps must already be queued, since the run begins here.
int openApp(TCalcObject& app, char const* parentName, lcdtest::Script& script)
{
    TCalcObject* saved = lcdtest::host().activeObject;
    app.setParentName(parentName);
    lcdtest::host().activeObject = &app;
    app.Activate();
    // The paint that follows the runner's Activate.
    if (lcdtest::host().lcd) {
        // Clearing first leaves on the display only what Refresh draws, not leftovers of an
        // earlier screen or of Activate.
        lcdtest::host().lcd->clear();
        app.Refresh();
    }
    int result = script.run(app);
    lcdtest::host().activeObject = saved;
    return result;
}

std::string boxText(TCalcObject const& screen)
{
    auto const* box = dynamic_cast<TInputBox const*>(screen.GetChild());
    return box ? std::string(box->GetText().c_str() ? box->GetText().c_str() : "") : "<none>";
}

std::string childCaption(TCalcObject const& screen)
{
    // The input box is tried before the general window, so its prompt is what comes back for it.
    if (auto const* box = dynamic_cast<TInputBox const*>(screen.GetChild()))
        return box->GetPrompt().c_str() ? box->GetPrompt().c_str() : "";
    if (auto const* win = dynamic_cast<TCalcWin const*>(screen.GetChild()))
        return win->GetCaption().c_str() ? win->GetCaption().c_str() : "";
    return "<none>";
}

std::string boxMessage(TCalcObject const& screen)
{
    // Over the screen, or over an input box that stays open under it.
    TCalcObject const* child = screen.GetChild();
    auto const* box = dynamic_cast<TCalcMsgBox const*>(child);
    if (!box && dynamic_cast<TInputBox const*>(child))
        box = dynamic_cast<TCalcMsgBox const*>(child->GetChild());
    return box ? std::string(box->MessageText().c_str() ? box->MessageText().c_str() : "") : "<none>";
}

std::string keyLabel(TCalcObject const& screen, int index)
{
    XString label = screen.GetFuncKey(index).label;
    return label.c_str() ? label.c_str() : "";
}

std::string glyph(int code)
{
    // Builds a string of exactly one character, so code 0 gives length 1 and not an empty text.
    return std::string(1, char(code));
}

}  // namespace apptest
