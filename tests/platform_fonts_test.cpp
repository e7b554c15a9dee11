// The font configuration read ahead of the application, as the program reads it: a program of its
// own, since the read-ahead must come before the one application object a program makes.
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(FontConfiguration, ReadAheadOfTheApplicationTheWindowsFaceStillFindsItsFreeStandIn) {
    platform::FontConfigurationReadAhead configuration;
    int argc = 1;
    char name[] = "platform_fonts_test";
    char* argv[] = {name, nullptr};
    QGuiApplication application(argc, argv);
    configuration.wait();
    if (!QFontDatabase::hasFamily(QStringLiteral("URW Gothic"))) {
        GTEST_SKIP() << "URW Gothic is not installed (scripts/setup installs it)";
    }
    platform::installFontFallbacks();
    const QFontInfo face(QFont(QStringLiteral("Century Gothic")));
    EXPECT_TRUE(face.family().startsWith(QStringLiteral("URW Gothic")))
        << face.family().toStdString();
}
