/*
 * Offers an update over the internet, which a separate updater program carries out.
 * cmdGuncelle_Click() finds that program, starts it with the update channel and the current
 * version, and then ends this one. If the updater is not found or does not start, a message
 * appears and both the dialog and the program stay open.
 */
#include "core/ui/frmVersiyonGuncelleInternet.h"

#include "core/KorvenStartup.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/Shell.h"
#include "core/ui/KorvenModuleUi.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmVersiyonGuncelleInternet::frmVersiyonGuncelleInternet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVersiyonGuncelleInternet"));
    setWindowTitle(QStringLiteral("Versiyon Güncelle (İnternetten)"));
    // setWindowFlags() replaces the whole set, so Qt::Dialog has to be named again. The title bar
    // gets a close button but none for minimising or maximising.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *lblBaslik = new QLabel(QStringLiteral("Versiyon Güncelle (İnternetten)"), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("color: #14365e; font: bold 13pt;"));
    auto *fraMain = new QGroupBox(this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    auto *Label1 = new QLabel(
        QStringLiteral("Bu programı kullanabilmek için bilgisayarın internete bağlı olması gerekir."),
        fraMain);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto *f = new QVBoxLayout(fraMain);
    f->addWidget(Label1);

    auto *cmdGuncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    cmdGuncelle->setObjectName(QStringLiteral("cmdGuncelle"));
    auto *cmdCikis = new QPushButton(QStringLiteral("Çıkış"), this);
    cmdCikis->setObjectName(QStringLiteral("cmdCikis"));
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(cmdGuncelle);
    h->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addWidget(fraMain);
    v->addLayout(h);
    // Only the width is fixed; the height can follow the wrapped text of Label1.
    setFixedWidth(420);

    connect(cmdGuncelle, &QPushButton::clicked, this, &frmVersiyonGuncelleInternet::cmdGuncelle_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmVersiyonGuncelleInternet::cmdCikis_Click);
}

frmVersiyonGuncelleInternet::~frmVersiyonGuncelleInternet() = default;

void frmVersiyonGuncelleInternet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    KorvenModule::FormuOrtala(this);
}

// The order matters: ProgramEnd() comes last, because after it no message about a failed start
// could help the user.
void frmVersiyonGuncelleInternet::cmdGuncelle_Click()
{
    const QString guncelleme = KorvenModule::GuncellemeProgrami();
    // An empty path means that no updater was found.
    if (guncelleme.isEmpty()) {
        MsgBox(QStringLiteral("Güncelleme programınız bulunamadı."), vb::Critical, QStringLiteral("ZENTA"));
        return;
    }
    // The program gives way to the updater only when the updater really runs.
    if (!Shell::startProgram(guncelleme,
                             KorvenModule::GuncellemeArgumanlari(
                                 KorvenModule::GuncellemeKanali::Internet,
                                 KorvenModule::VersiyonNumarasi(QCoreApplication::applicationVersion())))) {
        MsgBox(KorvenModule::GuncellemeBaslatilamadi(), vb::Critical, QStringLiteral("ZENTA"));
        return;
    }
    // Reached only when startProgram() has reported success.
    ProgramEnd();
}

// Closes just this dialog; the program goes on running.
void frmVersiyonGuncelleInternet::cmdCikis_Click()
{
    close();
}
