/*
 * Adds a link's text and press action to what QAccessibleWidget already answers, through two
 * callbacks handed over at construction.
 */
#include "enlace_accesible.h"

#include <QMetaObject>
#include <QWidget>
#include <utility>

AccesibleEnlace::AccesibleEnlace(QWidget* Enlace, std::function<QString()> Texto,
                                 std::function<void()> Abre)
    : QAccessibleWidget(Enlace, QAccessible::Link),
      Texto(std::move(Texto)),
      Abre(std::move(Abre)) {}

QString AccesibleEnlace::text(QAccessible::Text Que) const {
  const QString Propio = QAccessibleWidget::text(Que);
  if (Que == QAccessible::Name && Propio.isEmpty()) return Texto();
  if (Que == QAccessible::Value) return Texto();
  return Propio;
}

QStringList AccesibleEnlace::actionNames() const {
  return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

// The queued call holds its own copy of Abre, so it does not need this object to live on; with the
// widget as context, Qt drops the call if the widget is destroyed first.
void AccesibleEnlace::doAction(const QString& Accion) {
  // The press answers at once, and the request goes out from the queue.
  if (Accion == pressAction())
    QMetaObject::invokeMethod(
        widget(), [Abre = Abre] { Abre(); }, Qt::QueuedConnection);
  else
    QAccessibleWidget::doAction(Accion);
}
