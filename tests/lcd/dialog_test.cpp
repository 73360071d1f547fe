// Dialog forms: fields and focus, the keys of each kind of field, editing
// through an input box, choosing through a menu, and the answers.
#include <gtest/gtest.h>

#include <string>

#include "core/astrings.h"
#include "lcd/TInputBox.h"
#include "lcd/TInputLine.h"
#include "lcd/TCalcHost.h"
#include "lcd/TLCD.h"
#include "lcd/uCalcDialog.h"
#include "lcd/uCalcMnu.h"
#include "tests/lcd/support/screentest.h"

using lcdtest::Screen;
using lcdtest::Script;
using lcdtest::str;

namespace {

// Fixture with a ready form over the test screen and three combo box items. A test inserts fields,
// queues keys and callbacks in a Script, and lets run drive the form until it is answered; the
// drawing and stepping tests call Activate, Refresh, ExecAction and Close themselves instead. What
// exists only while the form runs, such as an open child, is copied out by a callback and checked
// afterwards.
class Dialog : public lcdtest::ScreenTest {
protected:
    void SetUp() override
    {
        // The base comes first because the form is built on its screen.
        ScreenTest::SetUp();
        form = std::make_unique<TCalcDialog>("SETTINGS", &lcdtest::host(), screen.get());
        items.Add("RAD");
        items.Add("DEG");
        items.Add("GRAD");
    }
    void TearDown() override
    {
        // The form goes before the base tears down, as it was built with a pointer to the screen.
        form.reset();
        ScreenTest::TearDown();
    }
    std::string keysNow()
    {
        // Clearing first makes sure the labels read back come from this Refresh and not from an
        // earlier drawing.
        lcd->clear();
        lcdtest::host().activeObject->Refresh();
        return keys(Screen(*lcd));
    }
    // Top of field row i, leaving one small-font line and 4 pixels above row 0. With a normal font
    // 16 high and a small one 12 high, row(0) is 16 and row(1) is 32.
    int row(int i) const { return i * lcd->normalFont->charHeight + lcd->smallFont->charHeight + 4; }

    std::unique_ptr<TCalcDialog> form;
    TStringList items;
};

}  // namespace

TEST_F(Dialog, OkAndCancelAnswerOneAndZero)
{
    struct {
        TButtonAction action;
        int result;
    } const cases[] = {{btnF6, dlgOk}, {btnOk, dlgOk}, {btnF5, dlgCancel}, {btnCancel, dlgCancel}};
    for (auto const& c : cases) {
        TCalcDialog f("FORM", &lcdtest::host(), screen.get());
        f.Insert(new TCalcEdit(0, row(0), "A", &f));
        Script s;
        // ENTER goes in ahead of the real answer: if the form took it as one, the run would end
        // before c.action was sent.
        s.action(btnEnter).action(c.action);
        EXPECT_EQ(c.result, s.run(f)) << c.action;
        EXPECT_FALSE(s.hung());
        // ENTER is no answer of a form.
        ASSERT_EQ(1u, s.unconsumed().size());
        EXPECT_EQ(btnEnter, s.unconsumed()[0]);
        EXPECT_FALSE(screen->HasChild());
        // F1 carries the screen's own label again, so the form has given the keys back.
        EXPECT_EQ("ONE", str(lcd->getFuncKey(1)));
    }
}

TEST_F(Dialog, FormWithOnlyLabelsHasNoFocus)
{
    form->Insert(new TCalcLabel(0, row(0), "FIRST", form.get()));
    form->Insert(new TCalcLabel(0, row(1), "SECOND", form.get()));
    std::string k;
    int focus = 0;
    Script s;
    s.actions({btnDown, btnUp});
    // Read after DOWN and UP, so neither key may put the focus on a label; both must still count
    // as consumed.
    s.call([&] {
        k = keysNow();
        focus = form->Focus();
    });
    s.action(btnCancel);
    EXPECT_EQ(dlgCancel, s.run(*form));
    EXPECT_EQ(-1, focus);
    EXPECT_TRUE(s.unconsumed().empty());
    EXPECT_EQ("EDIT|SELCT|||CANCL|OK", k);
}

