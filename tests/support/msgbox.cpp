#include "tests/support/msgbox.h"

#include "core/platform.h"

namespace testsupport {

static int g_answer = platform::idOk;

std::vector<ShownBox>& shownBoxes()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

static int record(char const* text, char const* caption, unsigned flags)
{
    shownBoxes().push_back({text ? text : "", caption ? caption : "", flags});
    return g_answer;
}

void captureMessageBoxes()
{
    platform::setMessageBoxHook(record);
}

void setMessageBoxAnswer(int answer)
{
    g_answer = answer;
}

}  // namespace testsupport
