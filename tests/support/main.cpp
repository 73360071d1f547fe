// The test programs' main: GoogleTest with the recording hooks installed.
#include <gtest/gtest.h>

#include "tests/support/msgbox.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // No test run ever blocks on a message box.
    testsupport::captureMessageBoxes();
    testsupport::captureBeeps();
    return RUN_ALL_TESTS();
}
