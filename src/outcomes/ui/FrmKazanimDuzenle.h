#pragma once

// "Kazanım Bilgileri": the outcome bank editor. Six cascading grids with "Ekle", "Değiştir" and
// "Sil" under each; the window holds a lease on the bank connection while it is open.

#include "core/KorvenModule.h"
#include "outcomes/ui/KazanimIzgaraPaneli.h"

#include <QDialog>

#include <array>
#include <memory>

class QPushButton;

class FrmKazanimDuzenle : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmKazanimDuzenle)

public:
    using Duzey = KazanimBankasi::Duzey;

    explicit FrmKazanimDuzenle(QWidget *parent = nullptr);
    ~FrmKazanimDuzenle() override;

    KazanimIzgaraPaneli *panel() const { return m_panel; }
    KazanimIzgaralari &izgaralar() { return m_panel->model(); }

    // The buttons of each level: "Ekle", "Değiştir", "Sil".
    QPushButton *cmdEkle(Duzey d) const { return m_ekle[size_t(d)]; }
    QPushButton *cmdDegistir(Duzey d) const { return m_degistir[size_t(d)]; }
    QPushButton *cmdSil(Duzey d) const { return m_sil[size_t(d)]; }
    QPushButton *cmdCikis = nullptr;

    // The row a dialog has just saved, per level (GUID and name); empty at all other times.
    std::array<QString, 6> GGUID;
    std::array<QString, 6> GAdi;

    // The launcher of a level's entry dialog: 1 = add, 2 = change.
    void EkleDegistir(Duzey d, int mod);
    // The deletion of the active row of a level's grid with everything under it; the outcomes
    // it removes also leave the active exam's answer key. The confirmation says how many of the
    // key's questions use them.
    void Sil(Duzey d);
    // The confirmation's lines on the questions that use the outcomes to be deleted, exam by exam.
    static QString KullanimUyarisi(Duzey d, const QList<KazanimBankasi::Kullanim> &kullanan);

protected:
    void done(int result) override;

private:
    void ekleTikla(Duzey d);
    void degistirTikla(Duzey d);
    bool tus(Duzey d, int key);
    void hataGoster(const QString &metin);

    std::unique_ptr<KorvenModule::KazanimBaglantisi> m_baglanti;
    KazanimIzgaraPaneli *m_panel = nullptr;
    std::array<QPushButton *, 6> m_ekle{};
    std::array<QPushButton *, 6> m_degistir{};
    std::array<QPushButton *, 6> m_sil{};
};
