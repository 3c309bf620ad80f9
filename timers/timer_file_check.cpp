/*
 * Loads a second settings object from the live one's path and compares the two in memory.
 */
#include "timers/timer_file_check.h"

#include "settings/app_settings.h"

bool settings_file_differs() {
    AppSettings on_disk;
    // Set before load(), which is given no path.
    on_disk.ini_path = app_settings.ini_path;
    on_disk.load();
    // A difference in any other setting still gives false.
    return on_disk.check_for_updates_at_startup != app_settings.check_for_updates_at_startup ||
           on_disk.timer_names != app_settings.timer_names ||
           on_disk.timer_times != app_settings.timer_times ||
           on_disk.timer_msgs != app_settings.timer_msgs ||
           on_disk.timer_programs != app_settings.timer_programs;
}
