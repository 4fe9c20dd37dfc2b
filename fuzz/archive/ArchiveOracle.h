#pragma once
// The oracles of the archive fuzz targets, shared with the test that replays
// their seed corpora. Each answers "" or what went wrong.
#include "data/ErrInfo.h"
#include "import/archive/Cp1252.h"
#include "import/archive/ID5.h"
#include "import/archive/Layouts.h"
#include "import/archive/TextReader.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <utility>

namespace archivefuzz {

inline QStringList SortedWords(const QStringList& texts) {
    QStringList words;
    for (const QString& t : texts) words += t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// Reads the whole input, choosing item or line reads by the bits of its first byte.
inline std::string CheckReads(const QByteArray& bytes) {
    archive::TextReader reader(bytes);
    const unsigned pattern = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    for (unsigned k = 0;; ++k) {
        const qsizetype before = reader.Position();
        const auto value = (pattern >> (k % 8)) & 1 ? reader.NextLine() : reader.NextItem();
        if (!value) return reader.AtEnd() ? "" : "a read answered the end of the file before the end";
        if (reader.Position() <= before) return "a read did not advance";
    }
}

inline QStringList Items(const QByteArray& bytes) {
    archive::TextReader reader(bytes);
    QStringList items;
    while (auto item = reader.NextItem()) items << *item;
    return items;
}

inline std::string CheckWords(const QString& item) {
    const archive::CapComuneProvincia address = archive::SplitCapComuneProvincia(item);
    if (SortedWords({address.CAP, address.Comune, address.Provincia}) != SortedWords({item}))
        return "the address split changed the words";
    if (address.Ok != (!address.CAP.isEmpty() && !address.Provincia.isEmpty())) return "Ok without postcode and province";
    if (std::all_of(item.begin(), item.end(), [](QChar c) { return c == QLatin1Char(' '); })) return "";  // 5 by design
    const archive::NomeCognome name = archive::SplitNomeCognome(item);
    if (SortedWords({name.Nome, name.Cognome}) != SortedWords({item})) return "the name split changed the words";
    return "";
}

// Text: the bytes round-trip through the code page; every read advances or
// ends at the end; the items, written again in quotes, read back equal; the
// splits keep each item's words.
inline std::string CheckText(const QByteArray& bytes) {
    if (archive::ToCp1252(archive::FromCp1252(bytes)) != bytes) return "the code page lost a byte";
    if (std::string fault = CheckReads(bytes); !fault.empty()) return fault;
    const QStringList items = Items(bytes);
    QStringList quotable;
    QByteArray quoted;
    for (const QString& item : items) {
        if (item.contains(QLatin1Char('"'))) continue;
        quoted += (quotable.isEmpty() ? "\"" : ",\"") + archive::ToCp1252(item) + "\"";
        quotable << item;
    }
    if (Items(quoted) != quotable) return "quoted items did not read back equal";
    for (const QString& item : items)
        if (std::string fault = CheckWords(item); !fault.empty()) return fault;
    return "";
}

template <class L, typename L::Name F>
std::string CheckField(const archive::RecordView<L>& r) {
    constexpr archive::Field field = L::Fields[F];
    if constexpr (field.type == archive::FieldType::Text) {
        const QString text = r.template Text<F>();
        if (text.size() != field.width || text.contains(QChar(0))) return "a text field lost its width or kept a NUL";
    } else if constexpr (field.type == archive::FieldType::Int16) {
        for (int k = 0; k < field.width / 2; ++k) (void)r.template Int16<F>(k);
    } else if constexpr (field.type == archive::FieldType::Int32) {
        for (int k = 0; k < field.width / 4; ++k) (void)r.template Int32<F>(k);
    } else {
        (void)r.template Float32<F>();
    }
    return "";
}

template <class L, std::size_t... I>
std::string CheckFields(QByteArrayView bytes, std::index_sequence<I...>) {
    const archive::RecordView<L> r(bytes);
    std::string fault;
    ((fault.empty() ? (void)(fault = CheckField<L, typename L::Name(I)>(r)) : (void)0), ...);
    return fault;
}

template <class L>
std::string CheckFields(QByteArrayView bytes) {
    return CheckFields<L>(bytes, std::make_index_sequence<L::Count>{});
}

template <class Read>
std::string CheckFile(const QByteArray& bytes, int length, Read read) {
    const archive::RecordFile file(bytes, length);
    bool refused = false;
    try {
        file.CheckCount();
    } catch (const data::ProgramError& e) {
        if (e.Info().Number != data::errs::InputPastEndOfFile) return "the count check raised another error";
        refused = true;
    }
    if (refused != (file.Count() > file.Present())) return "the count check disagrees with the counts";
    if (file.Readable() > file.Present() || file.Readable() > std::max<int>(0, file.Count()))
        return "reads beyond the count or the file";
    for (int n = 1; n <= file.Readable(); ++n)
        if (std::string fault = read(file.Record(n)); !fault.empty()) return fault;
    return "";
}

// Records: the input as a file of each kind; every field of every readable
// record is read, never beyond the count or the file; the count check fails
// exactly when the count promises more than the file holds.
inline std::string CheckRecords(const QByteArray& bytes) {
    using namespace archive;
    for (const std::string& fault :
         {CheckFile(bytes, UserDorva5::Length, [](QByteArrayView r) { return CheckFields<UserDorva5>(r); }),
          CheckFile(bytes, FornitoreDorva5::Length, [](QByteArrayView r) { return CheckFields<FornitoreDorva5>(r); }),
          CheckFile(bytes, kUnitaDorva5Length,
                    [](QByteArrayView r) {
                        std::string fault = CheckFields<SchedaDorva5>(r.first(SchedaDorva5::Length));
                        return fault.empty() ? CheckFields<SchedaDorva5>(r.sliced(SchedaDorva5::Length)) : fault;
                    }),
          CheckFile(bytes, UnitaHydrova5::Length, [](QByteArrayView r) { return CheckFields<UnitaHydrova5>(r); })})
        if (!fault.empty()) return fault;
    return "";
}

}  // namespace archivefuzz
