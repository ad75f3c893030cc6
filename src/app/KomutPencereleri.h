#pragma once

// Registers every window the commands of the main window open, and the report services, by
// calling each subsystem's register<Subsystem>Windows() (called once at start-up).
void registerCommandWindows();

// Registers the work the program does at start-up before it opens any database (finishing or
// undoing a restore that was stopped half way, then removing what a stopped backup or restore
// left behind, and the card files a stopped send left); called once at start-up.
void registerStartupWork();
