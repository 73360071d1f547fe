// The keyboard's named keys and the shift rule.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/TCalcKeys.h"

namespace {

TEST(TypesOnlyCharacter, TheMainRowsDigitsAndSigns)
{
    for (int key : {int('0'), int('5'), int('9'), int(VK_OEM_MINUS), int(VK_OEM_PERIOD), int(VK_OEM_2)})
        EXPECT_TRUE(TypesOnlyCharacter(key)) << key;
    for (int key : {int(VK_NUMPAD0), int(VK_ADD), int(VK_SPACE), int(VK_RETURN), int('A'), int(VK_F1), 0})
        EXPECT_FALSE(TypesOnlyCharacter(key)) << key;
}

TEST(NamedKeyAction, DeleteHomeAndEnd)
{
    struct Case {
        int key;
        TButtonAction action;
    } const cases[] = {
        {VK_DELETE, btnDel}, {VK_HOME, btnHome}, {VK_END, btnEnd},
        {'8', btnNone}, {VK_NUMPAD8, btnNone}, {VK_RETURN, btnNone}, {VK_INSERT, btnNone},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NamedKeyAction(c.key), c.action) << c.key;
}

TEST(ClipboardKeyAction, CopyAndPasteKeys)
{
    struct Case {
        int key;
        bool control, shift;
        TButtonAction action;
    } const cases[] = {
        {'C', true, false, btnCopyShown},
        {VK_INSERT, true, false, btnCopyShown},
        {'V', true, false, btnPaste},
        {VK_INSERT, false, true, btnPaste},
        {'C', false, false, btnNone},
        {'V', false, true, btnNone},
        {VK_INSERT, false, false, btnNone},
        {'X', true, false, btnNone},
        {'C', true, true, btnNone},
    };
    for (Case const& c : cases)
        EXPECT_EQ(ClipboardKeyAction(c.key, c.control, c.shift), c.action) << c.key << c.control << c.shift;
}

TButtonAction const sinKey[3] = {btnSin, btnASin, btnSinH};
TButtonAction const shift1Key[3] = {btnMode1, btnClear, btnDel};

TEST(ShiftedAction, ShiftsLastForOneKey)
{
    struct Case {
        int state;
        TButtonAction const* actions;
        char ch;
        TButtonAction action;
        int after;
    } const cases[] = {
        {0, sinKey, 'G', btnSin, 0},
        {shiftFirst, sinKey, 'G', btnASin, 0},
        {shiftSecond, sinKey, 'G', btnSinH, 0},
        {shiftAlpha, sinKey, 'G', btnG, 0},
        {shiftAlpha, sinKey, '7', btn7, 0},
        {shiftAlpha, sinKey, '.', btnNone, 0},
        {shiftAlpha | shiftAlphaLock, sinKey, 'A', btnA, shiftAlpha | shiftAlphaLock},
        {shiftAlphaLock, sinKey, 'A', btnNone, shiftAlphaLock},
        {0, shift1Key, 0, btnNone, shiftFirst},
        // A shift key under a shift is an ordinary key.
        {shiftFirst, shift1Key, 0, btnClear, 0},
        {shiftSecond, shift1Key, 0, btnDel, 0},
    };
    for (Case const& c : cases) {
        int state = c.state;
        EXPECT_EQ(ShiftedAction(state, c.actions, c.ch), c.action) << c.state << " " << c.ch;
        EXPECT_EQ(state, c.after) << c.state << " " << c.ch;
    }
    TButtonAction const alpha[3] = {btnAlpha, btnNone, btnNone};
    TButtonAction const second[3] = {btnMode2, btnNone, btnNone};
    int state = 0;
    EXPECT_EQ(ShiftedAction(state, alpha, 0), btnNone);
    EXPECT_EQ(state, shiftAlpha);
    state = 0;
    EXPECT_EQ(ShiftedAction(state, second, 0), btnNone);
    EXPECT_EQ(state, shiftSecond);
}

}  // namespace
