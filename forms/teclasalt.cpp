#include "teclasalt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class TFiltroAlt : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* Receptor, QEvent* Evento) override {
    if (Evento->type() != QEvent::KeyPress) return false;
    const auto* Tecla = static_cast<QKeyEvent*>(Evento);
    // Ctrl+Alt is AltGr on some keyboards, which does type characters.
    const Qt::KeyboardModifiers Mods = Tecla->modifiers();
    if (!(Mods & Qt::AltModifier) || (Mods & Qt::ControlModifier)) return false;
    if (Tecla->text().isEmpty() || !Tecla->text().at(0).isPrint()) return false;
    // Access keys were offered the key before it got here; only a widget that
    // takes typed text drops it, so an open menu still reads its own letters.
    auto* Control = qobject_cast<QWidget*>(Receptor);
    return Control && Control->testAttribute(Qt::WA_InputMethodEnabled);
  }
};

}  // namespace

void DescartaTextoConAlt(QCoreApplication& Aplicacion) {
  Aplicacion.installEventFilter(new TFiltroAlt(&Aplicacion));
}
