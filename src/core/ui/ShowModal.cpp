#include "core/ui/ShowModal.h"

#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/WindowPlacement.h"
#include "core/ui/YazmaYetkisi.h"

#include <QDialog>

namespace {
ModalHandler &handler()
{
    static ModalHandler h;
    return h;
}
} // namespace

int showModal(QDialog *dialog)
{
    // A dialog that belongs to a command shows that command's data: whichever window opens it,
    // it stays closed to a user who may not open the command.
    if (!AcmaYetkisiVar(dialog))
        return QDialog::Rejected;
    placeOnScreen(dialog);
    // A progress window left standing between a run's steps gives way to the run's dialog.
    IslemIlerlemesi::araPencereyiKapat();
    if (handler())
        return handler()(dialog);
    return dialog->exec();
}

ModalHandler setModalHandler(ModalHandler h)
{
    ModalHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}
