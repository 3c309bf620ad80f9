/*
 * Declares the entry points for reloading timers and for system resume.
 */
#pragma once

void reload_timers();
void on_system_resumed();
