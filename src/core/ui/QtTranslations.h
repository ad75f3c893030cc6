#pragma once

// Qt's own texts (file dialogs, the context menus of text boxes, standard buttons) in Turkish.

#include <QString>

// The folder Qt's translation catalogues are installed in.
QString qtTranslationsFolder();

// Loads Qt's Turkish catalogue ("qtbase_tr") and installs it on the application (which owns
// it). False when the catalogue is not installed; Qt then speaks English.
bool installQtTranslations();
