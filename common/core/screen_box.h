// A rectangle on the desktop in screen pixels: a window, a monitor or a work area.
#pragma once

// Left and top inside, right and bottom just outside (as a RECT).
struct cScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
