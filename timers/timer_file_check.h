// Whether the settings file holds anything other than what the program holds:
// what a reload would change. The program's own writes leave the two equal,
// so a change of the file that only they made is no reason to reload.
#pragma once

// Reads the file into a separate settings object (app_settings stays as it
// is) and compares the update option and the four timer lists.
bool settings_file_differs();
