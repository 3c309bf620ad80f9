// Keeps the tray tip current: the tip shows the time left of the timer due
// next, so it changes each second while a timer runs. The second's tick
// only exists then; an idle program is never woken for it.
#pragma once

// Sets the tip for the timers as they are now and starts or ends the tick.
// Called after every change to the running timers and by the tick itself.
void refresh_tray_tip();
