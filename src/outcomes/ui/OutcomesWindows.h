#pragma once

// Registers the outcome bank editor with the window register.
void registerOutcomesWindows();
