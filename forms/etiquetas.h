#pragma once
// Plain labels size themselves to their text, as the form library's labels do:
// the form gives the design size, and a wider face (the fallback for a missing
// one) widens the label instead of cutting its text. Where widening would put
// the text over a control beside it, the label keeps its design width and its
// face is condensed until the text stops short of that control. Framed labels
// and word-wrapping ones keep their size.
class QWidget;

void AjustaEtiquetas(QWidget* Forma);
