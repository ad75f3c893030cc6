#pragma once

// The report cards' part of the start-up: registers the result-documents window (L2).
void registerCardWindows();
