#pragma once

// Registers the net-list windows (L5, L10) with the command table.
void registerListWindows();
