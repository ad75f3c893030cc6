#pragma once

// The preview window of a report: its toolbar (drawn from the report's toolbar model), zoom,
// page navigation, find, print and the designer's keys. The preview owns its report object;
// every showing gets a new one (ReportViewer::showModal<arX>(owner)).

#include "core/DigerSinavlar.h"
#include "core/ui/RunGuard.h"
#include "reportengine/Report.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;

class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit ReportPreview(std::unique_ptr<Report> report, QWidget *parent = nullptr);
    ~ReportPreview() override;
    Q_DISABLE_COPY_MOVE(ReportPreview)

    Report *report() const { return m_report; }
    // Runs the report unless it has run already (showing the window starts it too).
    void ensureRun();
    int currentPage() const { return m_page; }
    void showPage(int index);
    // Zoom in percent; -1 fits the page width.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // Finds the next page holding the text (case-insensitive); false when none does.
    bool findNext(const QString &text);
    // The engine's print tool: the printer dialog, then the pages. True when the pages went to
    // the printer; false when there is no printer, the dialog was cancelled or the printer
    // could not start (the user has been told). While the run goes on the print waits for its
    // end (false now; the dialog comes when the report is whole); a stopped run is not printed.
    // The pages go out with the progress window; its "Durdur" ends the print between two pages
    // (false; the user is told how many pages went to the printer).
    bool printReport();
    // A preview of results: the exams whose results the report shows, as read when it was built
    // (the active exam's: DigerSinavlar::EtkinSinav). Every tool that prints, copies or writes the
    // pages asks whether they still hold them.
    void setSonuclar(DigerSinavlar::Okuma sonuclar) { m_sonuclar = std::move(sonuclar); }
    // Asked at the press of each of those tools, and again when the pages go out: true while the
    // results the report was built from still stand (always for a report that shows none).
    // Otherwise the box names what changed and why and that the report must be opened again; the
    // caller prints, copies and writes nothing. Where the results must be read for it (a commit
    // since), that is the check's step under its progress window, the preview's tools off; its
    // stop answers false with no box.
    bool sonuclarDegismedi();
    // A report its window computed itself from what the exam holds (not from the stored
    // results): `denetim` is that window's own check, asked with the one above; it shows its box
    // and answers false when the report's figures are no longer what the exam gives.
    void setDenetim(std::function<bool()> denetim) { m_denetim = std::move(denetim); }
    // The print or file being written from the pages: while it goes on the preview takes no
    // command, no key and does not close, so the pages stay as they are.
    RunGuard &calisma() { return m_calisma; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildToolbar();
    void toolTriggered(int id);
    bool printPages();
    void renderPage();
    void updatePageInfo();
    void onCloseRequested();

    Report *m_report; // child of this window
    QToolBar *tbRapor;
    QScrollArea *scrSayfa;
    QLabel *lblSayfa;
    QLabel *lblDurum;
    QComboBox *cboZoom = nullptr;
    QSpinBox *txtSayfaNo = nullptr;
    QLineEdit *txtBul;
    int m_page = 0;
    double m_zoom = -1;
    bool m_started = false;
    bool m_closeAfterRun = false;
    std::optional<DigerSinavlar::Okuma> m_sonuclar;
    std::function<bool()> m_denetim;
    RunGuard m_calisma;
};

namespace ReportViewer {

// Shows a report in a new preview, modally; returns when the preview is closed. For a report that
// shows no exam's results (the answer key, the users' rights).
int showModal(std::unique_ptr<Report> report, QWidget *owner = nullptr);
// The same for a report of results: `sonuclar` read the exams whose results it shows just before
// it was built (ReportPreview::setSonuclar).
int showModal(std::unique_ptr<Report> report, QWidget *owner, DigerSinavlar::Okuma sonuclar);
// The same for a report its window computed itself: `denetim` is the window's check
// (ReportPreview::setDenetim).
int showModal(std::unique_ptr<Report> report, QWidget *owner, std::function<bool()> denetim);
// Shows a report in a new preview without waiting; the preview deletes itself when closed.
ReportPreview *show(std::unique_ptr<Report> report, QWidget *owner = nullptr);
ReportPreview *show(std::unique_ptr<Report> report, QWidget *owner, DigerSinavlar::Okuma sonuclar);

template <class R, class... Args> int showModal(QWidget *owner, Args &&...args)
{
    return showModal(std::make_unique<R>(std::forward<Args>(args)...), owner);
}

// Installs the shared report services (toolbar dispatcher, standard frame, printer question).
void installServices();

} // namespace ReportViewer
