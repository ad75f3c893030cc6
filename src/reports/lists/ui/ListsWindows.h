#pragma once

// The result lists' part of the start-up: registers the four result lists with counts and nets
// (the result-list window prints them) and the result spreadsheet window (S10).
void registerListsWindows();
