#include "menus.h"

#include <QAction>
#include <QWidget>

void AjustaMenus(QWidget* Forma) {
  for (QAction* Item : Forma->findChildren<QAction*>()) {
    if (Item->text() != QLatin1String("-")) continue;
    Item->setSeparator(true);
    // The style would draw a separator's text as a section title.
    Item->setText(QString());
  }
}
