// The one place where text crosses between the windows, which are Unicode
// and hold UTF-16, and the rest of the program, which holds UTF-8: window
// and control texts go through here whatever the process's code page, so
// every typed or shown character is kept.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

std::string window_text(HWND window);
void set_window_text(HWND window, std::string_view text);

std::string dialog_item_text(HWND dialog, int control_id);
void set_dialog_item_text(HWND dialog, int control_id, std::string_view text);

// Adds a line to a combo box's list; its index, or CB_ERR.
int add_combo_line(HWND combo, std::string_view text);

// A list view's column, width in pixels, and its rows of cells (the first
// cell the item's own text).
void insert_list_column(HWND list, int column, int width, std::string_view title);
void insert_list_row(HWND list, int row, const std::vector<std::string>& cells);

// A menu item with a text, as AppendMenu flags (MF_STRING and the like) say.
void append_menu_text(HMENU menu, UINT flags, UINT_PTR id, std::string_view text);
