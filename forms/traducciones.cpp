#include "traducciones.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool TraduceQtAlEspanol(QCoreApplication& Aplicacion) {
  // Owned by the application, so it lives as long as anything can ask it.
  auto* Traductor = new QTranslator(&Aplicacion);
  if (!Traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete Traductor;
    return false;
  }
  return QCoreApplication::installTranslator(Traductor);
}
