// The tray icon's notify data and its shown state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/TTrayIcon.h"
#include "tests/app/support/window.h"

namespace {

TEST(TrayIcon, DataOfItsOwnBuildAndTipCut)
{
    // The tip has to be longer than trayTipLength for the cut to show, hence 70 characters. Create
    // only fills the notify data, so nothing is shown until Enable.
    TTrayIcon tray;
    std::string tip(70, 'x');
    tray.Create(testwindow::mainWindow(), LoadIconA(nullptr, IDI_APPLICATION), tip.c_str());
    EXPECT_EQ(tray.data.cbSize, sizeof(NOTIFYICONDATAA));
    EXPECT_EQ(tray.data.uCallbackMessage, trayCallbackMessage);
    EXPECT_EQ(tray.data.uID, trayIconId);
    EXPECT_EQ(std::strlen(tray.data.szTip), size_t(trayTipLength));
    EXPECT_FALSE(tray.IsShown());
}

TEST(TrayIcon, EnableOnceDisableOnce)
{
    // Each call is made twice: a second Enable must leave the icon shown and a second Disable must
    // leave it hidden.
    TTrayIcon tray;
    tray.Create(testwindow::mainWindow(), LoadIconA(nullptr, IDI_APPLICATION), "VI Zodidaviva");
    tray.Enable();
    ASSERT_TRUE(tray.IsShown());
    tray.Enable();
    EXPECT_TRUE(tray.IsShown());
    tray.Disable();
    EXPECT_FALSE(tray.IsShown());
    tray.Disable();
    EXPECT_FALSE(tray.IsShown());
    // The same icon can be added again: the first was really removed.
    tray.Enable();
    EXPECT_TRUE(tray.IsShown());
    // Ends with the icon removed, so the test leaves no entry behind.
    tray.Disable();
}

TEST(TrayIcon, NoIconNoEntry)
{
    // With a null icon Enable is still called, but IsShown has to stay false.
    TTrayIcon tray;
    tray.Create(testwindow::mainWindow(), nullptr, "tip");
    tray.Enable();
    EXPECT_FALSE(tray.IsShown());
}

}  // namespace
