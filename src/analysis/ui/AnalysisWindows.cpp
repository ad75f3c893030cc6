#include "analysis/ui/AnalysisWindows.h"

#include "analysis/arKonuAnalizSiniflaraGore.h"
#include "analysis/arKonuAnaliziNetlereGoreKonu.h"
#include "analysis/arKonuAnaliziGrafik.h"
#include "analysis/arKonuAnaliziNetlereGoreOgrenci.h"
#include "analysis/arKonuAnaliziOgrenci.h"
#include "analysis/arKonuAnaliziSinif.h"
#include "analysis/arKonuAnaliziToplu.h"
#include "analysis/arMaddeAnalizi.h"
#include "analysis/ui/WebSonucDosyalari.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "analysis/ui/frmKonuAnaliziBasariSiniri.h"
#include "analysis/ui/frmMaddeAnalizi.h"
#include "core/DigerSinavlar.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/Forms.h"
#include "core/ui/YazmaYetkisi.h"
#include "reports/ui/ReportPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The threshold window as the by-student report reads it, live at every run.
class BasariSiniriKaynagi : public arKonuAnaliziNetlereGoreKonu::Kaynak
{
public:
    explicit BasariSiniriKaynagi(frmKonuAnaliziBasariSiniri &w)
        : m_w(w)
    {}
    const SpreadModel &sonuclar() const override { return *m_w.SpSonuc; }
    bool kucuk() const override { return m_w.optdeger[0]->isChecked(); }
    bool sayfaBasi() const override { return m_w.ChkSayfaBasi->isChecked(); }

private:
    frmKonuAnaliziBasariSiniri &m_w;
};

// The item-analysis window as its report reads it, live at every run.
class MaddeAnaliziKaynagi : public arMaddeAnalizi::Kaynak
{
public:
    explicit MaddeAnaliziKaynagi(frmMaddeAnalizi &w)
        : m_w(w)
    {}
    const SpreadModel &maddeler() const override { return *m_w.SprMadde->sheet(); }
    const SpreadModel &siniflar() const override { return *m_w.SpSinif->sheet(); }
    QString dersAdi() const override { return m_w.lblDers->text(); }

private:
    frmMaddeAnalizi &m_w;
};

} // namespace

// Each preview of an analysis carries the active exam's results its tables were computed from:
// the topic analyses' as their run read them before computing, the item analysis's as the check at
// its "Yazdır" read them (it found them to be those its table was computed from); its tools ask
// them again.
void registerAnalysisWindows()
{
    Forms::add<frmKonuAnalizi>();
    Forms::add<frmKonuAnaliziBasariSiniri>();
    Forms::add<frmMaddeAnalizi>();
    frmMaddeAnalizi::setYazdirKancasi([](frmMaddeAnalizi &w, DigerSinavlar::Okuma sonuclar) {
        MaddeAnaliziKaynagi kaynak(w);
        ReportViewer::showModal(std::make_unique<arMaddeAnalizi>(kaynak), &w, std::move(sonuclar));
    });
    frmKonuAnalizi::setListeKancasi(0, [](frmKonuAnalizi &w) {
        ReportViewer::showModal(std::make_unique<arKonuAnaliziToplu>(*w.SpKonuOrt, *w.SpSinif->sheet()), &w,
                                w.sonuclar());
    });
    frmKonuAnalizi::setListeKancasi(2, [](frmKonuAnalizi &w) {
        ReportViewer::showModal(std::make_unique<arKonuAnaliziGrafik>(w.cw), &w, w.sonuclar());
    });
    frmKonuAnalizi::setListeKancasi(5, [](frmKonuAnalizi &w) {
        ReportViewer::showModal(std::make_unique<arKonuAnaliziSinif>(*w.SpKonuOrt), &w, w.sonuclar());
    });
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
    frmKonuAnalizi::setListeKancasi(1, [](frmKonuAnalizi &w) {
        ReportViewer::showModal(std::make_unique<arKonuAnalizSiniflaraGore>(*w.SpKonuOrt), &w, w.sonuclar());
    });
    frmKonuAnalizi::setListeKancasi(4, [](frmKonuAnalizi &w) {
        ReportViewer::showModal(std::make_unique<arKonuAnaliziOgrenci>(*w.SpKonuOrt), &w, w.sonuclar());
    });
    // List kind 3 opens the threshold scan window (one instance), owned by the main window; it
    // works under the right of the topic analysis that opened it.
    frmKonuAnalizi::setListeKancasi(3, [](frmKonuAnalizi &w) {
        YazmaYetkisi::Ver(Forms::show<frmKonuAnaliziBasariSiniri>(w.parentWidget()), YazmaYetkisi::Oku(&w));
    });
    frmKonuAnaliziBasariSiniri::setRaporKancasi(1, [](frmKonuAnaliziBasariSiniri &w, float esik) {
        BasariSiniriKaynagi kaynak(w);
        auto rapor = std::make_unique<arKonuAnaliziNetlereGoreKonu>(kaynak);
        rapor->NetSiniri = esik;
        ReportViewer::showModal(std::move(rapor), &w, w.sonuclar());
    });
    frmKonuAnaliziBasariSiniri::setRaporKancasi(0, [](frmKonuAnaliziBasariSiniri &w, float esik) {
        BasariSiniriKaynagi kaynak(w);
        auto rapor = std::make_unique<arKonuAnaliziNetlereGoreOgrenci>(kaynak);
        rapor->NetSiniri = esik;
        ReportViewer::showModal(std::move(rapor), &w, w.sonuclar());
    });
}
