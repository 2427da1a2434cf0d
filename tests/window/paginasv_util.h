#pragma once
// Helpers of the batch page's tests: a main window on its second page from a
// fresh start, clicks delivered the way the window system delivers them, and an
// object that acts inside every message pass of a run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "azar.h"
#include "cuentas.h"
#include "lanzil.h"
#include "paginasv.h"
#include "util_ventana.h"

// A click handled right now, inside whatever message pass is running.
inline void Clic(QWidget* Boton) {
  const QPointF Centro = QRectF(Boton->rect()).center();
  const QPointF Global = Boton->mapToGlobal(Centro);
  QMouseEvent Pulsa(QEvent::MouseButtonPress, Centro, Global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent Suelta(QEvent::MouseButtonRelease, Centro, Global, Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
  QCoreApplication::sendEvent(Boton, &Pulsa);
  QCoreApplication::sendEvent(Boton, &Suelta);
}

// Runs an action once in every message pass while it lives: its event posts
// itself again when delivered, and a pass handles only what was queued before it.
// A nested run's passes deliver it too.
class EnCadaPasada : public QObject {
 public:
  explicit EnCadaPasada(std::function<void()> Accion) : Accion(std::move(Accion)) { Publica(); }
  ~EnCadaPasada() override { QCoreApplication::removePostedEvents(this); }

 protected:
  void customEvent(QEvent*) override {
    Publica();
    Accion();
  }

 private:
  void Publica() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
  std::function<void()> Accion;
};

// A main window as at start-up (generator and tallies at 0), showing its batch page.
class PaginaSV : public testing::Test {
 protected:
  void SetUp() override {
    Semilla = 0;
    TiradasVer = CortesVer = TiradasSV = CortesSV = 0;
    PararSV = false;
    Ventana = std::make_unique<TForm1>();
    Ventana->PageControl1->setCurrentWidget(Ventana->VariasVeces);
    Ventana->show();
  }
  void TearDown() override { Ventana.reset(); }

  std::string Texto(QLineEdit* Caja) const { return Caja->text().toStdString(); }
  std::string Tiradas() const { return Texto(Ventana->ENTiradasSV); }
  std::string Cortes() const { return Texto(Ventana->ENCortesSV); }
  std::string Estimacion() const { return Texto(Ventana->EValorPiActualSV); }
  std::string Cuenta() const { return Texto(Ventana->ETiradasRealizar); }

  // Types the count and presses "Empezar"; returns when the run has ended.
  void Empieza(const QString& TextoCuenta) {
    Ventana->ETiradasRealizar->setText(TextoCuenta);
    Clic(Ventana->SBTirarSV);
  }

  std::unique_ptr<TForm1> Ventana;
};
