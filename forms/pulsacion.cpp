/*
 * Gives Qt's accessibility layer its own interfaces for speed buttons and menu items, whose
 * actions are posted to the event queue rather than run inside the call. Qt hands an object and a
 * class name to Fabrica, which makes one of the two interface classes or answers null. Both
 * classes check the state of their object at the moment of the request, then leave the click, the
 * trigger or the opening of a menu to the event loop. None of this takes part until
 * PulsacionesAccesiblesDiferidas has installed the factory.
 */
#include "pulsacion.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>

#include "botonrapido.h"

QString SinMarcaDeTecla(const QString& Rotulo) {
  QString Texto;
  Texto.reserve(Rotulo.size());
  for (qsizetype i = 0; i < Rotulo.size(); ++i) {
    // The character after a mark is copied unread: in "&&&Ver" the first pair gives one ampersand
    // and the third marks the V, so the result is "&Ver". An ampersand at the very end marks
    // nothing and stays.
    if (Rotulo[i] == u'&' && i + 1 < Rotulo.size()) ++i;
    Texto += Rotulo[i];
  }
  return Texto;
}

namespace {

// A speed button: a button named by its caption, whose press clicks it from
// the queue.
class AccesibleBotonRapido : public QAccessibleWidget {
 public:
  explicit AccesibleBotonRapido(QToolButton* Boton)
      : QAccessibleWidget(Boton, QAccessible::Button) {}

