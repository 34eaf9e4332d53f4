#include "ui/SRCH_MAIN.h"

namespace tessaline::SRCH_MAIN {

// least form: search stays switched off. Owner: ui/, the library palettes' catalogue search.
void InitSearch(const QString& product, const QString& database, intptr_t window) {
    (void)product;
    (void)database;
    (void)window;
}
// least form: search is off, nothing to upload. Owner: ui/, the catalogue search.
void UploadPopularity() {}
// least form: search is off, nothing to end. Owner: ui/, the catalogue search.
void TerminateSearch() {}
// least form: search is off, the catalogue is not told. Owner: ui/, the catalogue search.
void AddToCatalogue(const QString& path) { (void)path; }
// least form: search is off, no estimate is made. Owner: ui/, the catalogue search.
void EstimateOutput(intptr_t window) { (void)window; }

} // namespace tessaline::SRCH_MAIN
