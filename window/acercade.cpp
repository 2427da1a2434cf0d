#include "acercade.h"

#include "etiquetas.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* Padre) : TFormaModal(Padre) {
  setupUi(this);
  // A dialog frame: fixed size, a close box, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(size());
  AjustaEtiquetas(this);
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}
