#include "reports/PageSetup.h"

#include "platform/printer/Document.h"
#include "platform/printer/Error.h"

#include <gtest/gtest.h>

// A printer that refuses one setting must not cost the report the settings
// after it.
TEST(PageSetupTest, ARefusedSettingKeepsItsValueAndTheOthersStillApply) {
    printer::Document doc;
    doc.setFontSize(12);
    reports::ImpostaOgni({
        [&] { doc.setFontName(QStringLiteral("Arial")); },
        [&] { throw printer::Error(380, QStringLiteral("Valore della proprietà non valido")); },
        [&] { doc.setFontSize(8); },
    });
    EXPECT_EQ(doc.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(doc.FontSize(), 8.0f);
}
