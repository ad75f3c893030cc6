#pragma once

// Registers the scoring windows that the commands of the main window open: the score screen,
// the on-screen calculator and the student entry window; and the scoring run's question before
// its results go to the course program.
void registerScoringWindows();
