// The keyboard's named keys and clipboard keys.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/TCalcKeys.h"

namespace {

TEST(TypesOnlyCharacter, TheMainRowsDigitsAndSigns)
{
    for (int key : {int('0'), int('5'), int('9'), int(VK_OEM_MINUS), int(VK_OEM_PERIOD), int(VK_OEM_2)})
        EXPECT_TRUE(TypesOnlyCharacter(key)) << key;
    // Keypad digits, VK_ADD, space and letters type characters too, yet all of them must give
    // false here. 0 is no virtual key's code and must give false as well.
    for (int key : {int(VK_NUMPAD0), int(VK_ADD), int(VK_SPACE), int(VK_RETURN), int('A'), int(VK_F1), 0})
        EXPECT_FALSE(TypesOnlyCharacter(key)) << key;
}

TEST(NamedKeyAction, DeleteHomeAndEnd)
{
    // The codes tell the two eights apart: '8' is the main row's, VK_NUMPAD8 the keypad's. Neither
    // is a named key, so both must give btnNone.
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
    // The modifiers must match exactly: Insert copies with Ctrl and pastes with Shift, and
    // Ctrl+Shift+C gives btnNone although Ctrl+C copies.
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

}  // namespace
