#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// Writes these bytes as the whole file, making its folder first: a settings file as the player or
// a damaged disk left it.
inline void escrever(const QString& arquivo, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile saida(arquivo);
    ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saida.write(bytes);
}
