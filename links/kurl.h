#pragma once
// TKURL: a small window holding the web address as a blue underlined label; a
// click on the address asks the shell to open it. The rest of the area does
// nothing, though the hand pointer covers it all.
#include <QLabel>
#include <QString>
#include <QWidget>

class TKURL : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString url READ URL WRITE PonURL)
  // Shown while the mouse rests on the address text.
  Q_PROPERTY(QString hint READ Hint WRITE PonHint)

 public:
  explicit TKURL(QWidget* Padre = nullptr);

  QString URL() const { return Direccion; }
  void PonURL(const QString& Valor);
  QString Hint() const { return Etiqueta->toolTip(); }
  void PonHint(const QString& Valor) { Etiqueta->setToolTip(Valor); }

  QLabel* Texto() const { return Etiqueta; }
  // What a click on the address does: asks the shell to open it.
  void Abre();

 protected:
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;

 private:
  QString Direccion;
  QLabel* Etiqueta;
};
