#pragma once

// Registers the windows of the reader-file import.
void registerImportWindows();
