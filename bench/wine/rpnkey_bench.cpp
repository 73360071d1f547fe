// A key on the RPN screen with every row filled: the action through the
// dispatch, the screen redrawn into the LCD canvas and the window painted.
// Prints wall and CPU time per key, and the split between the dispatch (with
// the screen's redraw) and the paint.
//   bench_wine_rpnkey INSTALL_FOLDER [KEY_PAIRS]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app/TCalc.h"
#include "bench/wine/benchclock.h"
#include "core/platform.h"
#include "engine/atomstack.h"
#include "engine/razazi.h"
#include "lcd/uCalcObj.h"

TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

namespace {

using benchclock::cpu;
using benchclock::now;

void drain()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

struct Split {
    double wall = 0, cpu = 0;
};

// One action through the dispatch, then the paint it asked for.
void key(TAction a, Split& dispatch, Split& paint)
{
    double w0 = now(), c0 = cpu();
    theCalc().Core().ExecAction(a);
    double w1 = now(), c1 = cpu();
    UpdateWindow(theCalc().Window());
    double w2 = now(), c2 = cpu();
    dispatch.wall += w1 - w0;
    dispatch.cpu += c1 - c0;
    paint.wall += w2 - w1;
    paint.cpu += c2 - c1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_wine_rpnkey INSTALL_FOLDER [KEY_PAIRS]\n");
        return 2;
    }
    int pairs = argc > 2 ? std::atoi(argv[2]) : 1000;
    platform::setSleepHook([](unsigned) {});
    theCalc().SetAppPath(argv[1]);
    char commandLine[] = "";
    if (theCalc().Create(GetModuleHandleA(nullptr), "KQCalc2RpnBench", commandLine, SW_SHOW) != exitOk)
        return 1;
    theCalc().ShowFirstTime();
    drain();
    theCalc().EndLogo();

    // More values than rows, of every kind the levels show.
    char const* const values[] = {"1.5", "#hFF", "2_km", "(1,2)", "[1,2,3]", "\"text\"", "'X+1'", "1E-20",
                                  "123456.789", "Pi", "42", "-7.25"};
    for (int round = 0; round < 3; ++round)
        for (char const* v : values)
            theCalc().Core().Stack()->push(str2atom(v));
    TAction mode = btnModeRPN;
    theCalc().Core().ExecAction(mode);
    UpdateWindow(theCalc().Window());
    drain();

    // Typing a digit and taking it back; then ENTER (a copy of level 1) and its drop.
    Split dispatch, paint;
    double w0 = now(), c0 = cpu();
    for (int i = 0; i < pairs; ++i) {
        key(btn7, dispatch, paint);
        key(btnBackSpace, dispatch, paint);
        key(btnEnter, dispatch, paint);
        key(btnBackSpace, dispatch, paint);
    }
    double keys = pairs * 4.0;
    double wall = (now() - w0) / keys, spent = (cpu() - c0) / keys;
    std::printf("RPN key with %d values on the stack: %.3f ms wall, %.3f ms CPU per key (mean of %.0f)\n",
                theCalc().Core().Stack()->count(), wall, spent, keys);
    std::printf("  dispatch and redraw: %.3f ms wall, %.3f ms CPU; paint: %.3f ms wall, %.3f ms CPU\n",
                dispatch.wall / keys, dispatch.cpu / keys, paint.wall / keys, paint.cpu / keys);
    DestroyWindow(theCalc().Window());
    return 0;
}