  QString text(QAccessible::Text Que) const override {
    const QString Propio = QAccessibleWidget::text(Que);
    // A name found by the base class wins; the caption only fills in for an empty one.
    if (Que == QAccessible::Name && Propio.isEmpty()) return SinMarcaDeTecla(Boton()->text());
    return Propio;
  }
  QAccessible::State state() const override {
    QAccessible::State Estado = QAccessibleWidget::state();
    Estado.pressed = Boton()->isDown();
    return Estado;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& Accion) override {
    if (Accion != pressAction() || !Boton()->isEnabled()) return;
    // The button is the context of the queued call, so if it is destroyed before the event loop
    // gets there, Qt drops the click.
    QMetaObject::invokeMethod(Boton(), &QToolButton::click, Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QToolButton* Boton() const { return static_cast<QToolButton*>(widget()); }
};

// A menu item, on the menu bar or in a menu, as Qt's own shows it (named by its
// caption, its menu as its one child), whose press triggers it from the queue.
class AccesibleElementoMenu : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccesibleElementoMenu(QWidget* Dueno, QAction* Accion) : Dueno(Dueno), Accion(Accion) {}

  bool isValid() const override { return Dueno && Accion; }
  QObject* object() const override { return Accion; }
  QWindow* window() const override { return Dueno ? Dueno->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return Dueno ? QAccessible::queryAccessibleInterface(Dueno) : nullptr;
  }
  QAccessibleInterface* child(int Indice) const override {
    return Indice == 0 && Accion && Accion->menu()
               ? QAccessible::queryAccessibleInterface(Accion->menu())
               : nullptr;
  }
  int childCount() const override { return Accion && Accion->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* Hijo) const override {
    return Hijo && Accion && Hijo->object() == Accion->menu() ? 0 : -1;
  }
  QString text(QAccessible::Text Que) const override {
    if (!Accion) return {};
    switch (Que) {
      case QAccessible::Name:
        return SinMarcaDeTecla(Accion->text());
      case QAccessible::Accelerator:
        return Accion->shortcut().toString(QKeySequence::NativeText);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!Dueno || !Accion) return {};
    QRect Lugar;
    if (auto* Barra = qobject_cast<QMenuBar*>(Dueno))
      Lugar = Barra->actionGeometry(Accion);
    else if (auto* Menu = qobject_cast<QMenu*>(Dueno))
      Lugar = Menu->actionGeometry(Accion);
    // actionGeometry answers in the owner's coordinates, while a screen reader wants the screen's:
    // an item at (40, 0) of a bar whose corner is at (100, 200) is reported at (140, 200).
    return Lugar.translated(Dueno->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    return Accion && Accion->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State Estado;
    if (!Dueno || !Accion) return Estado;
    Estado.invisible = !Accion->isVisible() || !Dueno->isVisible();
    Estado.disabled = !Accion->isEnabled();
    Estado.focusable = true;
    Estado.checkable = Accion->isCheckable();
    Estado.checked = Accion->isChecked();
    Estado.hasPopup = Accion->menu() != nullptr;
    QAction* Activa = nullptr;
    if (auto* Barra = qobject_cast<QMenuBar*>(Dueno))
      Activa = Barra->activeAction();
    else if (auto* Menu = qobject_cast<QMenu*>(Dueno))
      Activa = Menu->activeAction();
    // An action never holds the keyboard focus itself, so the item that its bar or menu has active
    // stands for the focused one.
    Estado.focused = Estado.hotTracked = Activa == Accion;
    return Estado;
  }
  // Qt reaches the action methods below only through this cast.
  void* interface_cast(QAccessible::InterfaceType Tipo) override {
    return Tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (!Accion || Accion->isSeparator()) return {};
    // doAction keeps the same pairing: an item with a menu can only be opened, one without can
    // only be pressed.
    return {Accion->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& Nombre) override {
    if (!isValid() || !Accion->isEnabled()) return;
    if (Nombre == pressAction() && !Accion->menu()) {
      QMetaObject::invokeMethod(Accion, &QAction::trigger, Qt::QueuedConnection);
    } else if (Nombre == showMenuAction() && Accion->menu()) {
      // The lambda copies both guarded pointers, not this, because the interface may be gone when
      // it runs. The owner is the call's context, and the test inside catches an action deleted in
      // between.
      QMetaObject::invokeMethod(
          Dueno,
          [Dueno = Dueno, Accion = Accion] {
            if (!Dueno || !Accion) return;
            if (auto* Barra = qobject_cast<QMenuBar*>(Dueno.data()))
              Barra->setActiveAction(Accion);
            else if (auto* Menu = qobject_cast<QMenu*>(Dueno.data()))
              Menu->setActiveAction(Accion);
          },
          Qt::QueuedConnection);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override {
    if (!Accion || Accion->shortcut().isEmpty()) return {};
    return {Accion->shortcut().toString(QKeySequence::NativeText)};
  }

 private:
  // Both pointers turn null when their object is destroyed, which can happen while the interface
  // is still held; hence the null tests in the methods above.
  QPointer<QWidget> Dueno;
  QPointer<QAction> Accion;
};

// Null means that this factory has nothing for that class name, and Qt goes on looking. An
// interface it does return belongs to Qt from then on.
QAccessibleInterface* Fabrica(const QString& Clase, QObject* Objeto) {
  if (!Objeto) return nullptr;
  if (Clase == QLatin1String("TBotonRapido") && Objeto->isWidgetType())
    return new AccesibleBotonRapido(static_cast<QToolButton*>(Objeto));
  // An action can be shown in several places; the first menu or menu bar in its list becomes the
  // owner, which decides its parent and its rectangle. With neither in the list the answer is
  // null.
  if (Clase == QLatin1String("QAction")) {
    auto* Accion = static_cast<QAction*>(Objeto);
    // The menu or the menu bar that shows it.
    for (QObject* Asociado : Accion->associatedObjects())
      if (qobject_cast<QMenu*>(Asociado) || qobject_cast<QMenuBar*>(Asociado))
        return new AccesibleElementoMenu(static_cast<QWidget*>(Asociado), Accion);
  }
  return nullptr;
}

}  // namespace

void PulsacionesAccesiblesDiferidas() {
  // The static is initialised on the first call only, so calling again does not install the
  // factory twice.
  static const bool Instalada = (QAccessible::installFactory(Fabrica), true);
  (void)Instalada;
}
