// The tray menu behind a right click on the tray icon.
#pragma once

void show_tray_menu();
