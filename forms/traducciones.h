#pragma once
// Qt's own words (the context menu of a text box, the names that its controls
// give a screen reader, the buttons of a message box) in Spanish, like the
// rest of the program, whatever the user's locale.
#include <QCoreApplication>

// Loads Qt's Spanish translations from where Qt keeps its translations (on
// Debian, the package qt6-translations-l10n). False when they are not there:
// Qt's words then stay in English.
bool TraduceQtAlEspanol(QCoreApplication& Aplicacion);
