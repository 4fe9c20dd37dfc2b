#pragma once

namespace desktop {

// Has the C library read the machine's time zone once for the whole run. With
// no zone named, it looks at its zone file again for every local time made, and
// a list of thousands of records makes a local time of each record's stamp.
// A zone the user named is left as it is.
void ReadTimeZoneOnce();

}  // namespace desktop
