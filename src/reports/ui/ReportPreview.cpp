/*
 * Shows a report in a window while its pages are being made, and lets the user page, zoom, search,
 * copy and print. The window takes ownership of the report and starts its run from the event loop
 * after the first show; the report's signals then bring in new pages, toolbar changes and requests
 * to close. A tool click does the window's own work first and is then passed to the report.
 * Printing and copying first ask whether the results behind the report are unchanged, and
 * m_calisma marks the time in which such work runs. A close during a run stops the run and is
 * carried out when it ends.
 */
#include "reports/ui/ReportPreview.h"

#include "core/FreedElsewhere.h"
#include "core/MsgBox.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/RunGate.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SonucDenetimi.h"
#include "reports/RaporParametreModule.h"
#include "reportengine/PageModel.h"
#include "reportengine/ReportFonts.h"
#include "reports/mdlReportModule.h"
#include "reports/ui/mdlReportModuleUi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace {

// A sheet of paper with a folded corner, the ground of the document icons.
void drawSheet(QPainter &p)
{
    // The coordinates are those of the 32 by 32 pixmap in programIcon. The edge from (21, 2) to
    // (27, 8) is the cut corner, and the polyline below adds its flap.
    const QPolygonF sheet{{5, 2}, {21, 2}, {27, 8}, {27, 30}, {5, 30}};
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF{{21, 2}, {21, 8}, {27, 8}});
}

// A letter on a coloured badge at the lower left, as the office programs mark their files.
void drawBadge(QPainter &p, const QColor &colour, const QString &letter)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 12, 18, 17), 2, 2);
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is in pixels, so the letter fits the badge whatever the screen's resolution.
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 12, 18, 17), Qt::AlignCenter, letter);
}

// The program's own icons of the preview toolbar, drawn rather than loaded so that the
// program carries no image files.
QIcon programIcon(const QString &name)
{
    // An empty or unknown name gives a null icon, and the tool is then shown by its caption alone.
    if (name.isEmpty())
        return {};
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == u"ICOCLOSE") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
    } else if (name == u"ICOWORD") {
        drawSheet(p);
        p.setPen(QPen(QColor(120, 140, 190), 1.5));
        // Five lines, at y 10, 14, 18, 22 and 26. They start at x 20 because the badge drawn over
        // the sheet reaches to x 19.
        for (int y = 10; y <= 26; y += 4)
            p.drawLine(QPointF(20, y), QPointF(25, y));
        drawBadge(p, QColor(40, 85, 165), QStringLiteral("W"));
    } else if (name == u"ICOEXCEL") {
        drawSheet(p);
        p.setPen(QPen(QColor(120, 170, 130), 1));
        for (int y = 10; y <= 26; y += 4)
            p.drawLine(QPointF(19, y), QPointF(26, y));
        p.drawLine(QPointF(22.5, 8), QPointF(22.5, 28));
        drawBadge(p, QColor(30, 120, 60), QStringLiteral("X"));
    } else if (name == u"ICOPAGESETTINGS") {
        drawSheet(p);
        p.setPen(QPen(QColor(40, 100, 200), 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(9, 6, 14, 20));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        for (int y = 10; y <= 22; y += 3)
            p.drawLine(QPointF(11, y), QPointF(21, y));
    } else {
        return {};
    }
    // The painter must let go of the pixmap before the icon is made from it.
    p.end();
    return QIcon(pm);
}

// Must stay in ascending order: zooming in takes the first step above the present one, zooming out
// the last step below it.
const double kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// What a screen reader reads a tool as: its caption when that has words, else its tooltip (a sign
// such as "+" or "<" is no name, and a box would be read by its value).
QString okunanAd(const ReportTool &t)
{
    // The "&" marks the shortcut letter and is not to be read out: "&Yazdır" gives "Yazdır", while
    // "+" has no letter and gives the tooltip.
    QString ad = t.caption;
    ad.remove(u'&');
    const bool kelime = std::any_of(ad.cbegin(), ad.cend(), [](QChar c) { return c.isLetter(); });
    return kelime ? ad.trimmed() : t.tooltip;
}

} // namespace

