/*
 * Supplies the fixed descriptions of three lists, one read-only object per function. Each object
 * is a static local, built on the first call and returned by reference, so its address stays the
 * same for the rest of the run and a caller may keep the reference. The initialisers are
 * positional: values follow the member order of GlobalList and GlobalListColumn, so a member moved
 * or inserted in the header changes what the values here mean.
 */
#include "water/setup/GlobalList.h"

namespace water::setup {

// The order field is the name itself, as this list has no sequence; the empty label and cost field
// let names repeat and ask for no tariff.
const GlobalList& Ambienti() {
    static const GlobalList list{
        QStringLiteral("frmHydAmbiente"),
        QStringLiteral("Hyd_Ambiente"),
        QStringLiteral("Ambiente"),
        QStringLiteral("Ambiente"),
        QStringLiteral("Descrizione degli ambienti in un condominio"),
        QStringLiteral("Ambiente"),
        {},
        {},
        false,
        false,
        {},
        {},
        {7515, 4710},
        {{QStringLiteral("Id Ambiente"), true}, {QStringLiteral("Ambiente"), false, false, false, false, 360}}};
    return list;
}

// After the field name a column reads hidden, checkBox, decimal, tariff, width: "Costo canone"
// with false, false, true, true, 90 is visible, takes the decimal key filter and the tariff
// format, and is 90 wide.
const GlobalList& CanoniPredefiniti() {
    static const GlobalList list{
        QStringLiteral("frmHydCanoneDefault"),
        QStringLiteral("Hyd_Canone (default)"),
        QStringLiteral("Canone (predefinito)"),
        QStringLiteral("Progressivo"),
        QStringLiteral("Descrizione dei canoni predefiniti"),
        QStringLiteral("Canone"),
        QStringLiteral("CANONE"),
        QStringLiteral("Costo canone"),
        false,
        true,
        QStringLiteral("Questi dati sono utilizzati come predefiniti per la creazione dei canoni di un nuovo fornitore"),
        QStringLiteral("Apri ordinamento dei canoni"),
        {7500, 3900},
        {{QStringLiteral("Id Canone default"), true},
         {QStringLiteral("Progressivo"), true},
         {QStringLiteral("Canone"), false, false, false, false, 110},
         {QStringLiteral("Costo canone"), false, false, true, true, 90},
         {QStringLiteral("Nota"), false, false, false, false, 90}}};
    return list;
}

// The one list with `bands` set.
const GlobalList& FascePredefinite() {
    static const GlobalList list{
        QStringLiteral("frmHydFasciaDefault"),
        QStringLiteral("Hyd_Fascia (default)"),
        QStringLiteral("Fascia (predefiniti)"),
        QStringLiteral("Progressivo"),
        QStringLiteral("Descrizione delle fasce predefinite"),
        QStringLiteral("Fascia"),
        QStringLiteral("FASCIA"),
        QStringLiteral("Costo fascia"),
        true,
        true,
        QStringLiteral("Questi dati sono utilizzati come predefiniti per la creazione delle fasce di un nuovo fornitore"),
        QStringLiteral("Apri ordinamento delle fasce"),
        {7500, 3900},
        {{QStringLiteral("Id Fascia default"), true},
         {QStringLiteral("Progressivo"), true},
         {QStringLiteral("Fascia"), false, false, false, false, 80},
         {QStringLiteral("Costo fascia"), false, false, true, true, 80},
         {QStringLiteral("Richiesta di impegno"), false, true, false, false, 40},
         {QStringLiteral("Impegno minimo"), false, false, true, false, 60},
         {QStringLiteral("Coefficiente"), false, false, true, false, 60},
         {QStringLiteral("Nota"), false, false, false, false, 60}}};
    return list;
}

}  // namespace water::setup
