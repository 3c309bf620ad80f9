/*
 * Declares the update check; the main dialog's start-up run passes true.
 */
#pragma once

void run_update_check(bool silent);
