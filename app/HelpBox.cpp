// The Help box, built from a dialog template in memory.
#include "app/HelpBox.h"

#include <string>
#include <vector>

namespace {

// Dialog units: the box fits an 800 by 600 screen.
enum : short { boxWidth = 280, boxHeight = 220, margin = 7, keyWidth = 50, keyHeight = 14 };
// Predefined class ordinals of the dialog template format; item() writes 0xFFFF before them to
// mark a number instead of a class name.
enum : WORD { editClass = 0x0081, buttonClass = 0x0080 };

// Builds the template as one run of 16-bit words in the order the dialog manager reads them, so
// the order of the add, text and item calls is the format itself.
struct Template {
    std::vector<WORD> words;

    void add(WORD w) { words.push_back(w); }
    void add(DWORD d)
    {
        // Low word first, as a little-endian DWORD lies in memory.
        add(LOWORD(d));
        add(HIWORD(d));
    }
    void text(char const* s)
    {
        // Going through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
        for (; *s; ++s)
            add(static_cast<WORD>(static_cast<unsigned char>(*s)));
        add(WORD(0));
    }
    void align()
    {
        if (words.size() % 2)
            add(WORD(0));
    }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD kind, char const* title)
    {
        // Each item must start on a DWORD boundary, so an odd word count gets one zero word first:
        // 31 words become 32.
        align();
        add(DWORD(style | WS_CHILD | WS_VISIBLE));
        add(DWORD(0));
        for (short v : {x, y, cx, cy})
            add(static_cast<WORD>(v));
        add(id);
        add(WORD(0xFFFF));
        add(kind);
        text(title);
        add(WORD(0));  // no creation data
    }
};

// The text with the line ends an edit box shows.
std::string withCrLf(char const* text)
{
    std::string out;
    for (; *text; ++text) {
        // "a\n\nb" becomes "a\r\n\r\nb"; a lone '\n' would not break the line in the edit box.
        if (*text == '\n')
            out += '\r';
        out += *text;
    }
    return out;
}

INT_PTR CALLBACK helpProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, helpTextId, withCrLf(reinterpret_cast<char const*>(lParam)).c_str());
        // The key has the focus, so the text is not shown selected.
        SetFocus(GetDlgItem(dialog, IDOK));
        // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
        return FALSE;
    case WM_COMMAND:
        // Escape and the close button arrive as IDCANCEL, though no item has that id.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void ShowHelpBox(HWND owner, char const* caption, char const* text)
{
    Template t;
    t.add(DWORD(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    t.add(DWORD(0));
    // Must match the number of item() calls below.
    t.add(WORD(2));  // items
    for (short v : {short(0), short(0), short(boxWidth), short(boxHeight)})
        t.add(static_cast<WORD>(v));
    t.add(WORD(0));  // no menu
    t.add(WORD(0));  // the dialog class
    t.text(caption);
    t.add(WORD(8));  // font size
    t.text("MS Shell Dlg");
    // Margins above, between and below: 220 - 21 - 14 = 185, so the text ends at 192 and the key
    // spans 199 to 213.
    short const textHeight = boxHeight - 3 * margin - keyHeight;
    t.item(ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, margin, margin,
           boxWidth - 2 * margin, textHeight, helpTextId, editClass, "");
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, boxWidth - margin - keyWidth, boxHeight - margin - keyHeight,
           keyWidth, keyHeight, IDOK, buttonClass, "OK");
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(t.words.data()), owner,
                            helpProc, reinterpret_cast<LPARAM>(text));
}
