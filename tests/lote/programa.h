#pragma once
// Runs the real lanzil-lote and collects what it says.
#include <signal.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Salida {
  int Codigo = -1;  // -1 when the program died of a signal
  QString Estandar;
  QString Errores;
};

inline Salida Recoge(QProcess& Proceso) {
  Salida s;
  if (!Proceso.waitForFinished(120000)) Proceso.kill();
  Proceso.waitForFinished();
  s.Codigo = Proceso.exitStatus() == QProcess::NormalExit ? Proceso.exitCode() : -1;
  s.Estandar = QString::fromUtf8(Proceso.readAllStandardOutput());
  s.Errores = QString::fromUtf8(Proceso.readAllStandardError());
  return s;
}

// EnElHijo runs in the child between fork and exec; Entorno replaces the environment.
inline Salida Ejecuta(const QStringList& Argumentos, std::function<void()> EnElHijo = nullptr,
                      const std::optional<QProcessEnvironment>& Entorno = std::nullopt) {
  QProcess proceso;
  if (EnElHijo) proceso.setChildProcessModifier(EnElHijo);
  if (Entorno) proceso.setProcessEnvironment(*Entorno);
  proceso.start(QStringLiteral(LANZIL_LOTE_PROGRAMA), Argumentos);
  return Recoge(proceso);
}

// The longest run there is, on one worker and on the portable path (Interrumpe
// asks for it): still going when Interrumpe signals it, about a second after it
// started, however fast the machine.
inline QStringList CorridaLarga() {
  return {QStringLiteral("--hilos"), QStringLiteral("1"), QStringLiteral("2147483647")};
}

// Starts the program, waits until EnMarcha() says that its run is under way,
// then sends it Senal. When the signal found no run to interrupt (the program
// had ended first) it gives nothing, and the caller tries again.
inline std::optional<Salida> Interrumpe(const QStringList& Argumentos, int Senal,
                                        const std::function<bool()>& EnMarcha,
                                        std::function<void()> EnElHijo = nullptr) {
  QProcess proceso;
  if (EnElHijo) proceso.setChildProcessModifier(EnElHijo);
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("LANZIL_SIN_VECTORES"), QStringLiteral("1"));
  proceso.setProcessEnvironment(entorno);
  proceso.start(QStringLiteral(LANZIL_LOTE_PROGRAMA), Argumentos);
  if (!proceso.waitForStarted()) return std::nullopt;
  for (int i = 0; i < 20000 && !EnMarcha(); ++i)
    if (proceso.waitForFinished(1)) return std::nullopt;
  ::kill(static_cast<pid_t>(proceso.processId()), Senal);
  Salida s = Recoge(proceso);
  if (s.Codigo == 0) return std::nullopt;
  return s;
}

// The n-th line of a text, from 0.
inline QString Linea(const QString& Texto, int n) {
  return Texto.split(QLatin1Char('\n')).value(n);
}
