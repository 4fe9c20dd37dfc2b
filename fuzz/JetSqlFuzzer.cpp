#include "JetSqlOracle.h"

#include <cstdio>
#include <cstdlib>

// libFuzzer entry: any fault of the oracle aborts with its description.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const jetfuzz::Databases dbs;
    const std::string fault =
        jetfuzz::Check(dbs, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
