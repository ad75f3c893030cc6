#pragma once

// Registers every window the commands of the main window open, and the report services, by
// calling each subsystem's register<Subsystem>Windows() (called once at start-up).
void registerCommandWindows();
