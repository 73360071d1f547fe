// Records the message boxes, beeps and pauses the code under test would have made.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
    void* owner;  // the owner window's handle; null for none
};

void captureMessageBoxes();            // installed by the test main
std::vector<ShownBox>& shownBoxes();   // boxes since the last clear
void setMessageBoxAnswer(int answer);  // what the next boxes answer (default: OK)

// Beeps and pauses the code under test asked for (tests never wait on them).
struct Beeped {
    unsigned hertz;
    unsigned ms;
};
void captureBeeps();              // installed by the test main
std::vector<Beeped>& beeps();     // beeps since the last clear
std::vector<unsigned>& sleeps();  // pauses since the last clear

}  // namespace testsupport
