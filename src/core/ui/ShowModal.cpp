#include "core/ui/ShowModal.h"

#include "core/ui/WindowPlacement.h"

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
    placeOnScreen(dialog);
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
