// Start to first paint of the calculator's window, and a key press to the
// repainted window, with wall and CPU time. The logo's and the key's pauses
// are left out (they are deliberate waits, not work).
//   bench_wine_startup INSTALL_FOLDER [KEY_PRESSES]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "app/TCalc.h"
#include "bench/wine/benchclock.h"
#include "core/platform.h"

TCalc& theCalc()
{
    static TCalc calc;
    return calc;
}

namespace {

using benchclock::cpu;
using benchclock::now;

// Dispatches messages until the window has painted `count` times.
bool pumpUntilPainted(int count)
{
    MSG msg;
    double limit = now() + 10000;
    while (Calc.paintCount < count && now() < limit) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return Calc.paintCount >= count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_wine_startup INSTALL_FOLDER [KEY_PRESSES]\n");
        return 2;
    }
    int presses = argc > 2 ? std::atoi(argv[2]) : 200;
    platform::setSleepHook([](unsigned) {});
    Calc.appPath = argv[1];

    double t0 = now(), c0 = cpu();
    char commandLine[] = "";
    if (!Calc.Create(GetModuleHandleA(nullptr), "KQCalc2Bench", commandLine, SW_SHOW))
        return 1;
    double created = now();
    Calc.ShowFirstTime();
    double shown = now();
    if (!pumpUntilPainted(1))
        return 1;
    double t1 = now(), c1 = cpu();
    pumpUntilPainted(2);  // the screen after the logo

    double wall = 0, spent = 0;
    for (int i = 0; i < presses; ++i) {
        int key = i % 2 ? VK_BACK : VK_NUMPAD7;
        int before = Calc.paintCount;
        double k0 = now(), kc0 = cpu();
        PostMessageA(Calc.hWnd, WM_KEYDOWN, key, 0);
        if (!pumpUntilPainted(before + 1))
            return 1;
        wall += now() - k0;
        spent += cpu() - kc0;
    }
    std::printf("start to first paint: %.1f ms wall, %.1f ms CPU (create %.1f, show %.1f, paint %.1f)\n", t1 - t0,
                c1 - c0, created - t0, shown - created, t1 - shown);
    std::printf("key press to repainted window: %.3f ms wall, %.3f ms CPU (mean of %d)\n", wall / presses,
                spent / presses, presses);
    return 0;
}