ReportPreview::ReportPreview(std::unique_ptr<Report> report, QWidget *parent)
    : QDialog(parent)
    , m_report(report.release())
    , m_calisma({}, [this](bool calisiyor) {
        // This runs when guarded work begins or ends and locks the tools for its duration. It uses
        // widgets the constructor body creates, so no guarded work may start before they exist.
        tbRapor->setEnabled(!calisiyor);
        txtBul->setEnabled(!calisiyor);
    })
{
    // The toolbar dispatcher and the margin frame have to be in place before the report runs.
    ReportViewer::installServices();
    // The pointer was released from its unique_ptr above; from here the window is the owner.
    m_report->setParent(this);
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_report->caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    tbRapor = new QToolBar(this);
    tbRapor->setObjectName(QStringLiteral("tbRapor"));
    tbRapor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button that shows the tools a narrow window has no room for.
    if (auto *digerleri = tbRapor->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        digerleri->setAccessibleName(QStringLiteral("Diğer Araçlar"));
    scrSayfa = new QScrollArea(this);
    scrSayfa->setObjectName(QStringLiteral("scrSayfa"));
    scrSayfa->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrSayfa->setBackgroundRole(QPalette::Dark);
    lblSayfa = new QLabel;
    lblSayfa->setObjectName(QStringLiteral("lblSayfa"));
    // The scroll area becomes the label's parent, which is why the label is made without one.
    scrSayfa->setWidget(lblSayfa);
    lblDurum = new QLabel(this);
    lblDurum->setObjectName(QStringLiteral("lblDurum"));
    txtBul = new QLineEdit(this);
    txtBul->setObjectName(QStringLiteral("txtBul"));
    txtBul->setPlaceholderText(QStringLiteral("Bul"));
    txtBul->setAccessibleName(QStringLiteral("Aranacak Metin")); // apart from the tool "Bul"
    txtBul->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbRapor);
    layout->addWidget(txtBul);
    layout->addWidget(scrSayfa, 1);
    layout->addWidget(lblDurum);

    connect(txtBul, &QLineEdit::returnPressed, this, [this] {
        if (!findNext(txtBul->text()))
            lblDurum->setText(QStringLiteral("Bulunamadı: ") + txtBul->text());
    });
    connect(m_report, &Report::toolbarChanged, this, &ReportPreview::rebuildToolbar);
    // With count 5, the shown index 3 (now laid whole) or 4 (just opened) is drawn again; index 2
    // keeps its image and costs no time.
    connect(m_report, &Report::pageAdded, this, [this](int count) {
        // A page is added when it opens, its header alone laid: the page shown is drawn again
        // when the next opens, laid whole (a card's page stood blank until the whole run ended).
        if (m_page >= count - 2)
            renderPage();
        updatePageInfo();
    });
    // The caption is read again here and at the end of the run, so a title the designer sets in
    // between reaches the window.
    connect(m_report, &Report::runStarted, this, [this] {
        m_page = 0;
        setWindowTitle(m_report->caption);
    });
    connect(m_report, &Report::runFinished, this, [this] {
        setWindowTitle(m_report->caption);
        // The run may leave fewer pages than the index shown: index 4 with 3 pages becomes 2, and
        // with no pages it becomes 0.
        m_page = qBound(0, m_page, qMax(0, m_report->pages().count() - 1));
        renderPage();
        updatePageInfo();
        // A close asked for during the run is made good now. The timer lets the report finish
        // sending this signal before the window, and the report with it, can go away.
        if (m_closeAfterRun)
            QTimer::singleShot(0, this, &ReportPreview::onCloseRequested);
    });
    connect(m_report, &Report::closeRequested, this, &ReportPreview::onCloseRequested);
    // While the pages are made, the close box stops the making and closes after it.
    RunGate::closeStops(this, [this] { return m_report && m_report->isRunning() && !m_calisma.running(); });
    connect(m_report, &Report::waitingChanged, this, &ReportPreview::updatePageInfo);
    rebuildToolbar();
}

