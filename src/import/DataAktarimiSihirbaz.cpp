// The import as the officer waits for it in the wizard: the run, and whether scoring is asked for
// after it.

#include "import/DataAktarimi.h"

#include "core/Db.h"
#include "core/RunPacing.h"
#include "core/SonucDurumu.h"

#include <optional>

namespace DataAktarimi {

QList<OkunmayanDosya> OkunmayanDosyalar(const QList<DatListeleri::Dosya> &okuyucu,
                                        const QList<DatListeleri::Dosya> &acikUclu, bool acikUcluOkunur)
{
    QList<OkunmayanDosya> dosyalar;
    for (const DatListeleri::Dosya &d : okuyucu)
        if (!d.secili && !d.yol.trimmed().isEmpty())
            dosyalar.append({d.yol.trimmed(), false, OkunmayanDosya::Neden::Secilmedi});
    for (const DatListeleri::Dosya &d : acikUclu)
        if ((!d.secili || !acikUcluOkunur) && !d.yol.trimmed().isEmpty())
            dosyalar.append({d.yol.trimmed(), true,
                             acikUcluOkunur ? OkunmayanDosya::Neden::Secilmedi
                                            : OkunmayanDosya::Neden::AcikUcluAnahtarYok});
    return dosyalar;
}

SihirbazSonucu Aktar(Db &db, const Istek &istek, Gosterge *gosterge)
{
    SihirbazSonucu s;
    // The digests before and after the run are part of the wait: a screen reader is answered there
    // too.
    const RunPacing::RunCalls cagrilar;
    // Read before the run: the question after it asks to score "again" only an exam a scoring run
    // had scored. An exam without a score row has no results a run could leave standing: after a
    // complete run, which wrote sheets, it is asked to be scored, and what scoring reads of it is
    // not read (on a large exam that alone is a good part of the wait). A scored exam is asked only
    // when the run changed what scoring reads (the same file read again with the same sheets asks
    // nothing) and the results do not stand after it.
    s.dahaOncePuanlandi = SonucDurumu::PuanSatiriVar(db).value_or(true);
    std::optional<QString> girdi;
    if (s.dahaOncePuanlandi)
        girdi = SonucDurumu::GirdiOzeti(db);
    s.sonuc = Calistir(db, istek, gosterge);
    if (s.sonuc.durum == Durum::Tamam)
        s.hesaplamaSorulsun = !s.dahaOncePuanlandi
                              || ((!girdi || SonucDurumu::GirdiOzeti(db) != girdi)
                                  && !SonucDurumu::SonuclarGuncel(db).value_or(false));
    return s;
}

} // namespace DataAktarimi
