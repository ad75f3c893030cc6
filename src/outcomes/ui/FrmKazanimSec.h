#pragma once

// The outcome picker of the answer key: the six grids of the bank with a tick column on the
// outcomes; "Aktar" hands back up to six chosen outcomes, "Kapat" (Esc) nothing.

#include "core/KorvenModule.h"
#include "outcomes/ui/KazanimIzgaraPaneli.h"

#include <QDialog>

#include <memory>
#include <optional>

class QPushButton;
class QToolButton;

class FrmKazanimSec : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmKazanimSec)

public:
    // `dersAdi`: the question's subject name; `guids`: its outcomes joined by ",".
    FrmKazanimSec(const QString &dersAdi, const QString &guids, QWidget *parent = nullptr);
    ~FrmKazanimSec() override;

    KazanimIzgaraPaneli *panel() const { return m_panel; }
    KazanimIzgaralari &izgaralar() { return m_panel->model(); }

    QPushButton *CmdAktar = nullptr;
    QPushButton *cmdCikis = nullptr;
    QToolButton *picSelectAll = nullptr;
    QToolButton *picSelectNone = nullptr;

    // The list handed back by an accepted "Aktar".
    const std::optional<QString> &sonuc() const { return m_sonuc; }

    // "Aktar": true when the list was taken (the window then closes).
    bool KazanimlariAktar();

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<KorvenModule::KazanimBaglantisi> m_baglanti;
    KazanimIzgaraPaneli *m_panel = nullptr;
    std::optional<QString> m_sonuc;
};

// Shows the picker modally for one question; a value only after an accepted "Aktar" (the new
// outcome list, possibly empty).
std::optional<QString> KazanimSec(const QString &dersAdi, const QString &guids, QWidget *parent = nullptr);
