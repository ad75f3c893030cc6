#pragma once

// Qt's own texts (file dialogs, the context menus of text boxes, standard buttons) in Turkish.

#include <QString>

// The folder Qt's translation catalogues are installed in.
QString qtTranslationsFolder();

// Loads Qt's Turkish catalogue ("qtbase_tr") and installs it on the application (which owns
// it). False when the catalogue is not installed; Qt then speaks English.
bool installQtTranslations();

// The program's locale is Turkish for what Qt formats itself (the default of every QLocale and of
// every widget's locale: names of days and months, numbers in Qt's own boxes), whatever the
// computer is set to.
void installTurkishLocale();
