#pragma once
// TMailit: a mail address shown as a link; a click asks the shell to start a
// message to it ("mailto:" and the address, the shell's default action).
#include <QColor>
#include <QLabel>
#include <QString>

class TMailit : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString mailTo READ MailTo WRITE PonMailTo)
  Q_PROPERTY(QColor colorEnter READ ColorEnter WRITE PonColorEnter)
  Q_PROPERTY(QColor colorLeave READ ColorLeave WRITE PonColorLeave)

 public:
  explicit TMailit(QWidget* Padre = nullptr);

  QString MailTo() const { return Direccion; }
  void PonMailTo(const QString& Valor);
  // The text's colour while the mouse is over the link, and after it leaves.
  QColor ColorEnter() const { return ColorDentro; }
  void PonColorEnter(const QColor& Valor);
  QColor ColorLeave() const { return ColorFuera; }
  void PonColorLeave(const QColor& Valor);

  QColor ColorTexto() const { return ColorActual; }
  // What a click does: asks the shell to start a message to the address.
  void Abre();

 protected:
  void enterEvent(QEnterEvent* Evento) override;
  void leaveEvent(QEvent* Evento) override;
  void mouseReleaseEvent(QMouseEvent* Evento) override;

 private:
  void PintaColor(const QColor& Color);
  QString Direccion;
  QColor ColorDentro = Qt::blue;
  QColor ColorFuera = Qt::blue;
  QColor ColorActual = Qt::blue;
};
