#pragma once
// Alt with a key: an access key or nothing, never text. Qt hands Alt with a
// letter that no access key takes on to the focused edit box as typed text
// (macOS types characters with Option); a classic form drops it.
class QCoreApplication;

void DescartaTextoConAlt(QCoreApplication& Aplicacion);
