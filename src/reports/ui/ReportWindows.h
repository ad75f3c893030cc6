#pragma once

// The report subsystem's part of the start-up: installs the shared report services (toolbar
// dispatcher, standard frame, printer question), so a report run without a preview (card PDFs
// for e-mail) starts with the same toolbar and margin frame as a previewed one, also before
// the first preview of the session; registers the score lists and the result-list window (L1).
void registerReportWindows();
