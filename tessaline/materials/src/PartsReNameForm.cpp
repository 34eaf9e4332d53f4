#include "materials/PartsReNameForm.h"

namespace tessaline {

PartsReNameForm::PartsReNameForm() : Form(QStringLiteral("PartsReNameForm")) {}

// least form: see PartsReNameForm.h.
void PartsReNameForm::InitDialog(int16_t, const QString&, const QString&) {}
void PartsReNameForm::InitUsedColDialog(int16_t, int32_t) {}

} // namespace tessaline