TEST_F(Dialog, FocusMovesOverFocusableFieldsAndWraps)
{
    form->Insert(new TCalcLabel(0, row(0), "NAME", form.get()));
    form->Insert(new TCalcEdit(0, row(1), "X", form.get()));
    form->Insert(new TCalcCheckBox(0, row(2), "ON", form.get()));
    form->Insert(new TCalcComboBox(0, row(3), &items, form.get()));
    // Focus is the index in order of insertion, so the label is 0 and is passed over both ways:
    // DOWN from 3 wraps to 1, UP from 1 to 3. The key labels follow the kind of the focused field.
    struct {
        TButtonAction action;
        int focus;
        char const* keys;
    } const steps[] = {
        {btnNone, 1, "EDIT||||CANCL|OK"},
        {btnDown, 2, "|CHECK|||CANCL|OK"},
        {btnDown, 3, "|SELEC|||CANCL|OK"},
        {btnDown, 1, "EDIT||||CANCL|OK"},
        {btnUp, 3, "|SELEC|||CANCL|OK"},
    };
    std::vector<int> focus;
    std::vector<std::string> shown;
    Script s;
    for (auto const& step : steps) {
        // btnNone marks the look at the form before any key is sent.
        if (step.action != btnNone)
            s.action(step.action);
        // The callback runs later, inside s.run, so it may append only to vectors that outlive
        // this loop.
        s.call([&] {
            focus.push_back(form->Focus());
            shown.push_back(keysNow());
        });
    }
    s.action(btnCancel);
    s.run(*form);
    // Stops the test if a callback was missed, before the loop indexes both vectors.
    ASSERT_EQ(5u, focus.size());
    for (size_t i = 0; i < focus.size(); ++i) {
        EXPECT_EQ(steps[i].focus, focus[i]) << i;
        EXPECT_EQ(steps[i].keys, shown[i]) << i;
        for (int j = 0; j < form->Count(); ++j)
            EXPECT_EQ(j == focus[i], j == steps[i].focus);
    }
}

TEST_F(Dialog, CaptionBarAndFieldsAreDrawn)
{
    form->Insert(new TCalcEdit(0, row(1), "ABC", form.get()));
    form->Insert(new TCalcLabel(0, row(2), "NOTE", form.get()));
    // Activated without a run so that one drawing can be read; Close at the end is the
    // counterpart.
    form->Activate();
    lcd->clear();
    form->Refresh();
    Screen s(*lcd);
    int scw = lcd->smallFont->charWidth;
    bool inv[8] = {};
    // The caption is centred: its eight characters take 8 * scw pixels and half of the rest lies
    // before them. On a width of 240 with scw 8 it starts at 88.
    EXPECT_EQ("SETTINGS", s.cells((lcd->width - 8 * scw) / 2, lcd->TRHeight + 2, 8, true, inv));
    EXPECT_TRUE(inv[0]);
    TCalcComponent* edit = form->Component(0);
    // cells fills inv anew, so the flags now tell of the edit and no longer of the caption.
    EXPECT_EQ("ABC", s.cells(edit->left, edit->top, 3, false, inv));
    EXPECT_TRUE(inv[0] && inv[2]);  // focused
    TCalcComponent* label = form->Component(1);
    EXPECT_EQ("NOTE", s.cells(label->left, label->top, 4, true));
    form->Close();
}

TEST_F(Dialog, TextEditTakesTheTypedTextOnlyOnOk)
{
    // The form itself is answered OK in each case, so a kept AB is due to the box's cancel alone.
    struct {
        TButtonAction answer;
        char const* text;
    } const cases[] = {{btnEnter, "AB7"}, {btnF6, "AB7"}, {btnCancel, "AB"}, {btnF5, "AB"}};
    for (auto const& c : cases) {
        TCalcDialog f("FORM", &lcdtest::host(), screen.get());
        TCalcEdit* edit = static_cast<TCalcEdit*>(f.Insert(new TCalcEdit(0, row(1), "AB", &f)));
        std::string prompt;
        Script s;
        s.action(btnF1).action(btn7);
        s.call([&] {
            // The box is a child only until it is answered, hence the look in mid-run. The cast
            // gives null for no child or another kind, and the prompt then reads "no box".
            TInputBox* box = dynamic_cast<TInputBox*>(f.GetChild());
            prompt = box ? str(box->GetPrompt()) : "no box";
        });
        // The first answer closes the box, the second reaches the form.
        s.action(c.answer).action(btnOk);
        EXPECT_EQ(dlgOk, s.run(f));
        EXPECT_FALSE(s.hung());
        EXPECT_EQ("INPUT", prompt);
        EXPECT_EQ(c.text, str(edit->GetText())) << c.answer;
        EXPECT_FALSE(f.HasChild());
    }
}

TEST_F(Dialog, NumberEditAsksForDigitsAndKeepsTheValueOnCancel)
{
    TCalcNumEdit* num = static_cast<TCalcNumEdit*>(form->Insert(new TCalcNumEdit(0, row(1), 2.5, form.get())));
    EXPECT_EQ("2.5", str(num->GetText()));
    std::string prompt;
    Script s;
    s.action(btnF1).action(btnA).action(btn1);
    s.call([&] {
        TInputBox* box = dynamic_cast<TInputBox*>(form->GetChild());
        prompt = box ? str(box->GetPrompt()) : "no box";
    });
    s.action(btnCancel);
    // The box opens again with 2.5, so the 9 makes 2.59. Had the cancelled 1 been kept, the result
    // would be 2.519.
    s.action(btnF1).action(btn9).action(btnEnter);
    s.action(btnOk);
    EXPECT_EQ(dlgOk, s.run(*form));
    EXPECT_EQ("INPUT VALUE...", prompt);
    EXPECT_EQ("2.59", str(num->GetText()));
    EXPECT_DOUBLE_EQ(2.59, num->GetValue());
}

