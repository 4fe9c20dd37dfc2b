#include "TempHome.h"
#include "TestApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

ApplicationFactory& TestApplicationFactory() {
    static ApplicationFactory factory = [](int& argc, char** argv) { return new QApplication(argc, argv); };
    return factory;
}

// Every test executable runs offscreen in a throw-away home. Run alone (not by
// ctest), it finds the shipped databases beside the build's program.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("HYDROVA_SHARE_DIR")) qputenv("HYDROVA_SHARE_DIR", HYDROVA_SHIPPED_DIR);
    TempHome home;
    const std::unique_ptr<QApplication> app(TestApplicationFactory()(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
