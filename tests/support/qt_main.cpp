#include "platform/fonts.h"
#include "support/casapropria.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// The window tests need an application object; they run without a display.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const CasaPropria casa;
    QApplication application(argc, argv);
    // The same faces as the program, so sizes measured here are the ones the player sees.
    platform::installFontFallbacks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
