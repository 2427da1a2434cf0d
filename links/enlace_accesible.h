#pragma once
// The two links as a screen reader sees them: a link, named by the form or else
// by the text it shows, whose press makes the same request as a click, from
// the event queue once the press has been answered.
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>
#include <functional>

class AccesibleEnlace : public QAccessibleWidget {
 public:
  AccesibleEnlace(QWidget* Enlace, std::function<QString()> Texto, std::function<void()> Abre);
  QString text(QAccessible::Text Que) const override;
  QStringList actionNames() const override;
  void doAction(const QString& Accion) override;

 private:
  std::function<QString()> Texto;
  std::function<void()> Abre;
};
