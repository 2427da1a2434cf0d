#pragma once
// TAboutBox: the about box. Everything it shows and does comes from
// resources/acercade.ui and from the two link widgets.
#include "formamodal.h"
#include "ui_acercade.h"

class TAboutBox : public TFormaModal, public Ui::TAboutBox {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* Padre = nullptr);
  ~TAboutBox() override;
};

// The one about box, alive from start-up to shut-down.
extern TAboutBox* AboutBox;
