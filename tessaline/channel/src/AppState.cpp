#include "channel/AppState.h"

namespace tessaline::AppState {

namespace {
QString exterior, interior;
}

// least form: the styles are kept, but no peer asks for them yet. Owner: channel/, the exchange
// with the suite's programs.
void SetExteriorStyle(const QString& style) { exterior = style; }
void SetInteriorStyle(const QString& style) { interior = style; }
QString ExteriorStyle() { return exterior; }
QString InteriorStyle() { return interior; }

} // namespace tessaline::AppState
