#pragma once

// Registers the windows of the reader-file import and of the imported-record check.
void registerImportWindows();
