#pragma once
// Runs the real lanzil-lote and collects what it says.
#include <grp.h>
#include <signal.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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
                      const std::optional<QProcessEnvironment>& Entorno = std::nullopt,
                      const QString& Programa = QStringLiteral(LANZIL_LOTE_PROGRAMA)) {
  QProcess proceso;
  if (EnElHijo) proceso.setChildProcessModifier(EnElHijo);
  if (Entorno) proceso.setProcessEnvironment(*Entorno);
  proceso.start(Programa, Argumentos);
  return Recoge(proceso);
}

// Run as "nobody" from the child (EnElHijo); 99 when the switch is refused.
inline void ComoNadie() {
  if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
}

#ifdef LANZIL_LOTE_MODULO
// A copy of the program that any user may start: the build folder may lie where
// another user cannot enter (a tree cloned under /root), which says nothing of
// the program. Vacia() when not even the copy starts as "nobody" (a temporary
// folder mounted noexec, say), with the reason in Motivo.
class ProgramaParaTodos {
 public:
  ProgramaParaTodos() : Carpeta(QDir::tempPath() + QStringLiteral("/lanzil-programa-XXXXXX")) {
    // The program in bin/, and its drawing module where it looks for it.
    const QString programa = QStringLiteral(LANZIL_LOTE_PROGRAMA);
    const QString modulo = QStringLiteral(LANZIL_LOTE_MODULO);
    const QString copia = Carpeta.filePath(QStringLiteral("bin/lanzil-lote"));
    const QString copiaModulo = QDir(Carpeta.filePath(QStringLiteral("bin")))
                                    .filePath(QFileInfo(programa).dir().relativeFilePath(modulo));
    const auto todos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    bool hecho = Carpeta.isValid() && QDir().mkpath(QFileInfo(copia).path()) &&
                 QDir().mkpath(QFileInfo(copiaModulo).path()) && QFile::copy(programa, copia) &&
                 QFile::copy(modulo, copiaModulo);
    // Every folder on the way, from the copy's own down.
    for (QString f = QFileInfo(copiaModulo).path(); hecho && f.startsWith(Carpeta.path());
         f = QFileInfo(f).path())
      hecho = QFile::setPermissions(f, todos);
    hecho =
        hecho && QFile::setPermissions(copia, todos) && QFile::setPermissions(copiaModulo, todos);
    if (!hecho) {
      Motivo = QStringLiteral("cannot copy the program into %1").arg(QDir::tempPath());
      return;
    }
    const Salida s = Ejecuta({QStringLiteral("--version")}, ComoNadie, std::nullopt, copia);
    if (s.Codigo != 0) {
      Motivo = QStringLiteral("the program cannot be started as nobody from %1 (code %2)")
                   .arg(Carpeta.path())
                   .arg(s.Codigo);
      return;
    }
    Programa = copia;
  }
  bool Vacia() const { return Programa.isEmpty(); }
  QString Programa;
  QString Motivo;

 private:
  QTemporaryDir Carpeta;
};
#endif

// The longest run there is, on one worker and on the portable path (Interrumpe
// asks for it): still going when Interrumpe signals it, about a second after it
// started, however fast the machine.
inline QStringList CorridaLarga() {
  return {QStringLiteral("--hilos"), QStringLiteral("1"), QStringLiteral("2147483647")};
}

// Whether the process Pid holds a file open in Carpeta: the picture's temporary
// file, named or not, which is there from before the first throw to the end.
inline bool TieneAbiertoEn(qint64 Pid, const QString& Carpeta) {
  const QByteArray prefijo = QFile::encodeName(Carpeta) + '/';
  const QString descriptores = QStringLiteral("/proc/%1/fd").arg(Pid);
  for (const QString& d :
       QDir(descriptores).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    char destino[4096];
    const ssize_t largo =
        readlink(QFile::encodeName(descriptores + QLatin1Char('/') + d).constData(), destino,
                 sizeof destino);
    if (largo > 0 && QByteArray(destino, largo).startsWith(prefijo)) return true;
  }
  return false;
}

// Starts the program, waits until EnMarcha(its process id) says that its run is
// under way, then sends it Senal. When the signal found no run to interrupt (the
// program had ended first) it gives nothing, and the caller tries again.
inline std::optional<Salida> Interrumpe(const QStringList& Argumentos, int Senal,
                                        const std::function<bool(qint64 Pid)>& EnMarcha,
                                        std::function<void()> EnElHijo = nullptr) {
  QProcess proceso;
  if (EnElHijo) proceso.setChildProcessModifier(EnElHijo);
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("LANZIL_SIN_VECTORES"), QStringLiteral("1"));
  proceso.setProcessEnvironment(entorno);
  proceso.start(QStringLiteral(LANZIL_LOTE_PROGRAMA), Argumentos);
  if (!proceso.waitForStarted()) return std::nullopt;
  for (int i = 0; i < 20000 && !EnMarcha(proceso.processId()); ++i)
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
