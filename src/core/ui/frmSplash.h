#pragma once

#include <QWidget>

namespace KorvenModule {
class ProgramKilidi;
}

// The start-up window: shown while the program folder is fixed, the common database is
// opened (or created) and the second-copy test runs.
class frmSplash : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmSplash)

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // The start-up work; false when the program has been ended (a copy already runs).
    // The lock is taken into `kilit`, which the caller keeps for the whole run.
    bool Form_Load(KorvenModule::ProgramKilidi &kilit);

protected:
    void changeEvent(QEvent *event) override;

private:
    // The lock is another computer's: the user may take it over. True when he did.
    bool baskaBilgisayarinKilidiniDevral(KorvenModule::ProgramKilidi &kilit);
};
