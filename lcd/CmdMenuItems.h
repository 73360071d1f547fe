// Command texts: what the input line inserts for an action and what the
// command catalogue lists, operator signs first, then alphabetically.
#pragma once

#include "lcd/ButtonActions.h"

struct TCmdMenuItem {
    TButtonAction action;
    char const* text;
};

// 87 rows, then the row {btnNone, "?"} that ends the table.
extern const TCmdMenuItem CmdMenuItems[];

// The text of the first row of an action; null when no row carries it.
char const* CmdMenuText(TButtonAction action);
