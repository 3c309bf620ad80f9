// A small stand-in for the parts of a GUI class library this program uses,
// over plain Win32: the application object (app.h), window objects with
// message maps (wnd.h, message_map.h) and modal dialogs (dialog.h).
//
// How a message reaches a handler:
//  1. DoModal creates the dialog from its template with CreateDialogIndirect.
//     The dialog manager's first call of our dialog procedure is
//     WM_INITDIALOG; there the window procedure is replaced by the object's
//     (SubclassWindow) and OnInitDialog runs.
//  2. From then on every message sent or dispatched to the window reaches
//     CWnd::WindowProc, which looks the message up in the object's message
//     map, then in the map of each base class in turn (each map names its
//     base in BEGIN_MESSAGE_MAP). WM_COMMAND entries also match the command
//     id; a command no window map handles goes to the application object's
//     map.
//  3. The first entry found runs its handler through a thunk that unpacks
//     WPARAM/LPARAM. A message with no entry, and any handler that calls
//     Default(), gets the window's previous procedure, that is the dialog
//     manager's default processing.
//  4. The modal loop (CDialog::run_modal_loop) gets every message of the
//     thread, serving the handles added with add_loop_handle while it waits,
//     gives keyboard messages to IsDialogMessage (Esc and Enter become
//     IDCANCEL and IDOK) and dispatches the rest, so timer callbacks and
//     messages for other windows run inside it. It ends on EndDialog or on a
//     quit message, which it posts again for the loops outside.
//
// The windows are Unicode and every loop takes messages in their W forms, so
// what is typed reaches a control as the UTF-16 it was; the texts cross to
// the program's UTF-8 in window_text.h, and nowhere else.
#pragma once

#include "gui/minimfc/app.h"
#include "gui/minimfc/dialog.h"
#include "gui/minimfc/message_map.h"
#include "gui/minimfc/wnd.h"
