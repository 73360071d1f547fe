// Fixture of the screen-object tests: an LCD on synthetic fonts, a plain
// screen active under the windows, the fake host's records and the beeps cleared.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/lcd/support/lcdtest.h"
#include "tests/lcd/support/testhost.h"
#include "tests/support/msgbox.h"

namespace lcdtest {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { open(Geometry()); }
    void TearDown() override
    {
        lcdtest::host().activeObject = nullptr;
        screen.reset();
        lcd.reset();
    }
    // Builds the LCD anew with another geometry.
    void open(Geometry const& g)
    {
        lcdtest::host().activeObject = nullptr;
        screen.reset();
        lcd = makeLcd(g);
        ASSERT_TRUE(lcd);
        resetHost();
        testsupport::beeps().clear();
        screen = std::make_unique<TestScreen>(&lcdtest::host());
        screen->Activate();
    }
    // The small-font text of `count` cells at pixel (x, y); inverted cells marked in `inv` as '^'.
    std::string smallText(int x, int y, int count, std::string* inv = nullptr) const
    {
        std::unique_ptr<bool[]> flags(new bool[count > 0 ? count : 1]());
        std::string s = Screen(*lcd).cells(x, y, count, true, flags.get());
        if (inv) {
            inv->clear();
            for (int i = 0; i < count; ++i)
                *inv += flags[i] ? '^' : '.';
        }
        return s;
    }
    std::string keys(Screen const& s) const
    {
        std::string k;
        for (int i = 1; i <= 6; ++i)
            k += (i > 1 ? "|" : "") + s.funcKey(i);
        return k;
    }

    LcdPtr lcd{nullptr, nullptr};
    std::unique_ptr<TestScreen> screen;
};

}  // namespace lcdtest
