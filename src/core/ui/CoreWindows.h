#pragma once

// Registers the working windows of the shell that a command opens (the network updater).
void registerCoreWindows();
