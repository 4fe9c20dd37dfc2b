#pragma once
#include "import/archive/Records.h"

// The layout of every kind of fixed record in the old archives. Each table
// lists every field, read or not, so that the compiler checks that the fields
// tile the record; fields the import does not read are named by their offset.
namespace archive {

// DORVA5 administrators, file USER.
struct UserDorva5 {
    using enum FieldType;
    static constexpr int Length = 128;
    enum Name { Nominativo, Unused40, Unused80, Unused92, Unused104, Unused106, Unused111, Unused119, Unused127, Count };
    static constexpr std::array<Field, Count> Fields{{
        {Text, 0, 40}, {Text, 40, 40}, {Text, 80, 12}, {Text, 92, 12}, {Int16, 104, 2},
        {Text, 106, 5}, {Text, 111, 8}, {Text, 119, 8}, {Text, 127, 1},
    }};
};

// DORVA5 suppliers, file FORNITOR.
struct FornitoreDorva5 {
    using enum FieldType;
    static constexpr int Length = 1024;
    enum Name {
        Unused0, Nominativo, Titolo, Telefono, Indirizzo, Presso, CapComuneProvincia, Nota,
        Unused228, Unused247, Unused255, Unused256,
        NominativoSegue, TitoloSegue, TelefonoSegue, NotaSegue, PartitaIva, CodiceFiscale,
        Unused485, Unused487, Unused489, Unused497, Unused505, Count
    };
    static constexpr std::array<Field, Count> Fields{{
        {Text, 0, 8}, {Text, 8, 30}, {Text, 38, 10}, {Text, 48, 20}, {Text, 68, 40}, {Text, 108, 40},
        {Text, 148, 40}, {Text, 188, 40},
        {Text, 228, 19}, {Text, 247, 8}, {Text, 255, 1}, {Text, 256, 82},
        {Text, 338, 10}, {Text, 348, 10}, {Text, 358, 20}, {Text, 378, 80}, {Text, 458, 11}, {Text, 469, 16},
        {Text, 485, 2}, {Text, 487, 2}, {Text, 489, 8}, {Text, 497, 8}, {Text, 505, 519},
    }};
};

// The DORVA5 person card; a unit record of the SCALA- files is two of them,
// the owner's and the tenant's.
struct SchedaDorva5 {
    using enum FieldType;
    static constexpr int Length = 512;
    enum Name {
        Interno, Nominativo, Titolo, Telefono, Indirizzo, Presso, CapComuneProvincia, Nota,
        Unused228, Unused232, Unused233, Unused246, Unused247, Millesimi,
        InternoSegue, NominativoSegue, TitoloSegue, TelefonoSegue, NotaSegue, Unused458, Count
    };
    static constexpr int MillesimiCount = 20;
    static constexpr std::array<Field, Count> Fields{{
        {Text, 0, 8}, {Text, 8, 30}, {Text, 38, 10}, {Text, 48, 20}, {Text, 68, 40}, {Text, 108, 40},
        {Text, 148, 40}, {Text, 188, 40},
        {Text, 228, 4}, {Text, 232, 1}, {Text, 233, 13}, {Text, 246, 1}, {Text, 247, 9},
        {Int32, 256, 4 * MillesimiCount},
        {Text, 336, 2}, {Text, 338, 10}, {Text, 348, 10}, {Text, 358, 20}, {Text, 378, 80}, {Text, 458, 54},
    }};
};

// HYDROVA5 units, the ARC1 files.
struct UnitaHydrova5 {
    using enum FieldType;
    static constexpr int Length = 67;
    enum Name {
        Interno, NominativoProprietario, NominativoInquilino, ImpegnoMinimo1, ImpegnoMinimo2,
        LetturaPrecedente, LetturaAttuale, Importo, Count
    };
    static constexpr std::array<Field, Count> Fields{{
        {Text, 0, 5}, {Text, 5, 25}, {Text, 30, 25}, {Int16, 55, 2}, {Int16, 57, 2},
        {Int16, 59, 2}, {Int16, 61, 2}, {Float32, 63, 4},
    }};
};

static_assert(TilesRecord(UserDorva5::Fields, UserDorva5::Length));
static_assert(TilesRecord(FornitoreDorva5::Fields, FornitoreDorva5::Length));
static_assert(TilesRecord(SchedaDorva5::Fields, SchedaDorva5::Length));
static_assert(TilesRecord(UnitaHydrova5::Fields, UnitaHydrova5::Length));

// The supplier record holds the person's fields where the person card has them.
constexpr bool SameField(Field a, Field b) { return a.type == b.type && a.offset == b.offset && a.width == b.width; }
static_assert(SameField(FornitoreDorva5::Fields[FornitoreDorva5::Nominativo], SchedaDorva5::Fields[SchedaDorva5::Nominativo]));
static_assert(SameField(FornitoreDorva5::Fields[FornitoreDorva5::Nota], SchedaDorva5::Fields[SchedaDorva5::Nota]));
static_assert(SameField(FornitoreDorva5::Fields[FornitoreDorva5::NominativoSegue], SchedaDorva5::Fields[SchedaDorva5::NominativoSegue]));
static_assert(SameField(FornitoreDorva5::Fields[FornitoreDorva5::NotaSegue], SchedaDorva5::Fields[SchedaDorva5::NotaSegue]));

// A unit record of the DORVA5 SCALA- files: the owner's card, then the tenant's.
inline constexpr int kUnitaDorva5Length = 2 * SchedaDorva5::Length;
inline RecordView<SchedaDorva5> SchedaProprietario(QByteArrayView unit) {
    return RecordView<SchedaDorva5>(unit.first(SchedaDorva5::Length));
}
inline RecordView<SchedaDorva5> SchedaInquilino(QByteArrayView unit) {
    return RecordView<SchedaDorva5>(unit.sliced(SchedaDorva5::Length, SchedaDorva5::Length));
}

}  // namespace archive
