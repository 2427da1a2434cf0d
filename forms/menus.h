#pragma once
// Menu items as the form library reads them: the caption "-" means a separator
// line, drawn without any text.
class QWidget;

void AjustaMenus(QWidget* Forma);