TEST_F(Dialog, CharactersGoToTheMainLineOrAreRefused)
{
    form->Insert(new TCalcEdit(0, row(1), "", form.get()));
    form->Insert(new TCalcNumEdit(0, row(2), 1, form.get()));
    Script s;
    s.chars("Q");
    // DOWN moves to the number edit, which refuses R with a single beep. Q was sent while the text
    // edit had the focus and is all that arrives in the main line.
    s.action(btnDown).chars("R");
    s.action(btnCancel);
    s.run(*form);
    EXPECT_EQ("Q", str(lcd->inputLine->text));
    ASSERT_EQ(1u, testsupport::beeps().size());
    EXPECT_EQ(refusedCharTone.hertz, testsupport::beeps()[0].hertz);
    EXPECT_EQ(refusedCharTone.ms, testsupport::beeps()[0].ms);
}

TEST_F(Dialog, CheckBoxTurnsOver)
{
    TCalcCheckBox* box = static_cast<TCalcCheckBox*>(form->Insert(new TCalcCheckBox(0, row(1), "ON", form.get())));
    Script s;
    // An odd number of presses: on, off and on again.
    s.action(btnF2).action(btnF2).action(btnF2).action(btnOk);
    s.run(*form);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(s.unconsumed().empty());
}

TEST_F(Dialog, ComboBoxStepsAndStopsAtTheEnds)
{
    TCalcComboBox* combo = static_cast<TCalcComboBox*>(form->Insert(new TCalcComboBox(0, row(1), &items, form.get())));
    EXPECT_EQ(-1, combo->GetIndex());
    form->Activate();
    lcd->clear();
    form->Refresh();
    EXPECT_EQ("-1", Screen(*lcd).cells(combo->left, combo->top, 2, false));
    // The first RIGHT leaves -1 for 0. From then on the index stays within 0 to 2, and LEFT at 0
    // does not bring -1 back.
    struct {
        TButtonAction action;
        int index;
    } const steps[] = {{btnRight, 0}, {btnRight, 1}, {btnRight, 2}, {btnRight, 2}, {btnLeft, 1},
                       {btnLeft, 0},  {btnLeft, 0}};
    for (auto const& step : steps) {
        // ExecAction takes the action by reference and sets it to btnNone once used, so each step
        // needs its own variable. A key at either end is used up too, though the index stays.
        TAction a = step.action;
        form->ExecAction(a);
        EXPECT_EQ(btnNone, a);
        EXPECT_EQ(step.index, combo->GetIndex());
    }
    lcd->clear();
    form->Refresh();
    EXPECT_EQ("RAD", Screen(*lcd).cells(combo->left, combo->top, 3, false));
    form->Close();
}

TEST_F(Dialog, ComboBoxChoosesInAMenuOverTheForm)
{
    TCalcComboBox* combo = static_cast<TCalcComboBox*>(form->Insert(new TCalcComboBox(0, row(1), &items, form.get())));
    bool menuOverForm = false;
    Script s;
    s.action(btnF2);
    s.call([&] { menuOverForm = dynamic_cast<TCalcMenu*>(form->GetChild()) != nullptr; });
    // Menu ids start at 1 and indexes at 0: DOWN from the first entry gives id 2, which becomes
    // index 1, DEG.
    s.action(btnDown).action(btnEnter);                 // id 2
    s.action(btnF2).action(btnDown).action(btnCancel);  // cancelled: stays
    s.action(btnOk);
    EXPECT_EQ(dlgOk, s.run(*form));
    EXPECT_TRUE(menuOverForm);
    EXPECT_EQ(1, combo->GetIndex());
    EXPECT_FALSE(s.hung());
}

TEST_F(Dialog, EmptyComboBoxMenuIsACancel)
{
    TCalcComboBox* combo = static_cast<TCalcComboBox*>(form->Insert(new TCalcComboBox(0, row(1), nullptr, form.get())));
    Script s;
    // Without items neither F2 nor RIGHT can choose anything, so the index stays -1. The keys must
    // still leave the form able to end at OK.
    s.action(btnF2).action(btnEnter).action(btnRight).action(btnOk);
    s.run(*form);
    EXPECT_EQ(-1, combo->GetIndex());
    EXPECT_FALSE(s.hung());
}
