#pragma once

// Registers the exam-definition windows that the commands of the main window open.
void registerDefinitionWindows();
