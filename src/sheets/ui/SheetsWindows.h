#pragma once

// The windows of optical layouts and answer keys that the main window's commands open.

// Registers them in the window register (core/ui/Forms.h); called once at start-up.
void registerSheetsWindows();
