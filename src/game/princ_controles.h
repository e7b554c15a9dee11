#pragma once
// The main window's controls as it makes them: captions and values on the texture, the pictures of
// the scene, the narrow lists and the weapon box, and the crest.
#include "platform/pictures.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <string_view>

class QComboBox;
class QLabel;
class QListWidget;
class QWidget;

QFont fontedajanela();
// Captions: bold and white, on the texture, as wide as their text.
QLabel* titulo(QWidget* pai, std::string_view texto, QRect lugar);
// Values: bold, red, right-aligned, of fixed size.
QLabel* valor(QWidget* pai, std::string_view texto, QRect lugar);
// The red marks beside the values ("%", the clock's colons, "m").
QLabel* sinal(QWidget* pai, std::string_view texto, QRect lugar);
// "Arma:", with a hair less room between its letters.
QLabel* tituloapertado(QWidget* pai, std::string_view texto, QRect lugar);
QComboBox* caixadearmas(QWidget* pai, QRect lugar);
platform::PictureBox* figura(QWidget* pai, QRect lugar);
platform::PictureBox* figuratransparente(QWidget* pai, QRect lugar);
// Where the crest stands, and the crest drawn for the window's scale.
inline constexpr QRect lugardobrasao{504, 0, 77, 110};
QImage brasaoparaaescala(qreal escala);
// An item list in the narrow face, whose long names read whole where the pointer rests on them.
QListWidget* lista(QWidget* pai, QRect lugar);
