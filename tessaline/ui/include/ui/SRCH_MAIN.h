// The catalogue search of the parts and texture libraries.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::SRCH_MAIN {

// Starts the catalogue search library unless search is switched off.
void InitSearch(const QString& product, const QString& database, intptr_t window);
// Uploads the popularity data and ends the catalogue library, unless search is off.
void UploadPopularity();
void TerminateSearch();
// Registers a newly saved favourite part file in the parts catalogue.
void AddToCatalogue(const QString& path);
// The catalogue's estimate for the parts totals the floor-plan program sent.
void EstimateOutput(intptr_t window);

} // namespace tessaline::SRCH_MAIN
