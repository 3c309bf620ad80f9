// How the update check asks the program to quit after handing over to the
// updater. The Windows build posts the quit message (PostQuitMessage(0));
// every build also raises a flag that tests can read.
#pragma once

void request_quit();
bool quit_requested();
void clear_quit_request();
