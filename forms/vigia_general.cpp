// The watcher where Qt's private headers are missing: it never hooks, so every
// answer is "yes" and every pass is a full message pass.
#include "vigia.h"

bool TVigiaCola::Engancha() {
  Despertar = nullptr;
  return false;
}

void TVigiaCola::TrasPasada() {}

bool TVigiaCola::PlazoVencido() const {
  return true;
}
