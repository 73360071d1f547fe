// A rectangle of LCD pixels. Whether right and bottom belong to it is the
// operation's rule (fillRect leaves them out, clearRect and invertRect not).
#pragma once

struct TRect {
    int left, top, right, bottom;
};
