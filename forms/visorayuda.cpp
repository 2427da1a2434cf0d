// The help viewer: a window that shows the help file, an HTML document whose
// topics are anchors named by their context strings.
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextFrame>
#include <QVBoxLayout>

#include "allado.h"
#include "aplicacion.h"
#include "ayuda.h"
#include "documentoaccesible.h"

namespace {

// The document. Below the last topic it leaves its own height of room, so
// that a jump brings any topic's heading to the top.
class TTextoAyuda : public QTextBrowser {
  Q_OBJECT

 public:
  explicit TTextoAyuda(QWidget* Padre) : QTextBrowser(Padre) {
    setObjectName(QStringLiteral("TextoAyuda"));
    setAccessibleName(QStringLiteral("Texto de la ayuda"));
    setOpenExternalLinks(false);
  }

  void PonTexto(const QString& Html) {
    setHtml(Html);
    DejaSitioAlFinal();
  }

  // The least size it reads well at: a column of some thirty characters of
  // its font, a dozen lines high, with its scroll bar and frame.
  QSize MinimoLegible() const {
    const QFontMetrics Medidas(font());
    const int Margenes = 2 * frameWidth() + 2 * static_cast<int>(document()->documentMargin());
    return {30 * Medidas.averageCharWidth() + verticalScrollBar()->sizeHint().width() + Margenes,
            12 * Medidas.lineSpacing() + Margenes};
  }

 protected:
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

// The viewer window, which holds the document and nothing else. Esc closes it.
class TVisorAyuda : public QWidget {
  Q_OBJECT

 public:
  TVisorAyuda() : Texto(new TTextoAyuda(this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* Marco = new QVBoxLayout(this);
    Marco->setContentsMargins(0, 0, 0, 0);
    Marco->addWidget(Texto);
    setFocusProxy(Texto);
  }

  TTextoAyuda* const Texto;

 protected:
  void keyPressEvent(QKeyEvent* Evento) override {
    if (Evento->key() == Qt::Key_Escape && Evento->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QWidget::keyPressEvent(Evento);
  }
};

// To a screen reader the viewer is a window, named by its title, and what it
// shows a document.
QAccessibleInterface* AccesibleVisor(const QString& Clase, QObject* Objeto) {
  if (Clase == QLatin1String("TVisorAyuda"))
    return new QAccessibleWidget(static_cast<QWidget*>(Objeto), QAccessible::Window);
  if (Clase == QLatin1String("TTextoAyuda"))
    return new AccesibleDocumento(static_cast<QTextEdit*>(Objeto));
  return nullptr;
}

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
    static const bool Instalada = (QAccessible::installFactory(AccesibleVisor), true);
    (void)Instalada;
    Visor = new TVisorAyuda;
    Visor->setWindowTitle("Ayuda de " + (Aplicacion ? Aplicacion->Titulo() : QString()));
    Visor->setWindowIcon(QApplication::windowIcon());
    Visor->resize(560, 460);
    // Beside the main window the first time, on its screen; later where the
    // user left it.
    if (Aplicacion) ColocaAlLado(Visor, Aplicacion->Principal(), Visor->Texto->MinimoLegible());
  }
  Visor->Texto->PonTexto(QString::fromUtf8(Entrada.readAll()));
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
  Visor->Texto->scrollToAnchor(Hallado.captured(1));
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

#include "visorayuda.moc"
