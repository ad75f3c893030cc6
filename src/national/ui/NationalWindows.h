#pragma once

// Registers the windows of the national-results pool with the window register: the pool
// browser FrmYgsSonuc (S11).
void registerNationalWindows();