ReportPreview::~ReportPreview()
{
    // The pages and the page on screen go first, then their memory back to the system: a
    // preview of a whole school's cards holds a gigabyte, which the program would otherwise keep.
    // The last hand-back walks the whole heap: on a thread of its own, the window closing meanwhile.
    lblSayfa->clear();
    m_report->releasePages();
    // Deleted here by hand, because as a child object it would live until the base class
    // destructor, after the memory is handed back.
    delete m_report;
    // The close check and resizeEvent test this pointer before they use the report.
    m_report = nullptr;
    FreedElsewhere::giveBack();
}

void ReportPreview::ensureRun()
{
    if (m_started)
        return;
    // Set before run(), so that a call arriving while the pages are being made returns at once
    // instead of starting a second run.
    m_started = true;
    m_report->run();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    // The run waits for the event loop, so the window can appear first and a caller can still
    // finish setting it up. A window may be shown more than once; m_started keeps the run to one.
    QDialog::showEvent(event);
    if (!m_started)
        QTimer::singleShot(0, this, &ReportPreview::ensureRun);
}

void ReportPreview::rebuildToolbar()
{
    // The old tools may be the sender of the click that changed the toolbar: retire them later.
    for (QAction *a : tbRapor->actions()) {
        tbRapor->removeAction(a);
        // Retired tools live on until the event loop deletes them. Without their names, a search
        // by object name finds the new tool and not the old one.
        a->setObjectName(QString());
        if (auto *wa = qobject_cast<QWidgetAction *>(a); wa && wa->defaultWidget())
            wa->defaultWidget()->setObjectName(QString());
        // An action with another parent is taken off the toolbar but left to its owner.
        if (a->parent() == tbRapor)
            a->deleteLater();
    }
    // Both boxes go with the old tools, and the new toolbar may have neither, so the code that
    // uses these pointers outside their own signals tests them for null.
    cboZoom = nullptr;
    txtSayfaNo = nullptr;
    const ReportToolbar &tb = m_report->Toolbar;
    // The toolbar font as the reports name it, on this computer's twin of it.
    QFont toolbarFont(ReportFonts::installedFamily(tb.fontName));
    toolbarFont.setPointSizeF(tb.fontSize);
    tbRapor->setFont(toolbarFont);
    for (const ReportTool &t : tb.tools()) {
        if (!t.visible)
            continue;
        switch (t.role) {
        case ToolRole::Separator: tbRapor->addSeparator(); break;
        case ToolRole::ZoomBox: {
            cboZoom = new QComboBox(tbRapor);
            cboZoom->setObjectName(QStringLiteral("cboZoom"));
            cboZoom->setToolTip(t.tooltip);
            cboZoom->setAccessibleName(okunanAd(t));
            cboZoom->addItem(QStringLiteral("Sayfa Genişliği"), -1.0);
            for (double z : kZoomSteps)
                cboZoom->addItem(QString::number(z) + u'%', z);
            // A zoom missing from the list, such as 110, gives -1 from findData and so selects
            // entry 0, the page width.
            cboZoom->setCurrentIndex(qMax(0, cboZoom->findData(m_zoom)));
            // The signal activated comes from a choice by the user, not from setCurrentIndex, so
            // setZoom can set the box without coming back here.
            connect(cboZoom, &QComboBox::activated, this, [this](int i) {
                setZoom(cboZoom->itemData(i).toDouble());
                m_report->toolbarClick(13);
            });
            tbRapor->addWidget(cboZoom);
            break;
        }
        case ToolRole::PageNumber: {
            txtSayfaNo = new QSpinBox(tbRapor);
            txtSayfaNo->setObjectName(QStringLiteral("txtSayfaNo"));
            txtSayfaNo->setToolTip(t.tooltip);
            txtSayfaNo->setAccessibleName(okunanAd(t));
            txtSayfaNo->setRange(1, qMax(1, m_report->pages().count()));
            txtSayfaNo->setValue(m_page + 1);
            // Sent on Enter or when the box loses focus, so a number half typed does not turn the
            // page. The box counts from 1, m_page from 0.
            connect(txtSayfaNo, &QSpinBox::editingFinished, this,
                    [this] { showPage(txtSayfaNo->value() - 1); });
            tbRapor->addWidget(txtSayfaNo);
            break;
        }
        default: {
            QAction *a = tbRapor->addAction(programIcon(t.icon), t.caption);
            a->setObjectName(u"tool" + QString::number(t.id));
            a->setToolTip(t.tooltip);
            // The spoken name belongs to the button the toolbar made for the action, since the
            // caption may be a mere sign.
            if (QWidget *dugme = tbRapor->widgetForAction(a)) {
                dugme->setAccessibleName(okunanAd(t));
                if (RaporParametreModule::DurdurAraci(t))
                    RunGate::markStop(dugme);
            }
            // Copied for the handler, which outlives the loop's reference t.
            const int id = t.id;
            connect(a, &QAction::triggered, this, [this, id] { toolTriggered(id); });
            break;
        }
        }
    }
    // The report's zoom is the one that holds. The box above was filled with the old m_zoom, so
    // its entry is chosen again; the page itself is not redrawn here.
    m_zoom = m_report->zoom;
    if (cboZoom)
        cboZoom->setCurrentIndex(qMax(0, cboZoom->findData(m_zoom)));
}

