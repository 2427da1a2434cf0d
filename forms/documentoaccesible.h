#pragma once
// A read-only text widget as a screen reader should know it: a document, whose
// text, caret, selection and characters' places it reads through the text
// interface. (Qt shows a read-only QTextEdit as an editable text, which a
// screen reader's tree lists as a mere label.)
#include <QAccessibleWidget>
#include <QString>

class QTextEdit;

class AccesibleDocumento : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccesibleDocumento(QTextEdit* Texto);

  void* interface_cast(QAccessible::InterfaceType Tipo) override;
  QAccessible::State state() const override;
  // Its text is what it holds: no inner parts of its own.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  void selection(int Indice, int* Desde, int* Hasta) const override;
  int selectionCount() const override;
  void addSelection(int Desde, int Hasta) override;
  void removeSelection(int Indice) override;
  void setSelection(int Indice, int Desde, int Hasta) override;
  int cursorPosition() const override;
  void setCursorPosition(int Posicion) override;
  QString text(int Desde, int Hasta) const override;
  QString text(QAccessible::Text Que) const override { return QAccessibleWidget::text(Que); }
  int characterCount() const override;
  QRect characterRect(int Posicion) const override;
  int offsetAtPoint(const QPoint& Punto) const override;
  void scrollToSubstring(int Desde, int Hasta) override;
  QString attributes(int Posicion, int* Desde, int* Hasta) const override;

 private:
  QTextEdit* Texto() const;
};
