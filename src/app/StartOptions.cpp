/*
 * Scans the arguments once from left to right, and the first one that settles the outcome wins:
 * with "--version --help" the version is printed. The folder given to --program-dir is checked for
 * presence but not stored, and arguments that match nothing are passed over.
 */
#include "app/StartOptions.h"

StartOptions parseStartOptions(const QStringList &arguments)
{
    StartOptions o;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--help" || a == u"-h") {
            o.action = StartOptions::Action::Help;
            return o;
        }
        if (a == u"--version") {
            o.action = StartOptions::Action::Version;
            return o;
        }
        if (a == u"--program-dir") {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                o.action = StartOptions::Action::Error;
                o.error = QStringLiteral("--program-dir bir klasör adı bekliyor.");
                return o;
            }
            // Steps over the value so that it is not read as an option: in "--program-dir --help"
            // the folder is "--help" and the action stays Run.
            ++i;
        } else if (a == u"--program-dir=") {
            // Only the form with nothing after the equals sign is an error; "--program-dir=/x"
            // matches no branch and passes through.
            o.action = StartOptions::Action::Error;
            o.error = QStringLiteral("--program-dir bir klasör adı bekliyor.");
            return o;
        }
    }
    return o;
}

QString startOptionsHelp()
{
    return QStringLiteral("Kullanım: korven [seçenekler]\n"
                          "\n"
                          "Seçenekler:\n"
                          "  --program-dir KLASÖR  Program klasörü (veritabanları, ayarlar, kilit dosyası).\n"
                          "                        Verilmezse $KORVEN_HOME, o da yoksa\n"
                          "                        $XDG_DATA_HOME/korven (~/.local/share/korven).\n"
                          "  -h, --help            Bu açıklamayı yazar ve çıkar.\n"
                          "  --version             Programın sürümünü yazar ve çıkar.\n"
                          "\n"
                          "Qt'nin kendi seçenekleri (-platform, -style ...) de geçerlidir.\n");
}
