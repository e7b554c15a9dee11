#include "battle/luta.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QGroupBox* lado(QWidget* pai, const QString& titulo, QRect lugar) {
    auto* grupo = new QGroupBox(titulo, pai);
    grupo->setGeometry(lugar);
    return grupo;
}

platform::PictureBox* retrato(QWidget* pai) {
    auto* figura = new platform::PictureBox(pai);
    figura->setGeometry(8, 24, 150, 150);
    figura->setStretch(true);
    figura->setTransparent(true);
    return figura;
}

QLabel* forca(QWidget* pai) {
    auto* label = new QLabel(QStringLiteral("10"), pai);
    label->setGeometry(48, 184, 113, 13);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Batalha:"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setModal(true);
    setFixedSize(348, 244);

    jogs1 = lado(this, QStringLiteral("jogs1"), {0, 0, 169, 241});
    im1 = retrato(jogs1);
    Label1 = new QLabel(QStringLiteral("Vida:"), jogs1);
    Label1->move(8, 184);
    forca1 = forca(jogs1);
    Atacar = new QPushButton(QStringLiteral("Atacar"), jogs1);
    Atacar->setGeometry(8, 200, 153, 33);
    Atacar->setDefault(true);

    jogs2 = lado(this, QStringLiteral("jogs2"), {176, 0, 169, 241});
    im2 = retrato(jogs2);
    Label3 = new QLabel(QStringLiteral("Vida:"), jogs2);
    Label3->move(8, 184);
    forca2 = forca(jogs2);
}
