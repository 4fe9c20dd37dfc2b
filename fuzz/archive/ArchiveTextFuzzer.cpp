// libFuzzer target of the archives' text reading and the text helpers.
// Oracle: every read advances or ends at the end of the file; the items read,
// written again in quotes, read back equal; the bytes round-trip through the
// code page; splitting an item keeps exactly its words.
#include "import/archive/Cp1252.h"
#include "import/archive/ID5.h"
#include "import/archive/TextReader.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

QStringList SortedWords(const QStringList& texts) {
    QStringList words;
    for (const QString& t : texts) words += t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// Reads the whole input, choosing item or line reads by the bits of its first byte.
QStringList ReadMixed(const QByteArray& bytes) {
    archive::TextReader reader(bytes);
    const unsigned pattern = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    QStringList read;
    for (unsigned k = 0;; ++k) {
        const qsizetype before = reader.Position();
        const auto value = (pattern >> (k % 8)) & 1 ? reader.NextLine() : reader.NextItem();
        if (!value) {
            if (!reader.AtEnd()) Fault("a read answered the end of the file before the end");
            return read;
        }
        if (reader.Position() <= before) Fault("a read did not advance");
        read << *value;
    }
}

QStringList Items(const QByteArray& bytes) {
    archive::TextReader reader(bytes);
    QStringList items;
    while (auto item = reader.NextItem()) items << *item;
    return items;
}

void CheckWords(const QString& item) {
    const archive::CapComuneProvincia address = archive::SplitCapComuneProvincia(item);
    if (SortedWords({address.CAP, address.Comune, address.Provincia}) != SortedWords({item}))
        Fault("the address split changed the words");
    if (address.Ok != (!address.CAP.isEmpty() && !address.Provincia.isEmpty())) Fault("Ok without postcode and province");
    if (std::all_of(item.begin(), item.end(), [](QChar c) { return c == QLatin1Char(' '); })) return;  // 5 by design
    const archive::NomeCognome name = archive::SplitNomeCognome(item);
    if (SortedWords({name.Nome, name.Cognome}) != SortedWords({item})) Fault("the name split changed the words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (archive::ToCp1252(archive::FromCp1252(bytes)) != bytes) Fault("the code page lost a byte");
    ReadMixed(bytes);

    const QStringList items = Items(bytes);
    QStringList quotable;
    QByteArray quoted;
    for (const QString& item : items) {
        if (item.contains(QLatin1Char('"'))) continue;
        quoted += (quotable.isEmpty() ? "\"" : ",\"") + archive::ToCp1252(item) + "\"";
        quotable << item;
    }
    if (Items(quoted) != quotable) Fault("quoted items did not read back equal");
    for (const QString& item : items) CheckWords(item);
    return 0;
}
