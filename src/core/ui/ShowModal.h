#pragma once

// Every modal dialog is opened through showModal, so tests can answer it: a test handler
// receives the dialog (built and filled, not yet shown), may drive its controls, and returns
// the result that exec() would have returned. The dialog is placed before (centred on its owner,
// on the screen), so a handler sees where it opens. A dialog of a command the logged-in user may
// not open (YazmaYetkisi::KomutaAit) does not open: the user is told, and the answer is Rejected.

#include <functional>

class QDialog;

int showModal(QDialog *dialog);

using ModalHandler = std::function<int(QDialog *)>;
// Returns the previous handler; an empty handler restores exec().
ModalHandler setModalHandler(ModalHandler handler);
