#pragma once
// Runs the real lanzil-lote and collects what it says.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

struct Salida {
  int Codigo = -1;
  QString Estandar;
  QString Errores;
};

inline Salida Ejecuta(const QStringList& Argumentos, std::function<void()> EnElHijo = nullptr) {
  QProcess proceso;
  if (EnElHijo) proceso.setChildProcessModifier(EnElHijo);
  proceso.start(QStringLiteral(LANZIL_LOTE_PROGRAMA), Argumentos);
  proceso.waitForFinished(120000);
  Salida s;
  s.Codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
  s.Estandar = QString::fromUtf8(proceso.readAllStandardOutput());
  s.Errores = QString::fromUtf8(proceso.readAllStandardError());
  return s;
}

// The n-th line of a text, from 0.
inline QString Linea(const QString& Texto, int n) {
  return Texto.split(QLatin1Char('\n')).value(n);
}
