/*
 * Answers a screen reader by asking the QTextEdit afresh on each call; nothing is cached, so the
 * answers follow the document and the caret. Offsets run from 0 to characterCount(), and the
 * methods that move the caret clamp to that range first. They work on a QTextCursor of their own,
 * and the widget changes only when setTextCursor() hands it back.
 */
#include "documentoaccesible.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace {

// Offsets count the document's characters as its plain text does, one for
// each paragraph's end: a cursor's positions, less the one before the start.
QString TextoPlano(const QTextEdit* Texto) {
  return Texto->document()->toPlainText();
}

}  // namespace

AccesibleDocumento::AccesibleDocumento(QTextEdit* Texto)
    : QAccessibleWidget(Texto, QAccessible::Document) {}

QTextEdit* AccesibleDocumento::Texto() const {
  // The constructor takes nothing but a QTextEdit, which is what makes this cast hold.
  return static_cast<QTextEdit*>(widget());
}

void* AccesibleDocumento::interface_cast(QAccessible::InterfaceType Tipo) {
  // The cast moves the pointer to the text interface's part of the object; behind a void* the
  // caller cannot make that adjustment.
  if (Tipo == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(Tipo);
}

QAccessible::State AccesibleDocumento::state() const {
  QAccessible::State Estado = QAccessibleWidget::state();
  Estado.readOnly = Texto()->isReadOnly();
  Estado.multiLine = true;
  Estado.selectableText = true;
  return Estado;
}

void AccesibleDocumento::selection(int Indice, int* Desde, int* Hasta) const {
  const QTextCursor Cursor = Texto()->textCursor();
  if (Indice != 0 || !Cursor.hasSelection()) {
    *Desde = *Hasta = 0;
    return;
  }
  *Desde = Cursor.selectionStart();
  *Hasta = Cursor.selectionEnd();
}

int AccesibleDocumento::selectionCount() const {
  return Texto()->textCursor().hasSelection() ? 1 : 0;
}

void AccesibleDocumento::addSelection(int Desde, int Hasta) {
  // The widget has a single selection, so adding one replaces it.
  setSelection(0, Desde, Hasta);
}

void AccesibleDocumento::removeSelection(int Indice) {
  if (Indice != 0) return;
  QTextCursor Cursor = Texto()->textCursor();
  Cursor.clearSelection();
  Texto()->setTextCursor(Cursor);
}

void AccesibleDocumento::setSelection(int Indice, int Desde, int Hasta) {
  if (Indice != 0) return;
  const int Ultimo = characterCount();
  QTextCursor Cursor(Texto()->document());
  // The anchor goes to Desde and the caret to Hasta, so Desde may be the larger; selection() still
  // reports them in rising order.
  Cursor.setPosition(std::clamp(Desde, 0, Ultimo));
  Cursor.setPosition(std::clamp(Hasta, 0, Ultimo), QTextCursor::KeepAnchor);
  Texto()->setTextCursor(Cursor);
}

int AccesibleDocumento::cursorPosition() const {
  return Texto()->textCursor().position();
}

void AccesibleDocumento::setCursorPosition(int Posicion) {
  QTextCursor Cursor = Texto()->textCursor();
  Cursor.setPosition(std::clamp(Posicion, 0, characterCount()));
  Texto()->setTextCursor(Cursor);
}

QString AccesibleDocumento::text(int Desde, int Hasta) const {
  const QString Todo = TextoPlano(Texto());
  // A negative Hasta means up to the end. In "abcdef", (4, -1) gives "ef", while (5, 2) lowers
  // Desde to 2 and gives an empty string.
  if (Hasta < 0 || Hasta > Todo.size()) Hasta = static_cast<int>(Todo.size());
  Desde = std::clamp(Desde, 0, Hasta);
  return Todo.mid(Desde, Hasta - Desde);
}

int AccesibleDocumento::characterCount() const {
  // Qt also counts the end of the last paragraph: "abc" counts as 4, an empty document as 1.
  return std::max(0, Texto()->document()->characterCount() - 1);
}

QRect AccesibleDocumento::characterRect(int Posicion) const {
  if (Posicion < 0 || Posicion >= characterCount()) return {};
  QTextCursor Cursor(Texto()->document());
  Cursor.setPosition(Posicion);
  QRect Lugar = Texto()->cursorRect(Cursor);
  // Posicion is below characterCount(), so the place after it exists. With carets at 10 and 18 on
  // one line, the character spans 10..17.
  Cursor.setPosition(Posicion + 1);
  const QRect Siguiente = Texto()->cursorRect(Cursor);
  // The next character's place on the same line closes this one's width.
  if (Siguiente.top() == Lugar.top() && Siguiente.left() > Lugar.left())
    Lugar.setRight(Siguiente.left() - 1);
  else
    Lugar.setWidth(Texto()->fontMetrics().averageCharWidth());
  return Lugar.translated(Texto()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int AccesibleDocumento::offsetAtPoint(const QPoint& Punto) const {
  const QPoint Local = Texto()->viewport()->mapFromGlobal(Punto);
  if (!Texto()->viewport()->rect().contains(Local)) return -1;
  return Texto()->cursorForPosition(Local).position();
}

void AccesibleDocumento::scrollToSubstring(int Desde, int Hasta) {
  const int Ultimo = characterCount();
  QTextCursor Cursor(Texto()->document());
  // The end comes first and the start last, so the start stays in view when both do not fit. The
  // caret is left at Desde and any selection is dropped.
  Cursor.setPosition(std::clamp(Hasta, 0, Ultimo));
  Texto()->setTextCursor(Cursor);
  Texto()->ensureCursorVisible();
  Cursor.setPosition(std::clamp(Desde, 0, Ultimo));
  Texto()->setTextCursor(Cursor);
  Texto()->ensureCursorVisible();
}

QString AccesibleDocumento::attributes(int Posicion, int* Desde, int* Hasta) const {
  // No attributes are told: the whole text is one run.
  *Desde = 0;
  *Hasta = characterCount();
  (void)Posicion;
  return {};
}
