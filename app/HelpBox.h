// The Help box: a modal dialog holding a long text in a read-only box that
// scrolls, with an OK key.
#pragma once

#include <windows.h>

// Ids of the dialog's text box and OK key (IDOK).
enum { helpTextId = 100 };

// Shows `text` (paragraphs parted by "\n\n", wrapped by the box) owned by
// `owner`, captioned `caption`; returns when the person closes it (OK, Enter,
// Escape or the close button). The dialog's window class is the dialogs'
// "#32770".
void ShowHelpBox(HWND owner, char const* caption, char const* text);
