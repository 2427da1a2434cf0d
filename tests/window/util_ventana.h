#pragma once
// Helpers shared by the widget tests: recording stand-ins for the help engine,
// the shell and the error box, each put back when the recorder goes, and clicks
// queued the way the window system delivers them.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "aplicacion.h"
#include "ayuda.h"
#include "centrado.h"
#include "shell.h"

struct LlamadaAyuda {
  QWidget* Dueno;
  std::string Fichero;
  unsigned Orden;
  uintptr_t Datos;
  std::string Macro;  // the text at Datos for HELP_COMMAND
};

// Puts a recording function in place of a platform service (its swap Pon:
// PonMotorAyuda, PonShell, PonCajaError, PonCajaAviso) for as long as it lives.
template <auto Pon, typename Funcion>
class EnLugarDe {
 public:
  explicit EnLugarDe(Funcion Grabadora) : Anterior(Pon(std::move(Grabadora))) {}
  ~EnLugarDe() { Pon(std::move(Anterior)); }
  EnLugarDe(const EnLugarDe&) = delete;
  EnLugarDe& operator=(const EnLugarDe&) = delete;

 private:
  Funcion Anterior;
};

class GrabaAyuda {
 public:
  // Each answer is taken in turn; when they run out the engine answers 1.
  explicit GrabaAyuda(std::vector<int> Respuestas = {}) : Respuestas(std::move(Respuestas)) {}

  std::vector<LlamadaAyuda> Llamadas;
  std::function<void(const LlamadaAyuda&)> AlLlamar;

 private:
  std::vector<int> Respuestas;
  size_t Siguiente = 0;
  EnLugarDe<PonMotorAyuda, MotorAyuda> Cambio{
      [this](QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos) {
        LlamadaAyuda L{Dueno, Fichero ? Fichero : "", Orden, Datos, {}};
        if (Orden == HELP_COMMAND && Datos) L.Macro = reinterpret_cast<const char*>(Datos);
        Llamadas.push_back(L);
        if (AlLlamar) AlLlamar(L);
        if (Siguiente < Respuestas.size()) return Respuestas[Siguiente++];
        return 1;
      }};
};

struct LlamadaShell {
  QWidget* Dueno;
  bool ConVerbo;
  std::string Verbo, Fichero;
  bool ConParametros, ConCarpeta;
  int Mostrar;
};

class GrabaShell {
 public:
  std::vector<LlamadaShell> Llamadas;

 private:
  EnLugarDe<PonShell, OrdenShell> Cambio{[this](QWidget* Dueno, const char* Verbo,
                                                const char* Fichero, const char* Parametros,
                                                const char* Carpeta, int Mostrar) {
    Llamadas.push_back({Dueno, Verbo != nullptr, Verbo ? Verbo : "", Fichero ? Fichero : "",
                        Parametros != nullptr, Carpeta != nullptr, Mostrar});
    return intptr_t{0};  // as if no program answered: nothing must follow from it
  }};
};

struct CajaMostrada {
  QString Titulo, Texto;
};

class GrabaCajaError {
 public:
  std::vector<CajaMostrada> Cajas;

 private:
  EnLugarDe<PonCajaError, CajaError> Cambio{[this](const QString& Titulo, const QString& Texto) {
    Cajas.push_back({Titulo, Texto});
  }};
};

class GrabaCajaAviso {
 public:
  std::vector<CajaMostrada> Cajas;

 private:
  EnLugarDe<PonCajaAviso, CajaError> Cambio{[this](const QString& Titulo, const QString& Texto) {
    Cajas.push_back({Titulo, Texto});
  }};
};

// A press and a release of the left button at the button's centre, queued: the
// next message pass handles them, as it would a user's click.
inline void PublicaClic(QWidget* Boton) {
  const QPointF Centro = QRectF(Boton->rect()).center();
  const QPointF Global = Boton->mapToGlobal(Centro);
  QCoreApplication::postEvent(
      Boton, new QMouseEvent(QEvent::MouseButtonPress, Centro, Global, Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(Boton, new QMouseEvent(QEvent::MouseButtonRelease, Centro, Global,
                                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// A double click as the window system sends it: press, release, double click, release.
inline void PublicaDobleClic(QWidget* Boton) {
  const QPointF Centro = QRectF(Boton->rect()).center();
  const QPointF Global = Boton->mapToGlobal(Centro);
  PublicaClic(Boton);
  QCoreApplication::postEvent(
      Boton, new QMouseEvent(QEvent::MouseButtonDblClick, Centro, Global, Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(Boton, new QMouseEvent(QEvent::MouseButtonRelease, Centro, Global,
                                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Every test starts from a running program.
inline void ProgramaEnMarcha() {
  Aplicacion->AnulaTerminar();
  QCoreApplication::processEvents();
  Aplicacion->AnulaTerminar();
}

// Geometry of a widget within its parent, for tables of expected places.
inline QRect Sitio(const QWidget* W) {
  return W->geometry();
}

// The help viewer's text, while its window is open: the one document of a
// top-level window on screen.
inline QTextBrowser* TextoDelVisorAbierto() {
  for (QWidget* W : QApplication::topLevelWidgets()) {
    if (!W->isVisible() || qobject_cast<QTextBrowser*>(W)) continue;
    const auto Textos = W->findChildren<QTextBrowser*>(Qt::FindDirectChildrenOnly);
    if (Textos.size() == 1) return Textos.front();
  }
  return nullptr;
}
