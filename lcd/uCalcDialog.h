// TCalcDialog: a form filling the LCD's text area with a caption bar and a
// column of fields (label, text edit, number edit, check box, combo box). One
// field has the focus; UP and DOWN move it, the function keys act on it, OK
// and CANCL close the form. The text edits ask through an input box, the
// combo box through a menu, each opened as the form's child.
//
// Use: make one, Insert the fields (the form owns them), run, read the fields:
//     TCalcDialog form("SETTINGS", calc, parent);
//     TCalcEdit* name = static_cast<TCalcEdit*>(form.Insert(new TCalcEdit(0, 14, "X", &form)));
//     if (RunWindow(form) == dlgOk) use(name->GetText());
// ShowModal returns dlgOk (1) after OK and dlgCancel (0) after CANCL.
// Field positions are relative to the form's top-left corner.
// The form is a part of the screen framework that nothing in the program
// opens yet; its tests (tests/lcd/dialog_test.cpp) and the screens fuzz target run it.
#pragma once

#include <memory>
#include <vector>

#include "core/astrings.h"
#include "lcd/uCalcObj.h"

class TCalcDialog;

enum { dlgCancel = 0, dlgOk = 1 };

class TCalcComponent {
public:
    // A field one normal-font row high, reaching to the LCD's right edge less one pixel.
    TCalcComponent(int x, int y, TCalcDialog* dialog);
    TCalcComponent(int x, int y, int w, int h, TCalcDialog* dialog);
    virtual ~TCalcComponent() = default;
    TCalcComponent(TCalcComponent const&) = delete;
    TCalcComponent& operator=(TCalcComponent const&) = delete;

    virtual void SetBounds(int x, int y, int w, int h);
    virtual void Draw() = 0;
    virtual void Eval(TAction& action) = 0;
    // Takes the focus: clears the form's six keys; the kinds define their own.
    virtual void SetFocus();
    virtual void InputChar(int ch);

    void KillFocus() { focused = false; }
    bool Focusable() const { return focusable; }

    TLCDDisplay* lcd;
    TCalcDialog* dialog;
    int left = 0, top = 0, width = 0, height = 0, right = 0, bottom = 0;

protected:
    // F5 CANCL and F6 OK, after the kind's own keys.
    void defineAnswerKeys();

    bool focused = false;
    bool focusable = true;
};

class TCalcLabel : public TCalcComponent {
public:
    TCalcLabel(int x, int y, XString text, TCalcDialog* dialog);
    void Draw() override;
    void Eval(TAction&) override {}
    void SetFocus() override {}
    XString text;
};

class TCalcEdit : public TCalcComponent {
public:
    TCalcEdit(int x, int y, XString text, TCalcDialog* dialog);
    TCalcEdit(int x, int y, int w, XString text, TCalcDialog* dialog);
    void ClearLine();
    void Draw() override;
    // EDIT asks for a new text in an input box; only OK takes it.
    void Eval(TAction& action) override;
    void SetFocus() override;
    // Inserts the character into the LCD's main input line.
    void InputChar(int ch) override;
    XString GetText() const { return text; }
    void SetText(XString t) { text = t; }

protected:
    // The input box of EDIT: its prompt and style.
    void edit(TAction& action, XString prompt, int style);
    XString text;
};

class TCalcNumEdit : public TCalcEdit {
public:
    TCalcNumEdit(int x, int y, double value, TCalcDialog* dialog);
    TCalcNumEdit(int x, int y, int w, double value, TCalcDialog* dialog);
    void Eval(TAction& action) override;
    // Refused with a beep.
    void InputChar(int ch) override;
    double GetValue() const { return text.ToDouble(); }
};

class TCalcCheckBox : public TCalcComponent {
public:
    TCalcCheckBox(int x, int y, XString caption, TCalcDialog* dialog);
    void Draw() override;
    // CHECK (btnEval) turns the mark over.
    void Eval(TAction& action) override;
    void SetFocus() override;
    bool Checked() const { return checked; }
    XString caption;

private:
    bool checked = false;
};

class TCalcComboBox : public TCalcComponent {
public:
    // Keeps a copy of the items; none when items is null.
    TCalcComboBox(int x, int y, TStrings* items, TCalcDialog* dialog);
    ~TCalcComboBox() override;
    void Draw() override;
    // LEFT and RIGHT step through the items, SELECT chooses in a menu.
    void Eval(TAction& action) override;
    void SetFocus() override;
    int GetIndex() const { return index; }
    TStrings const& Items() const { return items; }

private:
    void select();
    TStrings items;
    int index = -1;
};

class TCalcDialog : public TCalcObject {
public:
    TCalcDialog(XString caption, TCalcHost* calc, TCalcObject* parent);
    ~TCalcDialog() override;

    // Takes the field over and returns it; the first one gets the focus.
    TCalcComponent* Insert(TCalcComponent* component);
    void Delete(int) {}
    void DeleteAll();
    void First();
    void Last();
    void Next();
    void Prev();
    // Hands the action to the focused field.
    void Evaluate(TAction& action);

    void Close() override;
    void Refresh() override;
    void Activate() override;
    void InputChar(int ch) override;
    void ExecAction(TAction& action) override;
    int ShowModal() override;
    virtual void ExecMenuCmd(int) {}
    virtual void OnOk() {}
    virtual void OnCancel() {}

    int Count() const { return static_cast<int>(components.size()); }
    int Focus() const { return focus; }
    TCalcComponent* Component(int i) const
    {
        return i >= 0 && i < Count() ? components[static_cast<size_t>(i)].get() : nullptr;
    }
    XString GetCaption() const { return caption; }

    int left, top, width, height, right, bottom;

private:
    void moveFocus(int start, int step);
    void answer(int modalResult);

    std::vector<std::unique_ptr<TCalcComponent>> components;
    int focus = -1;
    XString caption;
};
