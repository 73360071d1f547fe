// The Help box's text, in paragraphs parted by "\n\n" that the box wraps.
#pragma once

extern char const helpText[];
