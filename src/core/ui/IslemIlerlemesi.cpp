#include "core/ui/IslemIlerlemesi.h"

#include "core/ui/clsIslem.h"
#include "core/ui/frmIslem.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

bool IlerlemeTemposu::gosterilsin(qint64 done, qint64 total)
{
    const qint64 simdi = RunPacing::nowMs();
    // As far apart as TurPayi asks, within EnUzunDuruMs with the next turn; never under twice
    // the turn.
    const qint64 tur = RunPacing::lastWholeTurnMs();
    const qint64 aralik = std::max({qint64(AralikMs), 2 * tur, std::min(tur * TurPayi, EnUzunDuruMs - tur)});
    if (!(total > 0 && done >= total) && m_son != std::numeric_limits<qint64>::min()
        && simdi - m_son < aralik) {
        m_cagrilar.atItem(simdi);
        return false;
    }
    m_son = simdi;
    // The caller's turn of the event loop serves the waiting calls with the rest.
    m_cagrilar.served(simdi);
    return true;
}

namespace {

// The window standing between two steps of a run (window thread only). Never released at the
// program's exit: the application deletes a window still left then.
clsIslem *t_aradaki = nullptr;

// The windows' runs going on (RunGuard).
int t_pencereCalismalari = 0;

bool calismaSuruyor()
{
    return RunPacing::runWorking() || t_pencereCalismalari > 0;
}

std::unique_ptr<clsIslem> aradakiniAl()
{
    return std::unique_ptr<clsIslem>(std::exchange(t_aradaki, nullptr));
}

// Closes `pencere`, still standing between two steps, once no run goes on: looked at again while
// one does (a turn of a run begun meanwhile).
void kapanisiBekle(QPointer<frmIslem> pencere, int ms)
{
    QTimer::singleShot(ms, pencere, [pencere] {
        if (!t_aradaki || t_aradaki->Pencere() != pencere)
            return;
        if (calismaSuruyor())
            kapanisiBekle(pencere, IlerlemeTemposu::AralikMs);
        else
            IslemIlerlemesi::araPencereyiKapat();
    });
}

} // namespace

clsIslem *IslemIlerlemesi::aradakiPencere()
{
    return t_aradaki;
}

void IslemIlerlemesi::araPencereyiKapat()
{
    if (std::unique_ptr<clsIslem> pencere = aradakiniAl())
        pencere->Kapat();
}

void IslemIlerlemesi::pencereCalismasiBasladi()
{
    ++t_pencereCalismalari;
}

void IslemIlerlemesi::pencereCalismasiBitti()
{
    if (t_pencereCalismalari > 0)
        --t_pencereCalismalari;
    if (t_pencereCalismalari > 0 || !t_aradaki || !t_aradaki->Pencere())
        return;
    // The window's run ends after its box and the list it hands on: the window goes with it, not a
    // turn later. Within a RunCalls still open it waits for that run's end.
    if (!RunPacing::runWorking())
        araPencereyiKapat();
    else
        kapanisiBekle(t_aradaki->Pencere(), 0);
}

IslemIlerlemesi::IslemIlerlemesi() = default;

IslemIlerlemesi::~IslemIlerlemesi()
{
    end();
}

void IslemIlerlemesi::begin(const QString &title, const QString &description, int total)
{
    // The run's window takes the step, wherever it stands: this progress's own from its last step,
    // else the one between two steps of the run.
    if (!m_islem)
        m_islem = aradakiniAl();
    else
        araPencereyiKapat(); // one window at a time
    if (!m_islem)
        m_islem = std::make_unique<clsIslem>();
    // The description before the title: the new title is where a reader hears the step change.
    m_islem->setAciklama(description);
    m_islem->setBaslik(title);
    m_islem->setToplamIslem(total);
    m_islem->yeniAdim();
    m_islem->setBitenIslem(0);
    m_islem->Goster();
    // The step's first item reaches the window, its first turn of the event loop shown, so even
    // a run of a few items puts it on the screen.
    m_tempo = IlerlemeTemposu();
}

void IslemIlerlemesi::setTotal(int total)
{
    if (m_islem)
        m_islem->setToplamIslem(total);
}

void IslemIlerlemesi::setStoppable(bool stoppable)
{
    if (m_islem)
        m_islem->setDurdurulabilir(stoppable);
}

void IslemIlerlemesi::setDone(int done)
{
    if (m_islem && m_tempo.gosterilsin(done, m_islem->ToplamIslem()))
        m_islem->setBitenIslem(done);
}

bool IslemIlerlemesi::stopRequested() const
{
    if (!m_islem)
        return false;
    // The stop button's flag is read at once: an item held back has not copied it yet.
    return m_islem->Durdur() || (m_islem->Pencere() && m_islem->Pencere()->bDurdur);
}

void IslemIlerlemesi::end()
{
    if (!m_islem)
        return;
    std::unique_ptr<clsIslem> pencere = std::move(m_islem);
    if (!calismaSuruyor() || !pencere->Pencere()) {
        pencere->Kapat();
        return;
    }
    // The run goes on: the window stands between its steps, one window at a time.
    araPencereyiKapat();
    pencere->adimArasi();
    frmIslem *form = pencere->Pencere();
    t_aradaki = pencere.release();
    if (RunPacing::runWorking())
        RunPacing::outsideRun(form, [] {
            if (!calismaSuruyor())
                araPencereyiKapat();
        });
}
