// The pixels an X window shows, as a picture (tests that look at the screen
// as a player sees it). Null when the window cannot be read.
#pragma once

#include "platform/platform.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

inline std::shared_ptr<plat::Pixmap> pixelsOfWindow(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return nullptr;
    XImage* img = XGetImage(d, w, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!img) return nullptr;
    auto pm = plat::createPixmap(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long px = XGetPixel(img, x, y);
            pm->at(x, y) = plat::packRGBA(unsigned(px >> 16 & 255), unsigned(px >> 8 & 255), unsigned(px & 255), 255);
        }
    XDestroyImage(img);
    return pm;
}
