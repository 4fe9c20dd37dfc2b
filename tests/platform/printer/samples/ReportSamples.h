#pragma once

#include "platform/printer/Document.h"

// Report documents shaped like the program's printouts, for the export
// checks and the benchmark: the apportionment listing (a long table whose
// heading is printed again by the new-page handler), the bills (two to a
// page with a dotted divider) and a wide summary table.
namespace samples {

// Title, three heading tables and `rows` unit rows of a staircase, with
// partial and general totals; landscape A4 with page header and footer.
void Listing(printer::Document& doc, int rows);

// `count` bills of one staircase, two to a page; portrait A4.
void Bills(printer::Document& doc, int count);

// A 13-column summary table long enough to fill `pages` landscape pages.
void Summary(printer::Document& doc, int pages);

}  // namespace samples
