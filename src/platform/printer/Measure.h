#pragma once

#include <QString>

namespace printer {

// Every length of the layer is in twips (1/1440 inch), measured from the
// top-left corner of the sheet.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerCm = kTwipsPerInch / 2.54;
constexpr double kTwipsPerPoint = 20.0;

// Reads a measure text: a number with a decimal point (a comma is taken as
// well), optionally followed, with or without a blank, by a unit: "cm", "mm",
// "in", "pt" or "tw". Without a unit the number is twips. Throws Error 380
// on anything else.
double ParseMeasure(const QString& text);

// A length given either as a number of twips or as a measure text, so that
// setters take 567, "1 cm" and "1cm" alike.
class Measure {
public:
    Measure(double twips) : twips_(twips) {}
    Measure(int twips) : twips_(twips) {}
    Measure(const QString& text) : twips_(ParseMeasure(text)) {}
    Measure(const char* text) : twips_(ParseMeasure(QString::fromUtf8(text))) {}

    double twips() const { return twips_; }

private:
    double twips_;
};

}  // namespace printer
