// libFuzzer target of the archives' fixed records. Oracle: sanitizers clean
// while every field of every readable record is read through every layout;
// the records read never exceed the count or the file; the count check fails
// exactly when the count promises more than the file holds; text fields keep
// their width and show no NUL.
#include "import/archive/Layouts.h"

#include "data/ErrInfo.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

template <class L, typename L::Name F>
void ReadField(const archive::RecordView<L>& r) {
    constexpr archive::Field field = L::Fields[F];
    if constexpr (field.type == archive::FieldType::Text) {
        const QString text = r.template Text<F>();
        if (text.size() != field.width || text.contains(QChar(0))) Fault("a text field lost its width or kept a NUL");
    } else if constexpr (field.type == archive::FieldType::Int16) {
        for (int k = 0; k < field.width / 2; ++k) (void)r.template Int16<F>(k);
    } else if constexpr (field.type == archive::FieldType::Int32) {
        for (int k = 0; k < field.width / 4; ++k) (void)r.template Int32<F>(k);
    } else {
        (void)r.template Float32<F>();
    }
}

template <class L, std::size_t... I>
void ReadAllFields(QByteArrayView bytes, std::index_sequence<I...>) {
    const archive::RecordView<L> r(bytes);
    (ReadField<L, typename L::Name(I)>(r), ...);
}

template <class L>
void ReadAllFields(QByteArrayView bytes) {
    ReadAllFields<L>(bytes, std::make_index_sequence<L::Count>{});
}

template <class Read>
void CheckFile(const QByteArray& bytes, int length, Read read) {
    const archive::RecordFile file(bytes, length);
    bool refused = false;
    try {
        file.CheckCount();
    } catch (const data::ProgramError& e) {
        if (e.Info().Number != data::errs::InputPastEndOfFile) Fault("the count check raised another error");
        refused = true;
    }
    if (refused != (file.Count() > file.Present())) Fault("the count check disagrees with the counts");
    if (file.Readable() > file.Present() || file.Readable() > std::max<int>(0, file.Count())) Fault("reads beyond the count or the file");
    for (int n = 1; n <= file.Readable(); ++n) read(file.Record(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    using namespace archive;
    CheckFile(bytes, UserDorva5::Length, [](QByteArrayView r) { ReadAllFields<UserDorva5>(r); });
    CheckFile(bytes, FornitoreDorva5::Length, [](QByteArrayView r) { ReadAllFields<FornitoreDorva5>(r); });
    CheckFile(bytes, kUnitaDorva5Length, [](QByteArrayView r) {
        ReadAllFields<SchedaDorva5>(r.first(SchedaDorva5::Length));
        ReadAllFields<SchedaDorva5>(r.sliced(SchedaDorva5::Length));
    });
    CheckFile(bytes, UnitaHydrova5::Length, [](QByteArrayView r) { ReadAllFields<UnitaHydrova5>(r); });
    return 0;
}
