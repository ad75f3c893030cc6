#pragma once

// Registers the outcome bank editor and the outcome analysis window with the window register.
void registerOutcomesWindows();
