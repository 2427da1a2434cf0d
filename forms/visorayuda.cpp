// The help viewer: a window that shows the help file, an HTML document whose
// topics are anchors named by their context strings.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextFrame>

#include "allado.h"
#include "aplicacion.h"
#include "ayuda.h"

namespace {

// The viewer window. Esc closes it. Below the last topic it leaves a window's
// height of room, so that a jump brings any topic's heading to the top.
class TVisorAyuda : public QTextBrowser {
 public:
  TVisorAyuda() { setAttribute(Qt::WA_DeleteOnClose, false); }

  void PonTexto(const QString& Html) {
    setHtml(Html);
    DejaSitioAlFinal();
  }

 protected:
  void keyPressEvent(QKeyEvent* Evento) override {
    if (Evento->key() == Qt::Key_Escape && Evento->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QTextBrowser::keyPressEvent(Evento);
  }
  void resizeEvent(QResizeEvent* Evento) override {
    QTextBrowser::resizeEvent(Evento);
    DejaSitioAlFinal();
  }

 private:
  void DejaSitioAlFinal() {
    QTextFrame* Raiz = document()->rootFrame();
    QTextFrameFormat Formato = Raiz->frameFormat();
    if (Formato.bottomMargin() == viewport()->height()) return;
    Formato.setBottomMargin(viewport()->height());
    Raiz->setFrameFormat(Formato);
  }
};

// The one viewer window of the process; made on the first request.
QPointer<TVisorAyuda> Visor;

// A bare name is looked for next to the program, then in the program's data
// folder of the prefix it was installed under (wherever that prefix is), then
// in the desktop's data folders, then among the program's own resources.
QString BuscaFichero(const QString& Nombre) {
  if (QDir::isAbsolutePath(Nombre)) return QFile::exists(Nombre) ? Nombre : QString();
  const QDir Programa(QCoreApplication::applicationDirPath());
  const QString Datos = QStringLiteral("../share/") + QCoreApplication::applicationName();
  for (const QString& Sitio : {Programa.filePath(Nombre), Programa.filePath(Datos + "/" + Nombre),
                               QStandardPaths::locate(QStandardPaths::AppDataLocation, Nombre),
                               QStringLiteral(":/ayuda/") + Nombre})
    if (!Sitio.isEmpty() && QFile::exists(Sitio)) return Sitio;
  return {};
}

bool MuestraContenido(const char* Fichero) {
  const QString Ruta = BuscaFichero(QString::fromLocal8Bit(Fichero));
  if (Ruta.isEmpty()) return false;
  QFile Entrada(Ruta);
  if (!Entrada.open(QIODevice::ReadOnly)) return false;
  if (!Visor) {
    Visor = new TVisorAyuda;
    Visor->setWindowTitle("Ayuda de " + (Aplicacion ? Aplicacion->Titulo() : QString()));
    Visor->setWindowIcon(QApplication::windowIcon());
    Visor->resize(560, 460);
    Visor->setOpenExternalLinks(false);
    // Beside the main window the first time; later where the user left it.
    if (Aplicacion) ColocaAlLado(Visor, Aplicacion->Principal());
  }
  Visor->PonTexto(QString::fromUtf8(Entrada.readAll()));
  Visor->show();
  Visor->raise();
  Visor->activateWindow();
  return true;
}

bool SaltaATema(const char* Macro) {
  static const QRegularExpression JumpID(R"re(^\s*JumpID\(\s*"[^"]*"\s*,\s*"([^"]+)"\s*\)\s*$)re",
                                         QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch Hallado = JumpID.match(QString::fromLocal8Bit(Macro));
  if (!Visor || !Hallado.hasMatch()) return false;
  Visor->scrollToAnchor(Hallado.captured(1));
  return true;
}

}  // namespace

int VisorAyuda(QWidget*, const char* Fichero, unsigned Orden, uintptr_t Datos) {
  switch (Orden) {
    case HELP_CONTENTS:
      return MuestraContenido(Fichero) ? 1 : 0;
    case HELP_COMMAND:
      return Datos && SaltaATema(reinterpret_cast<const char*>(Datos)) ? 1 : 0;
    case HELP_QUIT:
      delete Visor.data();
      return 1;
    default:
      return 0;
  }
}
