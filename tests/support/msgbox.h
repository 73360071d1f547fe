// Records the message boxes the code under test would have shown.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
};

void captureMessageBoxes();            // installed by the test main
std::vector<ShownBox>& shownBoxes();   // boxes since the last clear
void setMessageBoxAnswer(int answer);  // what the next boxes answer (default: OK)

}  // namespace testsupport
