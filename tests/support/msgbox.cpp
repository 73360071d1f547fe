// The recording hooks for message boxes, beeps and pauses.
#include "tests/support/msgbox.h"

#include "core/platform.h"

namespace testsupport {

// Each hook adds its arguments to a list that lives as long as the program, and returns at once.
// Nothing here empties the lists, so a test that counts entries clears them first. Message boxes
// all answer g_answer, which keeps its value until it is set again.
static int g_answer = platform::idOk;

std::vector<ShownBox>& shownBoxes()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

static int record(char const* text, char const* caption, unsigned flags, void* owner)
{
    // Null becomes an empty string, as std::string cannot be built from null.
    shownBoxes().push_back({text ? text : "", caption ? caption : "", flags, owner});
    return g_answer;
}

void captureMessageBoxes()
{
    platform::setMessageBoxHook(record);
}

std::vector<Beeped>& beeps()
{
    static std::vector<Beeped> list;
    return list;
}

std::vector<unsigned>& sleeps()
{
    static std::vector<unsigned> list;
    return list;
}

static void recordBeep(unsigned hertz, unsigned ms)
{
    beeps().push_back({hertz, ms});
}

static void recordSleep(unsigned ms)
{
    sleeps().push_back(ms);
}

void captureBeeps()
{
    platform::setBeepHook(recordBeep);
    platform::setSleepHook(recordSleep);
}

void setMessageBoxAnswer(int answer)
{
    g_answer = answer;
}

}  // namespace testsupport
