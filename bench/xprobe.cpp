// Looks at and closes a window of an X server without a window manager, for
// the scripted runs in Xvfb:
//
//   xprobe close <window>              asks the window to close, as a window
//                                      manager's close button does
//   xprobe count <window> <y> <x0> <x1> <rrggbb>
//                                      prints how many pixels of row y,
//                                      columns x0 … x1, have that colour
//
// Xvfb runs no window manager, and xdotool in Debian 12 can neither close a
// window politely nor read a pixel.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int closeWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent ? 0 : 1;
}

int countColour(Display* display, Window window, int y, int x0, int x1, unsigned long rgb) {
    XImage* image = XGetImage(display, window, x0, y, static_cast<unsigned>(x1 - x0 + 1), 1,
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xprobe: cannot read the window\n");
        return 1;
    }
    int count = 0;
    for (int x = 0; x <= x1 - x0; ++x) {
        count += (XGetPixel(image, x, 0) & 0xFFFFFF) == rgb ? 1 : 0;
    }
    XDestroyImage(image);
    std::printf("%d\n", count);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool count = argc == 7 && std::strcmp(argv[1], "count") == 0;
    if (!close && !count) {
        std::fprintf(stderr, "usage: %s close <window> | count <window> <y> <x0> <x1> <rrggbb>\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = close ? closeWindow(display, window)
                             : countColour(display, window, std::atoi(argv[3]), std::atoi(argv[4]),
                                           std::atoi(argv[5]), std::strtoul(argv[6], nullptr, 16));
    XCloseDisplay(display);
    return status;
}