void ReportPreview::toolTriggered(int id)
{
    // The id is used as an index into the toolbar, which the report can change, so a number
    // outside it is ignored.
    if (id < 0 || id >= m_report->Toolbar.count())
        return;
    // The engine's own tools do their work; every click then goes to the designer.
    switch (m_report->Toolbar.tool(id).role) {
    case ToolRole::Print: printReport(); break;
    case ToolRole::Copy:
        if (sonuclarDegismedi())
            QApplication::clipboard()->setImage(PageRender::pageImage(m_report->pages(), m_page, 150));
        break;
    case ToolRole::Find:
        txtBul->setVisible(true);
        txtBul->setFocus();
        break;
    case ToolRole::ZoomIn:
    case ToolRole::ZoomOut: {
        // Page width is stored as a value below zero and has no step of its own, so stepping
        // starts from 100.
        double current = m_zoom > 0 ? m_zoom : 100;
        double next = current;
        if (m_report->Toolbar.tool(id).role == ToolRole::ZoomIn) {
            // From 100 the first larger step is 125. At 400 none is found and the zoom stays.
            for (double z : kZoomSteps)
                if (z > current) {
                    next = z;
                    break;
                }
        } else {
            // The loop runs to the end and keeps the last smaller step: from 100 it passes 25 and
            // 50 and ends with 75.
            for (double z : kZoomSteps)
                if (z < current)
                    next = z;
        }
        setZoom(next);
        break;
    }
    case ToolRole::PreviousPage: showPage(m_page - 1); break;
    case ToolRole::NextPage: showPage(m_page + 1); break;
    default: break;
    }
    // The report hears of the click even when printing or copying was refused above.
    m_report->toolbarClick(id);
}

