/*
 * Shows an address as an underlined label whose colour follows the mouse, and hands it to the
 * shell on a click. Setters and mouse events alike change the colour through PintaColor, which
 * replaces the whole style sheet.
 */
#include "mailit.h"

#include <QMouseEvent>

#include "enlace_accesible.h"
#include "shell.h"

TMailit::TMailit(QWidget* Padre) : QLabel(Padre) {
  InstalaAccesibleEnlace<TMailit, &TMailit::text>();
  setCursor(Qt::PointingHandCursor);
  setTextFormat(Qt::PlainText);
  PintaColor(ColorFuera);
}

void TMailit::PonMailTo(const QString& Valor) {
  Direccion = Valor;
  setText(Valor);
  // The link sizes itself to its text, like a label.
  resize(sizeHint());
}

void TMailit::PonColorEnter(const QColor& Valor) {
  ColorDentro = Valor;
  // Repaints only if the mouse is over the link now; otherwise the new colour waits for
  // enterEvent.
  if (underMouse()) PintaColor(Valor);
}

void TMailit::PonColorLeave(const QColor& Valor) {
  ColorFuera = Valor;
  if (!underMouse()) PintaColor(Valor);
}

void TMailit::PintaColor(const QColor& Color) {
  ColorActual = Color;
  // Its own sheet, so the form's font does not reach it.
  setStyleSheet(QStringLiteral("font: 11px \"Arial\"; text-decoration: underline; color: %1;")
                    .arg(Color.name()));
}

void TMailit::enterEvent(QEnterEvent* Evento) {
  PintaColor(ColorDentro);
  QLabel::enterEvent(Evento);
}

void TMailit::leaveEvent(QEvent* Evento) {
  PintaColor(ColorFuera);
  QLabel::leaveEvent(Evento);
}

void TMailit::mouseReleaseEvent(QMouseEvent* Evento) {
  QLabel::mouseReleaseEvent(Evento);
  // Qt sends the release to the widget that was pressed, even outside it, so dragging off the link
  // before letting go cancels the click.
  if (Evento->button() == Qt::LeftButton && rect().contains(Evento->position().toPoint())) Abre();
}

void TMailit::Abre() {
  ShellExecute(nullptr, nullptr, "mailto:" + Direccion, SW_SHOWDEFAULT);
}
