#include "textoentero.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <cmath>

namespace {

// QLineEdit keeps this many pixels clear on either side of its text.
constexpr int MargenDelTexto = 2;

// Shows the hint when it is asked for: the box's text is read at that moment,
// so the hint is current whoever wrote it (the page, or the user typing), and
// writing the box costs nothing more.
class PistaEntera : public QObject {
 public:
  explicit PistaEntera(QLineEdit* Caja) : QObject(Caja), Caja(Caja) {}

  bool eventFilter(QObject* Objeto, QEvent* Evento) override {
    if (Objeto != Caja || Evento->type() != QEvent::ToolTip) return false;
    const QString Texto = Caja->text();
    if (CabeEnCaja(Caja, Texto)) return false;
    const auto* Ayuda = static_cast<QHelpEvent*>(Evento);
    QToolTip::showText(Ayuda->globalPos(), Texto, Caja, Caja->rect());
    return true;
  }

 private:
  QLineEdit* Caja;
};

}  // namespace

bool CabeEnCaja(const QLineEdit* Caja, const QString& Texto) {
  if (Texto.isEmpty()) return true;
  QStyleOptionFrame Opcion;
  Opcion.initFrom(Caja);
  Opcion.rect = Caja->rect();
  Opcion.lineWidth = Caja->hasFrame()
                         ? Caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Opcion, Caja)
                         : 0;
  Opcion.midLineWidth = 0;
  Opcion.state |= QStyle::State_Sunken;
  const QRect Area = Caja->style()
                         ->subElementRect(QStyle::SE_LineEditContents, &Opcion, Caja)
                         .marginsRemoved(Caja->textMargins());
  // The box scrolls its text once the text and the cursor after it need more
  // than its area.
  const int Cursor = Caja->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, Caja);
  const int Ancho =
      static_cast<int>(std::lround(QFontMetricsF(Caja->font()).horizontalAdvance(Texto)));
  return Ancho + 1 + Cursor <= Area.width() - 2 * MargenDelTexto;
}

void PistaConTextoEntero(QLineEdit* Caja) {
  if (Caja) Caja->installEventFilter(new PistaEntera(Caja));
}
