#pragma once

// The class comparison subsystem's part of the start-up: registers the class average lists (L3,
// L6) and the threshold counts window (L4).
void registerCompareWindows();
