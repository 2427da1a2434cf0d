#pragma once
// Helpers shared by the widget tests: recording stand-ins for the help engine,
// the shell and the error box, each put back when the recorder goes.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "aplicacion.h"
#include "ayuda.h"
#include "shell.h"

struct LlamadaAyuda {
  QWidget* Dueno;
  std::string Fichero;
  unsigned Orden;
  uintptr_t Datos;
  std::string Macro;  // the text at Datos for HELP_COMMAND
};

class GrabaAyuda {
 public:
  // Each answer is taken in turn; when they run out the engine answers 1.
  explicit GrabaAyuda(std::vector<int> Respuestas = {}) : Respuestas(std::move(Respuestas)) {
    Anterior =
        PonMotorAyuda([this](QWidget* Dueno, const char* Fichero, unsigned Orden, uintptr_t Datos) {
          LlamadaAyuda L{Dueno, Fichero ? Fichero : "", Orden, Datos, {}};
          if (Orden == HELP_COMMAND && Datos) L.Macro = reinterpret_cast<const char*>(Datos);
          Llamadas.push_back(L);
          if (AlLlamar) AlLlamar(L);
          if (Siguiente < this->Respuestas.size()) return this->Respuestas[Siguiente++];
          return 1;
        });
  }
  ~GrabaAyuda() { PonMotorAyuda(Anterior); }

  std::vector<LlamadaAyuda> Llamadas;
  std::function<void(const LlamadaAyuda&)> AlLlamar;

 private:
  std::vector<int> Respuestas;
  size_t Siguiente = 0;
  MotorAyuda Anterior;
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
  GrabaShell() {
    Anterior = PonShell([this](QWidget* Dueno, const char* Verbo, const char* Fichero,
                               const char* Parametros, const char* Carpeta, int Mostrar) {
      Llamadas.push_back({Dueno, Verbo != nullptr, Verbo ? Verbo : "", Fichero ? Fichero : "",
                          Parametros != nullptr, Carpeta != nullptr, Mostrar});
      return intptr_t{0};  // as if no program answered: nothing must follow from it
    });
  }
  ~GrabaShell() { PonShell(Anterior); }

  std::vector<LlamadaShell> Llamadas;

 private:
  OrdenShell Anterior;
};

struct CajaMostrada {
  QString Titulo, Texto;
};

class GrabaCajaError {
 public:
  GrabaCajaError() {
    Anterior = PonCajaError([this](const QString& Titulo, const QString& Texto) {
      Cajas.push_back({Titulo, Texto});
    });
  }
  ~GrabaCajaError() { PonCajaError(Anterior); }

  std::vector<CajaMostrada> Cajas;

 private:
  CajaError Anterior;
};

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
