#pragma once
// Keeps a window off the taskbar on X11 while the tray icon stands in for it: the window
// carries _NET_WM_STATE_SKIP_TASKBAR. Qt's tool-window flag alone gives a utility window,
// which many X11 taskbars still list. Elsewhere (Wayland, offscreen) this does nothing.
class QWidget;

namespace murel::viewer {

// Sets the state on window: as a property while the window is not mapped (the window
// manager reads it when the window maps), and as a request to the window manager when it
// is. Call when the window is about to show and again once it shows.
void KeepOffTaskbar(QWidget *window);

// Whether window carries _NET_WM_STATE_SKIP_TASKBAR now (false off X11).
bool IsKeptOffTaskbar(QWidget *window);

}  // namespace murel::viewer
