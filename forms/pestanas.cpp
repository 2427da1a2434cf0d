/*
 * Gives screen readers a tree for each QTabBar: the bar is the parent, and its children are the
 * tabs followed by the scroll buttons. PestanasAccesibles() installs the factory, which builds the
 * bar's interface when Qt asks for one. The bar makes each tab's interface on first request,
 * registers it with QAccessible and remembers its id until the bar's interface is destroyed. A tab
 * holds only a guarded pointer to the bar and an index, so it checks isValid() before reading the
 * tab's data.
 */
#include "pestanas.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QVector>

#include "pulsacion.h"

namespace {

class AccesiblePestanas;

// One tab: a page tab named by its caption, selected while it is the current
// one, whose press makes it so.
class AccesiblePestana : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccesiblePestana(QTabBar* Barra, int Indice) : Barra(Barra), Indice(Indice) {}

  // The index is a place, not a tab: after tabs move, this describes whichever one now stands
  // there. With 3 tabs left, index 3 is no longer valid.
  bool isValid() const override { return Barra && Indice < Barra->count(); }
  // A tab is not a QObject. That is why child() has to register the interface itself and why
  // indexOfChild() recognises it by role and parent.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Barra ? Barra->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return Barra ? QAccessible::queryAccessibleInterface(Barra) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text Que) const override {
    if (!isValid()) return {};
    switch (Que) {
      case QAccessible::Name: {
        const QString Propio = Barra->accessibleTabName(Indice);
        // A name set for accessibility wins over the visible caption.
        return Propio.isEmpty() ? SinMarcaDeTecla(Barra->tabText(Indice)) : Propio;
      }
      case QAccessible::Description:
        return Barra->tabToolTip(Indice);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    return Barra->tabRect(Indice).translated(Barra->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State Estado;
    if (!isValid()) return Estado;
    // A tab scrolled out of the bar counts as invisible too: in a bar 200 pixels wide, one whose
    // rectangle starts at 210 no longer meets it.
    Estado.invisible = !Barra->isVisible() || !Barra->isTabVisible(Indice) ||
                       !Barra->rect().intersects(Barra->tabRect(Indice));
    Estado.disabled = !Barra->isEnabled() || !Barra->isTabEnabled(Indice);
    Estado.selectable = true;
    Estado.focusable = true;
    Estado.selected = Indice == Barra->currentIndex();
    // The keyboard focus belongs to the bar, so the current tab reports it on the bar's behalf.
    Estado.focused = Estado.selected && Barra->hasFocus();
    return Estado;
  }
  void* interface_cast(QAccessible::InterfaceType Tipo) override {
    return Tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& Accion) override {
    // A reader may hold this interface after its tab has gone or been disabled; the press then
    // does nothing.
    if (Accion == pressAction() && isValid() && Barra->isTabEnabled(Indice))
      Barra->setCurrentIndex(Indice);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int Posicion() const { return Indice; }

 private:
  QPointer<QTabBar> Barra;
  int Indice;
};

// The tab bar: its tabs in order, then each scroll button that is on screen.
class AccesiblePestanas : public QAccessibleWidget {
 public:
  explicit AccesiblePestanas(QTabBar* Barra) : QAccessibleWidget(Barra, QAccessible::PageTabList) {}
  ~AccesiblePestanas() override {
    // The tabs have no object whose end would remove them from QAccessible's registry, so the bar
    // deletes them here.
    for (QAccessible::Id Id : std::as_const(Hijas)) QAccessible::deleteAccessibleInterface(Id);
  }

  int childCount() const override { return Barra()->count() + static_cast<int>(Flechas().size()); }
  QAccessibleInterface* child(int Indice) const override {
    if (Indice < 0) return nullptr;
    if (Indice < Barra()->count()) {
      // No registered interface has id 0, so the 0 that value() returns for a missing key means
      // the tab has not been made yet. Otherwise the reader gets the same interface again.
      if (const QAccessible::Id Id = Hijas.value(Indice))
        return QAccessible::accessibleInterface(Id);
      auto* Pestana = new AccesiblePestana(Barra(), Indice);
      Hijas.insert(Indice, QAccessible::registerAccessibleInterface(Pestana));
      return Pestana;
    }
    const QVector<QToolButton*> Visibles = Flechas();
    // Scroll buttons are numbered after the tabs: with 5 tabs and both buttons showing, child 6 is
    // Flecha 1, the right one. Anything beyond gives null.
    const int Flecha = Indice - Barra()->count();
    return Flecha < Visibles.size() ? QAccessible::queryAccessibleInterface(Visibles[Flecha])
                                    : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Hijo) const override {
    if (!Hijo) return -1;
    // The downcast rests on this test: child() is where this bar's page tabs are made, and they
    // are all AccesiblePestana.
    if (Hijo->role() == QAccessible::PageTab && Hijo->parent() == this)
      return static_cast<const AccesiblePestana*>(Hijo)->Posicion();
    // A child without a QToolButton becomes a null pointer here, which is not in the list, and so
    // ends as -1.
    const qsizetype Flecha = Flechas().indexOf(qobject_cast<QToolButton*>(Hijo->object()));
    return Flecha < 0 ? -1 : Barra()->count() + static_cast<int>(Flecha);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* Hijo = child(i); Hijo && Hijo->rect().contains(x, y)) return Hijo;
    return nullptr;
  }

 private:
  QTabBar* Barra() const { return static_cast<QTabBar*>(widget()); }
  // The scroll buttons that are not hidden, left before right.
  QVector<QToolButton*> Flechas() const {
    QVector<QToolButton*> Visibles;
    for (const char* Nombre : {"ScrollLeftButton", "ScrollRightButton"})
      if (auto* Boton =
              Barra()->findChild<QToolButton*>(QLatin1String(Nombre), Qt::FindDirectChildrenOnly);
          Boton && !Boton->isHidden())
        Visibles << Boton;
    return Visibles;
  }
  // Tab index to registered id; mutable because child() is const and fills it on demand.
  mutable QHash<int, QAccessible::Id> Hijas;
};

QAccessibleInterface* Fabrica(const QString& Clase, QObject* Objeto) {
  // Qt offers the class names from the most derived upwards, so a subclass of QTabBar also gets
  // here unless another factory took it first.
  if (Clase == QLatin1String("QTabBar") && Objeto && Objeto->isWidgetType())
    return new AccesiblePestanas(static_cast<QTabBar*>(Objeto));
  return nullptr;
}

}  // namespace

void PestanasAccesibles() {
  // The static makes repeated calls install the factory once. Call it before a bar is first
  // queried, since Qt keeps the interface it already has for an object.
  static const bool Instalada = (QAccessible::installFactory(Fabrica), true);
  (void)Instalada;
}
