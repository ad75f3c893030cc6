#pragma once

// Reading the results of exams other than the active one (the averages over exams, a student's
// past exams and their charts, the topics over exams, a pre-printed card's earlier exams, an LYS
// exam's linked YGS exams). Each exam is read by its own state (core/SonucDurumu), never by what
// its rows happen to hold: an exam that was never scored, or whose results a change made old,
// gives nothing, and its students are read only where they are current (GuncelKosulu). The run
// keeps a `Okuma` over every exam it looks at; it answers whether an exam may be used, names what
// was left out for the closing box, and tells later whether any exam read has changed since, so
// that a table computed before a change is never shown, printed or charted after it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace DigerSinavlar {

enum class Durum {
    Guncel,       // scored and current: read its current students
    Puanlanmamis, // no scoring run has scored it
    Eskimis,      // a change made its results old
    Okunamadi,    // its state could not be read
};

class Okuma
{
public:
    // Reads the state of exam `ad` (year `yil`, `sinavID`) from its database, opened by the
    // caller. Only on Guncel may the caller read it, and only its students that are current
    // (SonucDurumu::GuncelKosulu); any other answer has the exam named among those left out. An
    // exam read before by this reading answers as it did then (a run reads each exam once).
    Durum Oku(Db &db, int yil, int sinavID, const QString &ad);
    // An exam the caller could not read (its file or a query failed): named, left out.
    void Okunamadi(const QString &ad);
    // The exam a report (or whatever this reading stands for) was built from, when its results
    // could not be read as the reading was taken: what was built cannot be told current, so every
    // later check names the exam.
    void Bilinmiyor(const QString &ad);
    // `sayi` students of the current exam `ad` the caller left out because their results are
    // not current (their sheets changed since the exam was scored).
    void OgrenciAlinmadi(const QString &ad, int sayi = 1);

    // The exams left out, by what kept them out, in the order they were read.
    const QStringList &puanlanmamislar() const { return m_puanlanmamis; }
    const QStringList &eskimisler() const { return m_eskimis; }
    const QStringList &okunamayanlar() const { return m_okunamayan; }
    // Whether anything was left out (an exam, or students of a current exam).
    bool eksikVar() const;

    // The lines that name what was left out, for a run's closing box; empty when nothing was.
    QString Metin() const;
    // The exams read whose state or results have changed since they were read (or whose file
    // can no longer be read), by name. Empty when the run's values still stand.
    QStringList Degisenler() const;
    // The same, each with what stands now in its place, in words ("puanları yeniden hesaplandı").
    struct Degisim
    {
        QString ad;
        QString neden;
    };
    QList<Degisim> Degisimler() const;
    // Whether Degisimler can answer without reading any exam's stored results (each was read
    // since its file's last commit): no school's rows, no progress window.
    bool Biliniyor() const;

private:
    struct Okunan
    {
        int yil = 0;
        int sinavID = 0;
        QString ad;
        QByteArray damga;
        Durum durum = Durum::Okunamadi;
    };
    QList<Okunan> m_okunan;
    QStringList m_puanlanmamis;
    QStringList m_eskimis;
    QStringList m_okunamayan;
    QStringList m_bilinmeyen;
    // Current exams with students left out: "<exam>: n".
    QList<std::pair<QString, int>> m_eksikOgrenci;
};

// What an exam's results are now: its state and every stored count, net, score and rank. Empty
// when a query fails.
QByteArray Damga(Db &db);
// Whether Damga answers without reading the stored results (they were read since the file's last
// commit).
bool DamgaBiliniyor(Db &db);

// The box before showing, printing or charting a table whose exams changed after it was
// computed: names them and asks for a new computation.
QString DegistiMesaji(const QStringList &sinavlar);

// The box of something made earlier from the results of exams that changed since (`ne`: a
// report's pages, card files to send, as the box begins with them): names each exam and why, then
// `sonra` (what was not done and what to do).
QString SonradanDegistiMesaji(const QList<Okuma::Degisim> &degisimler, const QString &ne,
                              const QString &sonra);

// A reading of the active exam (`db` its database), as a report or table built now from its
// results takes it; `okuma` holds what the run read of other exams first, if any. When the active
// exam's results cannot be read, the reading never stands: every later check names the exam.
Okuma EtkinSinav(Db &db, Okuma okuma = {});
// The same for a caller that holds no connection to it.
Okuma EtkinSinav();

// The box of a run refused because exams it must read are not scored or their results are old
// (`ne`: what those exams are to the run, e.g. "bağlı YGS sınavlarının").
QString ReddiMesaji(const Okuma &okuma, const QString &ne);

} // namespace DigerSinavlar
