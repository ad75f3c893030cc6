/*
 * Lays out and fills the printed list of one user's rights: a page header, one detail line per row
 * and a footer with the page number. The constructor places the controls first, then turns the
 * lines it was given into rows whose keys are the names the detail fields are bound to. While the
 * report runs, the detail band's handler sets the weight of the program field from the current
 * row.
 */
#include "definition/arKullaniciYetkileri.h"

#include <QVariantMap>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Columns in twips on an A4 page with the standard margins (9 000 twips of width).
constexpr int kProgramSol = 0, kProgramGenislik = 6000;
constexpr int kIsaretGenislik = 1000;
// The mark columns follow the program column without a gap: 6000, 7000 and 8000, the last one
// ending at 9000.
constexpr int kOkumaSol = 6000, kYazmaSol = 7000, kGizleSol = 8000;
constexpr int kSatir = 280;

QString isaret(bool on)
{
    return on ? u"X"_s : QString();
}

} // namespace

arKullaniciYetkileri::arKullaniciYetkileri(const QString &kullanici, const QList<Satir> &satirlar)
    : Report(u"arKullaniciYetkileri"_s)
    , m_kullanici(kullanici.trimmed())
    , m_satirlar(satirlar)
{
    PageHeader->height = 1300;
    PageHeader->addLabel(u"lblBaslik"_s, 0, 0, 9000, 400, u"Kullanıcı Yetkileri"_s)
        ->setFont(u"Arial"_s, 14, true)
        .setAlignment(TextAlign::Center);
    PageHeader->addLabel(u"lblKullanici"_s, 0, 500, 1600, kSatir, u"Kullanıcı Adı :"_s)
        ->setFont(u"Arial"_s, 10, true);
    PageHeader->addLabel(u"lblKullaniciAdi"_s, 1600, 500, 7400, kSatir, m_kullanici)->setFont(u"Arial"_s, 10);
    const auto baslik = [this](const QString &name, int left, int width, const QString &text,
                               TextAlign align) {
        PageHeader->addLabel(name, left, 950, width, kSatir, text)
            ->setFont(u"Arial"_s, 9, true)
            .setAlignment(align);
    };
    baslik(u"lblProgramAdi"_s, kProgramSol, kProgramGenislik, u"Program Adı"_s, TextAlign::Left);
    baslik(u"lblOkuma"_s, kOkumaSol, kIsaretGenislik, u"Okuma"_s, TextAlign::Center);
    baslik(u"lblYazma"_s, kYazmaSol, kIsaretGenislik, u"Yazma"_s, TextAlign::Center);
    baslik(u"lblGizle"_s, kGizleSol, kIsaretGenislik, u"Gizle"_s, TextAlign::Center);
    // The captions end at 950 + 280 = 1230, so the rule at 1250 lies just below them and still
    // inside the band's 1300.
    PageHeader->addLine(u"linBaslik"_s, 0, 1250, 9000, 1250);

    Detail->height = kSatir;
    fldProgram = Detail->addField(u"fldProgram"_s, kProgramSol, 0, kProgramGenislik, kSatir, u"Program"_s);
    fldProgram->setFont(u"Arial"_s, 9);
    // Control name, left edge and row key; the key must match one in the map built below or the
    // column stays empty.
    for (const auto &[name, left, field] :
         {std::tuple{u"fldOkuma"_s, kOkumaSol, u"Okuma"_s}, std::tuple{u"fldYazma"_s, kYazmaSol, u"Yazma"_s},
          std::tuple{u"fldGizle"_s, kGizleSol, u"Gizle"_s}})
        Detail->addField(name, left, 0, kIsaretGenislik, kSatir, field)
            ->setFont(u"Arial"_s, 9)
            .setAlignment(TextAlign::Center);
    // One control prints all lines, so bold is set in both directions; switching it only on would
    // leave the lines after a group bold.
    Detail->Format = [this] { fldProgram->font.bold = Fields.value(u"Grup"_s).toBool(); };

    PageFooter->height = 400;
    PageFooter->addField(u"fldSayfa"_s, 7000, 100, 2000, kSatir)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report)
        .setFont(u"Arial"_s, 8)
        .setAlignment(TextAlign::Right);

    QList<QVariantMap> rows;
    for (const Satir &s : m_satirlar) {
        // A group line prints no marks, whatever its flags say: with grup and okuma both true, the
        // Okuma cell stays blank.
        rows.append(QVariantMap{{u"Program"_s, s.baslik},
                                {u"Grup"_s, s.grup},
                                {u"Okuma"_s, s.grup ? QString() : isaret(s.okuma)},
                                {u"Yazma"_s, s.grup ? QString() : isaret(s.yazma)},
                                {u"Gizle"_s, s.grup ? QString() : isaret(s.gizli)}});
    }
    setRows(rows);
}

void arKullaniciYetkileri::ReportStart()
{
    tag = u"Kullanıcı Yetkileri"_s;
}