void ReportPreview::showPage(int index)
{
    const int count = m_report->pages().count();
    if (count == 0)
        return;
    // An index outside the report is clamped, so the previous-page tool on the first page (-1)
    // shows page 0 again.
    m_page = qBound(0, index, count - 1);
    renderPage();
    updatePageInfo();
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = zoom;
    // The report keeps the value too, because rebuildToolbar reads the zoom back from there.
    m_report->zoom = zoom;
    if (cboZoom) {
        // A zoom that is not among the entries leaves the box as it is.
        const int i = cboZoom->findData(zoom);
        if (i >= 0)
            cboZoom->setCurrentIndex(i);
    }
    renderPage();
}

void ReportPreview::renderPage()
{
    const PageModel &pages = m_report->pages();
    if (pages.count() == 0) {
        lblSayfa->clear();
        return;
    }
    // 100 percent stands for 96 dots per inch, so a zoom of 150 draws at 144.
    double dpi = 96.0 * (m_zoom > 0 ? m_zoom : 100) / 100.0;
    if (m_zoom <= 0) {
        const int avail = scrSayfa->viewport()->width() - 20;
        // Page sizes are in twips, 1440 to the inch. A viewport 920 wide leaves 900 pixels, and a
        // page 11906 twips wide is then drawn at about 108.9 dpi. The floor of 24 keeps a very
        // narrow window from asking for a tiny or negative size.
        dpi = qMax(24.0, avail * 1440.0 / pages.paperSize.width());
    }
    lblSayfa->setPixmap(QPixmap::fromImage(PageRender::pageImage(pages, m_page, dpi)));
    // The scroll area does not size the label by itself, so without this the label would keep its
    // old size under the new image.
    lblSayfa->adjustSize();
}

void ReportPreview::updatePageInfo()
{
    const int count = m_report->pages().count();
    if (txtSayfaNo) {
        // The range goes first: a page number above the old maximum would be cut down to it.
        txtSayfaNo->setRange(1, qMax(1, count));
        txtSayfaNo->setValue(m_page + 1);
    }
    QString durum = QString::number(m_page + 1) + u" / " + QString::number(count);
    // What waits for the run to end is said beside the count, which goes on growing.
    for (const QString &bekleyen : m_report->waitingWork())
        durum += u"   " + bekleyen;
    lblDurum->setText(durum);
}

bool ReportPreview::findNext(const QString &text)
{
    const PageModel &pages = m_report->pages();
    if (text.isEmpty() || pages.count() == 0)
        return false;
    // Starts on the page after the one shown, wraps round and ends on the shown page itself: with
    // 5 pages and index 3 the order is 4, 0, 1, 2, 3.
    for (int step = 1; step <= pages.count(); ++step) {
        const int p = (m_page + step) % pages.count();
        for (const QString &t : pages.pages[p].texts()) {
            // Each piece of text is searched by itself, so words split over two pieces are not
            // found.
            if (t.contains(text, Qt::CaseInsensitive)) {
                showPage(p);
                return true;
            }
        }
    }
    return false;
}

bool ReportPreview::sonuclarDegismedi()
{
    bool sonuclar = true;
    if (m_sonuclar) {
        // Locks the toolbar during the comparison and ends with this block, before the window's
        // other check runs.
        const RunGuard::Scope calisma(m_calisma);
        sonuclar =
            HazirlananSonuclarDegismediMi(*m_sonuclar, QStringLiteral("Rapor"),
                                          QStringLiteral("Rapordan hiçbir şey yazdırılmadı, kopyalanmadı "
                                                         "ya da dosyaya yazılmadı. Lütfen raporu kapatıp "
                                                         "yeniden açınız."))
            == Denetim::Degismedi;
    }
    // With neither check set the answer is yes. If the results have changed, m_denetim is not
    // asked any more.
    return sonuclar && (!m_denetim || m_denetim());
}

