#pragma once
#include "support/UserDriver.h"

#include <QString>
#include <QWidget>

#include <utility>

// The wizard's condominium step, typed box by box as a user fills it in: the
// condominium "C02", "Condominio Po", in Via Po 2, 10100 Torino (TO), ITALIA.
inline void TypeCondominiumStep(QWidget& wizard) {
    for (const auto& [label, text] : {std::pair{"Codice:", "C02"}, {"Denominazione:", "Condominio Po"},
                                      {"Indirizzo:", "Via Po 2"}, {"Comune:", "Torino"}, {"Provincia:", "TO"},
                                      {"CAP:", "10100"}, {"Stato:", "ITALIA"}})
        UserDriver::Type(UserDriver::Field(wizard, QString::fromUtf8(label)), QString::fromUtf8(text));
}
