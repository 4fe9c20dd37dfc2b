#pragma once
#include "RegistryFixture.h"

#include "platform/forms/DbGrid.h"
#include "registry/frmAnaUnitaImmobiliareFull.h"

// An owner row as the user types it.
struct Owner {
    QString cognome{};
    QString nome{};
    bool owner = false;
    bool resident = false;
    QString share{};
    QString start{};
};

// Building "A" with its staircase "B" in the current condominium, and the
// unit record opened on it as the other windows open it.
class UnitTest : public RegistryTest {
protected:
    enum Column {
        ColIdProprietario,
        ColIdUnita,
        ColIdAnagrafica,
        ColCognome,
        ColNome,
        ColCodice,
        ColProprietario,
        ColResidente,
        ColPossesso,
        ColDataDiInizio,
        ColDataDiFine,
        ColNota,
        ColSysUtente,
    };
    UnitTest();

    registry::windows::frmAnaUnitaImmobiliareFull& open(const QString& unit = QString());
    // Types a row on the grid's new-row line, as the user fills its cells.
    void typeOwner(registry::windows::frmAnaUnitaImmobiliareFull& window, const Owner& owner);
    // A unit of the staircase with an "Interno" of its own.
    QString addUnit(int code, const QString& interno);
    // A field of the tie of the unit's person with that surname.
    dao::Variant tie(const QString& unit, const QString& cognome, const QString& field) const;

    QString palazzina;
    QString scala;
};