bool ReportPreview::printReport()
{
    // Asked before the wait, so the user does not sit through a run whose report would be refused;
    // printPages asks again.
    if (!sonuclarDegismedi())
        return false;
    // The printer gets the whole report: a run still making pages is waited for (with its
    // progress and its stop), and a stopped run's pages are not printed as the report.
    if (m_report->isRunning() || !m_report->isComplete()) {
        m_report->afterRun(QStringLiteral("Rapor tamamlanınca yazdırılacak."), [this](Report::RunEnd end) {
            if (end == Report::RunEnd::Complete)
                printPages();
            else
                MsgBox(QStringLiteral("Rapor tamamlanmadan durdurulduğu için yazdırılmadı."), vb::Exclamation,
                       QStringLiteral("DİKKAT"));
        });
        // Nothing is printed yet, but it may still be: this false means put off, not refused.
        return false;
    }
    return printPages();
}

bool ReportPreview::printPages()
{
    if (!RaporParametreModule::printerAvailable()) {
        MsgBox(QStringLiteral("Bilgisayarınızda tanımlı bir yazıcı bulunamadı."), vb::Information,
               QStringLiteral("DİKKAT"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Puts the origin at the corner of the paper and not of the printable area, since the report's
    // pages bring their own margins.
    printer.setFullPage(true);
    printer.setDocName(m_report->name());
    // The paper is set to A4 whatever the report's size; its width and height decide the
    // orientation alone.
    const bool landscape = m_report->pages().paperSize.width() > m_report->pages().paperSize.height();
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFromTo(1, qMax(1, m_report->pages().count()));
    QPrintDialog dialog(&printer, this);
    if (showModal(&dialog) != QDialog::Accepted)
        return false;
    // The results may have changed while the report was finished or the dialog was open.
    if (!sonuclarDegismedi())
        return false;
    // The check above holds m_calisma in a scope of its own, which has closed by now. If the guard
    // cannot be taken, nothing is printed.
    RunGuard::Scope calisma(m_calisma);
    if (!calisma)
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        // Printing to a file names the file that could not be written.
        QString metin = QStringLiteral("Yazıcı başlatılamadığı için rapor yazdırılamadı.");
        if (!printer.outputFileName().isEmpty())
            metin += QStringLiteral("\r\n") + printer.outputFileName();
        MsgBox(metin, vb::Critical, QStringLiteral("DİKKAT"));
        return false;
    }
    // Turns twips into printer dots: at 1200 dots per inch the scale is 0.8333, and 1440 twips
    // become 1200 dots.
    const double scale = printer.resolution() / 1440.0;
    painter.scale(scale, scale);
    // The dialog counts pages from 1, and 0 means no range. Pages 2 to 4 become indexes 1 to 3;
    // without a range the whole report is printed, and the end is held to the last page.
    int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    int to = printer.toPage() > 0 ? printer.toPage() - 1 : m_report->pages().count() - 1;
    to = qMin(to, m_report->pages().count() - 1);
    IslemIlerlemesi ilerleme;
    PageProgress progress{&ilerleme, QStringLiteral("Raporun Yazdırılması"),
                          QStringLiteral("Rapor sayfaları yazıcıya gönderiliyor. Lütfen işlemin bitmesini "
                                         "bekleyiniz.")};
    const int gonderilen = PageRender::drawPages(painter, printer, m_report->pages(), from, to, &progress);
    if (progress.stopped) {
        // The pages drawn are the printer's unless it can drop the job; the user is told which.
        const bool birakildi = printer.abort();
        painter.end();
        // Ended before the message, so the toolbar is not left locked while the box is open.
        calisma.end();
        MsgBox(birakildi ? QStringLiteral("Yazdırma durduruldu; yazıcıya hiçbir sayfa gönderilmedi.")
                         : QStringLiteral("Yazdırma durduruldu; yazıcıya yalnızca ilk ")
                               + QString::number(gonderilen) + QStringLiteral(" sayfa gönderildi (toplam ")
                               + QString::number(to - from + 1) + QStringLiteral(" sayfa)."),
               vb::Exclamation, QStringLiteral("DİKKAT"));
        return false;
    }
    // Finishing the job can fail as well, so its result is the answer.
    return painter.end();
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // While guarded work runs, keys neither turn pages nor reach the report.
    if (m_calisma.running())
        return;
    // The report gets Esc as 27 and keys below 256 by their Qt number, so A is 65; others, such as
    // F5, arrive as 0.
    int code = event->key() == Qt::Key_Escape ? 27 : (event->key() < 256 ? event->key() : 0);
    if (event->key() == Qt::Key_PageDown) {
        showPage(m_page + 1);
        return;
    }
    if (event->key() == Qt::Key_PageUp) {
        showPage(m_page - 1);
        return;
    }
    // A bit mask: Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift is 3.
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    m_report->keyDown(code, shift);
    // Esc belongs to the designer; the window never closes on it by itself.
}

void ReportPreview::onCloseRequested()
{
    if (!m_calisma.mayClose())
        return;
    // The report cannot go while its run is still on the stack. The run is told to stop, and the
    // runFinished handler calls this again.
    if (m_report->isRunning()) {
        m_closeAfterRun = true;
        m_report->stop();
        return;
    }
    m_closeAfterRun = false;
    // Ends a modal loop with Rejected as its result.
    done(QDialog::Rejected);
    close();
}

void ReportPreview::closeEvent(QCloseEvent *event)
{
    if (!m_calisma.mayClose(event))
        return;
    // The same delay as in onCloseRequested, for a close that comes from the window system. The
    // event is ignored so that the window stays until the run has ended.
    if (m_report->isRunning()) {
        m_closeAfterRun = true;
        m_report->stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ReportPreview::reject()
{
    // QDialog's own closeEvent calls reject() on a visible dialog, so the guard is asked on this
    // way out too.
    if (m_calisma.mayClose())
        QDialog::reject();
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A fixed zoom does not depend on the window's width; page width is drawn anew for the new
    // viewport.
    if (m_zoom <= 0 && m_report && m_report->pages().count() > 0)
        renderPage();
}

namespace ReportViewer {

// Each preview calls this on construction, so it has to bear repeated calls; it sets functions
// shared by the reports and keeps nothing of a single window.
void installServices()
{
    Report::setToolbarDispatcher(&mdlReportModule::RaporAracTikla);
    mdlReportModule::installStandardFrame();
    RaporParametreModule::installDefaultPrinterProbe(
        [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); });
}

int showModal(std::unique_ptr<Report> report, QWidget *owner)
{
    // The preview lives on the stack, so the window and its report are gone when this returns.
    ReportPreview preview(std::move(report), owner);
    return ::showModal(&preview);
}

int showModal(std::unique_ptr<Report> report, QWidget *owner, DigerSinavlar::Okuma sonuclar)
{
    ReportPreview preview(std::move(report), owner);
    // Handed over before the window is shown, so the first print or copy is already checked
    // against these results.
    preview.setSonuclar(std::move(sonuclar));
    return ::showModal(&preview);
}

int showModal(std::unique_ptr<Report> report, QWidget *owner, std::function<bool()> denetim)
{
    ReportPreview preview(std::move(report), owner);
    // The caller's function must stay callable until the window closes, as it is asked at printing
    // and copying.
    preview.setDenetim(std::move(denetim));
    return ::showModal(&preview);
}

ReportPreview *show(std::unique_ptr<Report> report, QWidget *owner, DigerSinavlar::Okuma sonuclar)
{
    ReportPreview *preview = show(std::move(report), owner);
    // Set after show() yet in time: the run and the tool clicks come from the event loop, which
    // has not been reached.
    preview->setSonuclar(std::move(sonuclar));
    return preview;
}

ReportPreview *show(std::unique_ptr<Report> report, QWidget *owner)
{
    auto *preview = new ReportPreview(std::move(report), owner);
    // The window deletes itself on closing. The caller must not delete it, nor use the returned
    // pointer after that.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    return preview;
}

} // namespace ReportViewer
