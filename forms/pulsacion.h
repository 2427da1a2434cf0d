#pragma once
// Presses through the accessibility layer (a screen reader's "press" on a speed
// button or a menu item) answer at once and click afterwards, from the event
// queue. Qt clicks a tool button or triggers a menu item inside the call, so a
// click that runs a long batch run, or opens the modal about box, held the
// screen reader's call, and the screen reader with it, until that ended.
#include <QAccessible>
#include <QString>

// The text of a caption as a screen reader reads it: without its access key's
// mark ("&Salir" is "Salir", "&&" an ampersand).
QString SinMarcaDeTecla(const QString& Rotulo);

// Installs the interfaces of the speed button and of menu items, once.
void PulsacionesAccesiblesDiferidas();
