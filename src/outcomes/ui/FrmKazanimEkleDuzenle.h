#pragma once

// The entry dialog of one level of the outcome bank (level, bank, unit, topic, sub-topic or
// outcome): shows the parents' names, takes the name (the outcome's text) and adds the row
// under those parents or renames the row being changed. After a save, kaydedilenGuid() and
// kaydedilenAd() hold the row's GUID and name; both stay empty when nothing was saved.

#include "core/AyarKaydi.h"
#include "core/ui/WrappingLineEdit.h"
#include "outcomes/KazanimIzgaralari.h"

#include <QDialog>

class QLabel;
class QPushButton;

class FrmKazanimEkleDuzenle : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmKazanimEkleDuzenle)

public:
    using Duzey = KazanimBankasi::Duzey;

    FrmKazanimEkleDuzenle(Duzey duzey, const KazanimIzgaralari::DiyalogBilgisi &bilgi,
                          QWidget *parent = nullptr);

    // The dialog's name for each level (FrmSeviyeEkleDuzenle ... FrmKazanimEkleDuzenle).
    static QString pencereAdi(Duzey d);
    // The refusal of a blank name.
    static QString bosAdMesaji(Duzey d);

    const QString &kaydedilenGuid() const { return m_kayitGuid; }
    const QString &kaydedilenAd() const { return m_kayitAd; }

    WrappingLineEdit *txt = nullptr;
    QPushButton *cmdKaydet = nullptr;
    QPushButton *cmdCikis = nullptr;

    // Saves; true when the row was stored (the dialog then closes).
    bool Kaydet();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Duzey m_duzey;
    KazanimIzgaralari::DiyalogBilgisi m_bilgi;
    QString m_kayitGuid;
    QString m_kayitAd;
    AyarKaydi::HucreAnlik m_anlik; // the name as the dialog was filled, and the row it came from
};
