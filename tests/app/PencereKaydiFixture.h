#pragma once

// The real window register over an active exam: whatever a window asks while it opens or closes
// is answered No, and a modal dialog it opens is closed unanswered.

#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "app/KomutPencereleri.h"
#include "core/KomutTablosu.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"

#include <QDialog>

class PencereKaydiTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        registerCommandWindows();
        m_kutular.allowAny(vb::No);
        m_eskiModal = setModalHandler([](QDialog *) { return int(QDialog::Rejected); });
    }
    // Every window the register knows: the commands' windows and the dialogs others open by name.
    static QStringList pencereler()
    {
        QStringList adlar;
        for (const KomutTablosu::Komut &komut : KomutTablosu::Komutlar())
            if (!adlar.contains(komut.pencere))
                adlar << komut.pencere;
        adlar << QStringLiteral("frmSinavKatsayiTanimlama") << QStringLiteral("frmSinavGrupDersleriTanimlama")
              << QStringLiteral("Frm_EMailProperties") << QStringLiteral("frmOptikFormAUEkle")
              << QStringLiteral("frmYedekAl") << QStringLiteral("frmyedekac");
        return adlar;
    }

    void TearDown() override
    {
        setModalHandler(m_eskiModal);
        Forms::closeAll();
        Forms::clearRegistrations();
        ActiveExamTest::TearDown();
    }

    MsgBoxScript m_kutular;
    ModalHandler m_eskiModal;
};
