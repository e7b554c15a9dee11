#pragma once

#include "platform/pictures.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// The battle window: the player's side on the left, the enemy's on the right. Created once at
// start-up, hidden, and shown modally for every battle.
class TForm2 : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr);

    QGroupBox* jogs1;
    platform::PictureBox* im1;
    QLabel* Label1;
    QLabel* forca1;
    QPushButton* Atacar;
    QGroupBox* jogs2;
    platform::PictureBox* im2;
    QLabel* Label3;
    QLabel* forca2;
};
