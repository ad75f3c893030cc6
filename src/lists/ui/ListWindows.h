#pragma once

// The lists' part of the start-up: the net-list windows (L5, L10), the result spreadsheet
// window (S10) and the four result lists with counts and nets that the result-list window
// prints.
void registerListWindows();
