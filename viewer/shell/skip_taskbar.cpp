// _NET_WM_STATE_SKIP_TASKBAR on X11, through Qt's own connection to the X server.
#include "viewer/shell/skip_taskbar.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace murel::viewer {

namespace {

// xcb hands back its replies allocated with malloc, so this deleter lets unique_ptr free them with
// std::free on every return path.
struct FreeDeleter {
  void operator()(void *p) const { std::free(p); }
};

// Null off the xcb platform or without Qt's X11 interface; both callers then return at once, which
// keeps this a no-op on Wayland and offscreen.
xcb_connection_t *Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// only_if_exists is 0, so the server creates the atom when missing; a failed reply gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(c, cookie, nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t Root(xcb_connection_t *c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool HasState(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state, xcb_atom_t value) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64);
  std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(
      xcb_get_property_reply(c, cookie, nullptr));
  // A missing reply or a format other than 32 bits counts as the state being absent.
  if (!reply || reply->format != 32) return false;
  const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
  // The value length is in bytes here: three atoms give 12 bytes, divided by 4, a count of 3.
  const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i)
    if (atoms[i] == value) return true;
  return false;
}

}  // namespace

void KeepOffTaskbar(QWidget *window) {
  xcb_connection_t *c = Connection();
  if (!c || !window) return;
  const auto id = xcb_window_t(window->winId());
  const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
  const xcb_atom_t skip = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == xcb_atom_t(XCB_ATOM_NONE) || skip == xcb_atom_t(XCB_ATOM_NONE)) return;
  // Appending only when absent keeps repeated calls, one per Show event, from listing the atom
  // twice.
  if (!HasState(c, id, state, skip))
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
  // A mapped window's state belongs to the window manager: ask it (EWMH, _NET_WM_STATE_ADD).
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = state;
  message.data.data32[0] = 1;  // add
  message.data.data32[1] = skip;
  message.data.data32[3] = 1;  // from a normal application
  // Sent to the root window with both substructure masks, as EWMH asks, so the window manager
  // receives it.
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char *>(&message));
  // Pushes the queued requests to the server now.
  xcb_flush(c);
}

bool IsKeptOffTaskbar(QWidget *window) {
  xcb_connection_t *c = Connection();
  if (!c || !window) return false;
  return HasState(c, xcb_window_t(window->winId()), Atom(c, "_NET_WM_STATE"),
                  Atom(c, "_NET_WM_STATE_SKIP_TASKBAR"));
}

}  // namespace murel::viewer
