// The GUI thread's message loops wait for handles as well as for messages,
// so something that signals now and then (a folder's change notification) is
// served on the GUI thread without a thread of its own. A thread costs about
// a megabyte of memory under Wine, more than the rest of a tray program's
// private memory grows by.
//
// Only the loops that use these functions serve the handles: the program's
// own dialogs and the wait for background work. The system's boxes and menus
// run loops of their own; a handle that signals meanwhile stays signalled
// and is served as soon as one of ours runs again.
#pragma once

#include <windows.h>

using loop_handle_signalled_t = void (*)(void* context);

// Serves handle from the calling thread's loops from now on: whenever it is
// signalled, signalled(context) runs there. The callback must reset the
// handle (or remove it), or it runs again at once. Adding a handle again
// replaces its callback. False when no more handles fit.
bool add_loop_handle(HANDLE handle, loop_handle_signalled_t signalled, void* context);

// Stops serving handle; safe for a handle that was never added, and from
// inside a callback.
void remove_loop_handle(HANDLE handle);

// What wait_for_message_or returns.
enum class loop_wake_t { own_handle, message, timed_out, failed };

// Waits until own (nullptr for none) is signalled or a message may be in
// the queue, serving the loop handles meanwhile: message also comes after a
// loop handle was served, so the caller looks at its queue between two
// callbacks. Sent messages are delivered while waiting, as GetMessage would
// deliver them. A loop of its own that waits with a time-out (a test's
// message pump) passes it in milliseconds.
loop_wake_t wait_for_message_or(HANDLE own, DWORD timeout_ms = INFINITE);

// GetMessageW for the calling thread's queue that serves the loop handles
// while it waits: greater than 0 for a message, 0 for the quit message. The
// message is taken in its Unicode form, so a typed character reaches the
// windows as the UTF-16 it was, surrogate halves included.
BOOL get_message_serving_handles(MSG& message);
