// libFuzzer target of the archives' text reading and the text helpers; the
// oracle is archivefuzz::CheckText.
#include "ArchiveOracle.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = archivefuzz::CheckText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
