// The news that the running timers changed: a timer started, stopped or
// fired. Whoever starts, stops or fires timers says so here and knows
// nothing of who listens (the running-timers recorder, the tray tip).
#pragma once

using running_timers_listener = void (*)();

// Told after every change, in the order they were added; adding one that
// listens already changes nothing.
void add_running_timers_listener(running_timers_listener listener);
void remove_running_timers_listener(running_timers_listener listener);

// Tells every listener.
void running_timers_changed();
