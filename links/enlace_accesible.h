#pragma once
// The two links as a screen reader sees them: a link, named by the form or else
// by the text it shows, whose press makes the same request as a click, from
// the event queue once the press has been answered.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>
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

// Installs, once for the link class Enlace, the factory that gives each of its
// widgets an AccesibleEnlace: the text that the member function Texto shows, the
// press Enlace::Abre. Each link calls it as it is made.
template <class Enlace, auto Texto>
void InstalaAccesibleEnlace() {
  static const bool Instalada =
      (QAccessible::installFactory(
           [](const QString& Clase, QObject* Objeto) -> QAccessibleInterface* {
             if (Clase != QLatin1String(Enlace::staticMetaObject.className())) return nullptr;
             auto* e = static_cast<Enlace*>(Objeto);
             return new AccesibleEnlace(
                 e, [e] { return (e->*Texto)(); }, [e] { e->Abre(); });
           }),
       true);
  (void)Instalada;
}
