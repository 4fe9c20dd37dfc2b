/*
 * Checks that the codes of the first two bytes become unpadded hours and minutes, and that empty
 * text throws.
 */
#include "import/readers/OraHM.h"

#include "data/ErrInfo.h"
#include "import/archive/Cp1252.h"

#include <gtest/gtest.h>

TEST(OraHM, TwoBytesBecomeHoursAndMinutes) {
    // Byte 0x80 must give 128 although cp1252 decodes it to U+20AC.
    const struct {
        QByteArray bytes;
        const char* shown;
    } cases[] = {{QByteArray("\x08\x1e"), "8:30"}, {QByteArray("\x17\x00", 2), "23:0"}, {"A", "65:65"}, {"\x80\xff", "128:255"},
                 {"\x0c\x05\x2d", "12:45"}};
    for (const auto& c : cases)
        EXPECT_EQ(imports::Importa_CnvOraHMInHHMM(archive::FromCp1252(c.bytes)), c.shown) << c.shown;
    EXPECT_THROW(imports::Importa_CnvOraHMInHHMM(QString()), data::ProgramError);
}
